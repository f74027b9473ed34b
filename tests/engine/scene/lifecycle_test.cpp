/*
 * Checks the order of component callbacks, the destruction of objects, references, messages, scene
 * loading, poses, routines and workers. Most tests put witnesses on objects, step the frames by
 * hand and compare the shared list of calls with the expected one. Actions hung on a witness run
 * inside its callbacks, which is how tests destroy, disable or reparent objects in the middle of a
 * frame.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/workers.h"
#include "engine/scene/frame.h"
#include "engine/scene/registry.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One list for all witnesses, so that it shows the order between objects too. TakeCalls empties
// it, leaving the next check only what came later.
std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

/// Records its callbacks as "<object> <callback>" and runs whatever the test has hung on them.
class Witness : public Component {
 public:
  // Makes Note answer the message "Say", which takes a string; the message test sends a number to
  // provoke a fault.
  static void Describe(Fields<Witness>& fields) { fields.Message("Say", &Witness::Note); }

  void Note(const std::string& what) {
    calls.push_back(Object().name + " " + what);
    // The action is copied before it runs, so it may clear or replace the entries of `on`, or
    // destroy this witness, without ending itself. Nothing after the call touches a member.
    if (const auto action = on[what]) action();
  }

  std::map<std::string, std::function<void()>> on;

 private:
  void WhenCreated() override { Note("created"); }
  void WhenEnabled() override { Note("enabled"); }
  void WhenStarted() override { Note("started"); }
  void FixedStep() override { Note("fixed"); }
  void Step() override { Note("step"); }
  void LateStep() override { Note("late"); }
  void WhenDisabled() override { Note("disabled"); }
  void WhenDestroyed() override { Note("destroyed"); }
};
ENGINE_COMPONENT(Witness)

class EarlyWitness : public Witness {
 public:
  // The lower order puts this component's callbacks before those of a plain Witness, even when it
  // sits on a child.
  static void Describe(Fields<EarlyWitness>& fields) { fields.Order(-1); }
};
ENGINE_COMPONENT(EarlyWitness)

Ref<Witness> Watch(std::string name, Ref<SceneObject> parent = {}) {
  return SceneObject::Create(std::move(name), parent)->Add<Witness>();
}

TEST(Lifecycle, CallbacksComeInFrameOrder) {
  Spawn("{name: a, Witness: , children: [{name: b, EarlyWitness: }]}");
  // Creation and enabling come in pairs, one component after the other. From the start on, each
  // phase instead runs through all components before the next begins.
  EXPECT_THAT(TakeCalls(), ElementsAre("b created", "b enabled", "a created", "a enabled"));
  StepFrame();
  EXPECT_THAT(TakeCalls(), ElementsAre("b started", "a started", "b fixed", "a fixed", "b step", "a step",
                                       "b late", "a late"));
}

TEST(Lifecycle, InactiveObjectsWaitAndStartOnlyOnce) {
  const auto object = Spawn("{name: a, active: false, children: [{name: b, Witness: }]}");
  StepFrame();
  EXPECT_THAT(TakeCalls(), IsEmpty());

  object->SetActive(true);
  StepFrame();
  // Drops the calls of the first activation, "created" and "started" among them, so that the
  // second can be seen to bring neither.
  TakeCalls();
  object->SetActive(false);
  StepFrame();
  object->SetActive(true);
  StepFrame();
  EXPECT_THAT(TakeCalls(), ElementsAre("b disabled", "b enabled", "b fixed", "b step", "b late"));
}

TEST(Lifecycle, AnObjectMaySwitchItselfOffWhileBeingCreated) {
  const auto object = Spawn("{name: a, active: false, Witness: }");
  // The hook can still be set here because the object is inactive and has not been created yet.
  // Switched off in that callback, it hears neither "enabled" nor "disabled".
  object->Find<Witness>()->on["created"] = [&] { object->SetActive(false); };
  object->SetActive(true);
  StepFrame();
  EXPECT_THAT(TakeCalls(), ElementsAre("a created"));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTheEarliestRequestWins) {
  const auto a = Watch("a");
  const auto b = Watch("b", a->Object());
  a->Object().Destroy(5);
  a->Object().Destroy(0.5f);
  // Half a second is 30 frames. The object still takes all its steps in the thirtieth and goes
  // only after them, parent and child both disabled before either is destroyed.
  StepFrames(29);
  ASSERT_TRUE(a && b);
  TakeCalls();
  StepFrame();
  EXPECT_THAT(TakeCalls(), ElementsAre("a fixed", "b fixed", "a step", "b step", "a late", "b late",
                                       "a disabled", "b disabled", "a destroyed", "b destroyed"));
  EXPECT_FALSE(a || b);
}

TEST(Lifecycle, AStepMayDestroyItselfAndThoseStillToCome) {
  const auto a = Watch("a");
  const auto b = Watch("b");
  StepFrame();
  a->on["step"] = [&] {
    // The reference `a` turns to none once its object is destroyed, so the action goes on through
    // a plain reference. The component has to stay in memory until its own step returns.
    Witness& self = *a;
    b->Object().DestroyNow();
    self.Object().DestroyNow();
    self.Note("went on");
  };
  TakeCalls();
  StepFrames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("a fixed", "b fixed", "a step", "b disabled", "b destroyed",
                                       "a disabled", "a destroyed", "a went on"));
}

TEST(Lifecycle, DisablingMayRescueAChildOrDestroyTheParent) {
  const auto holder = Watch("holder");
  const auto rider = Watch("rider", holder->Object());
  // Moved out while its parent is being disabled, the rider no longer belongs to what is destroyed
  // and lives on.
  holder->on["disabled"] = [&] { rider->Object().SetParent(nullptr); };
  holder->Object().DestroyNow();
  ASSERT_TRUE(rider && rider->IsLive());

  const auto child = Watch("child", rider->Object());
  // Here the destruction of the child sets off that of its parent, which contains the child again;
  // both must end, and only once.
  child->on["disabled"] = [&] { rider->Object().DestroyNow(); };
  child->Object().DestroyNow();
  StepFrame();
  EXPECT_FALSE(rider || child);
  EXPECT_EQ(LiveObjectCount(), 0);
}

TEST(Lifecycle, AStaleReferenceStaysNoneWhenItsSlotIsReusedAndUsingItIsAFault) {
  const auto stale = SceneObject::Create("old");
  stale->DestroyNow();
  // A new object may take the place that the old one left, and the old reference must not come to
  // mean it.
  const auto a = Watch("a");
  Watch("b");
  EXPECT_FALSE(stale);

  // The fault ends only this one step: b still gets its own, and a goes on to its late step.
  a->on["step"] = [&] { stale->SetActive(true); };
  StepFrame();
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_THAT(calls, testing::IsSupersetOf({"b step", "a late"}));
}

TEST(Lifecycle, MessagesReachListedHandlersOnActiveObjects) {
  const auto root = Spawn("{name: a, children: [{name: b, Witness: }, {name: c, active: false, Witness: }]}");
  TakeCalls();
  // Send asks only the object itself, which has no handler. SendDown also asks the children, but
  // passes over the inactive one.
  EXPECT_FALSE(root->Send("Say", "hello"));
  EXPECT_TRUE(root->SendDown("Say", "hello"));
  EXPECT_THAT(TakeCalls(), ElementsAre("b hello"));
  root->SendDown("Say", 7);
  EXPECT_EQ(TakeFaults(), 1);
}

TEST(Lifecycle, LoadingASceneReplacesAllButKeptObjects) {
  DefineTemplate("scenes/next", "children: [{name: newcomer, Witness: }]");
  SetSceneList({"first", "next"});
  const auto kept = Watch("kept");
  const auto dropped = Watch("dropped");
  kept->Object().KeepAcrossScenes();

  const auto load = LoadScene(1);
  // Holds the finished load back: the old scene stays for as long as this is false, and one step
  // after it turns true the scenes have changed.
  load->mayActivate = false;
  StepFrames(5);
  EXPECT_TRUE(dropped && !load->done);
  load->mayActivate = true;
  StepFrame();
  EXPECT_TRUE(load->done && kept && !dropped);
  EXPECT_FALSE(FindObject("newcomer")->Parent());
  EXPECT_EQ(CurrentSceneIndex(), 1);
}

TEST(Pose, ReparentingKeepsTheWorldPoseAndSmallOffsetsSurviveFarOut) {
  const auto parent = Spawn("{position: [10, 0, 500000], rotation: [0, 90, 0], scale: 2}");
  const auto child = Spawn("{position: [14, 2, 500000]}");
  child->SetParent(parent);
  // The child is 4 along x and 2 up from the parent. The parent's forward is +x and its scale 2,
  // so that becomes 2 forward and 1 up.
  EXPECT_THAT(child->LocalPosition(), IsNear((Vector3{0, 1, 2}), 1e-4f));
  EXPECT_THAT(child->Forward(), IsNear(Vector3::kForward, 1e-5f));
  EXPECT_EQ(child->WorldScale(), Vector3::kOne);

  child->SetLocalPosition({-0.001f, 0, 0});
  // The parent's left is +z, so -0.001 at scale 2 gives 0.002. Floats near 500000 are 0.03125
  // apart and would lose it, so the exact positions must be finer.
  EXPECT_NEAR((child->ExactPosition() - parent->ExactPosition()).z, 0.002f, 1e-6f);
}

// The reference is taken by value because a routine outlives the call that made it and keeps its
// own copy between waits.
Routine Blink(Ref<Witness> self, int times) {
  for (int i = 0; i < times; ++i) {
    self->Note("blink");
    co_await Seconds(0.1f);
  }
}

Routine BlinkThenRest(Ref<Witness> self) {
  co_await Blink(self, 2);
  self->Note("rest");
}

Routine Fail() {
  co_await NextFrame();
  throw std::runtime_error("expected");
}

Routine FailThenRest(Ref<Witness> self) {
  co_await Fail();
  self->Note("rest");
}

/// A witness that no step disturbs.
Ref<Witness> Quiet() {
  const auto witness = Watch("a");
  witness->SetEnabled(false);
  TakeCalls();
  return witness;
}

TEST(Routines, RunAtOnceWaitScaledTimeAndNest) {
  const auto a = Quiet();
  SetTimeScale(0.5f);
  const RoutineHandle handle = a->Run(BlinkThenRest(a));
  EXPECT_THAT(TakeCalls(), ElementsAre("a blink"));
  // At half speed 0.1 seconds take 12 frames. The first blink comes within Run, the second at
  // frame 12 and the rest at frame 24, after the wait that follows the last blink.
  StepFrames(23);
  EXPECT_THAT(TakeCalls(), ElementsAre("a blink"));
  StepFrame();
  EXPECT_THAT(TakeCalls(), ElementsAre("a rest"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, CanBeStoppedFromInside) {
  const auto a = Quiet();
  const std::function<void()> stops[] = {[&] { a->StopRoutines("blink"); },
                                         [&] { a->Object().SetActive(false), a->Object().SetActive(true); },
                                         [&] { a->Object().DestroyNow(); }};
  for (const auto& stop : stops) {
    a->on.clear();
    a->Run(BlinkThenRest(a), "blink");
    // Set only after Run, whose first blink comes at once, so the stop happens inside the second
    // blink. Clearing the hooks above keeps the previous stop from acting on that first one.
    a->on["blink"] = stop;
    TakeCalls();
    StepSeconds(1);
    EXPECT_EQ(std::ranges::count(calls, "a blink"), 1);
    EXPECT_EQ(std::ranges::count(calls, "a rest"), 0);
  }
}

TEST(Routines, AnExceptionEndsTheCallerTooAsOneFault) {
  const auto a = Quiet();
  a->Run(FailThenRest(a));
  StepFrames(3);
  // The exception passes through two routines, yet it counts as one fault, and the outer one does
  // not reach its rest.
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_THAT(calls, IsEmpty());
}

TEST(Routines, DelayedCallsOutlastDeactivationButNotCancelling) {
  const auto a = Quiet();
  int ticks = 0;
  a->CallRepeating(
      0.5f, 0.25f, [&] { ++ticks; }, "tick");
  a->Object().SetActive(false);
  EXPECT_FALSE(a->Run(Blink(a, 1)).IsRunning());
  StepSeconds(1);
  // The calls come at 0.5, 0.75 and 1 second, although the object is inactive; a new routine is
  // refused in that state.
  EXPECT_EQ(ticks, 3);
  a->CancelCalls("tick");
  StepSeconds(1);
  EXPECT_EQ(ticks, 3);
}

TEST(Workers, WorkGoesOnBesideTheFramesUntilTheGameWaitsForIt) {
  // A picture decoded or a model read beside the frames must not hold up the frame that starts it.
  std::atomic<bool> frameOver = false, sawFrameOver = false, ended = false;
  StartWorker([&] {
    // The limit keeps the test from hanging if the work were run in place: the frame could then
    // never end, and sawFrameOver would stay false.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!frameOver && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    sawFrameOver = bool(frameOver);
    ended = true;
  });
  StepFrames(2);
  frameOver = true;
  // Must come before the checks and the end of the test, since the worker writes to this
  // function's locals.
  JoinWorkers();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(sawFrameOver);
}

}  // namespace
}  // namespace engine
