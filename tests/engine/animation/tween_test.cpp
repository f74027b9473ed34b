/*
 * Starts tweens and motions on spawned objects, steps a fixed number of frames and compares the
 * values reached. Sixty frames make one second, so each count of frames below is a time. Callbacks
 * count or refuse arrivals, which shows when a tween ends and when it is dropped instead.
 */
#include "engine/animation/motion.h"
#include "engine/ui/widget.h"
#include "support/scene_test.h"

namespace engine {
namespace {

TEST(Tween, ArrivesExactlyAfterItsDelayAndTimeAndCallsBackOnce) {
  const auto box = Spawn("name: Box");
  int arrivals = 0;
  const Tween tween = MoveTo(*box, {100, 0, 0}, 1).After(0.5f).Then([&] { ++arrivals; });
  StepFrames(30);
  EXPECT_NEAR(box->LocalPosition().x, 0, 0.1);
  StepFrames(30);
  // Half of the move's second has passed, yet the box is at 75 and not 50: the default easing is
  // faster at first.
  EXPECT_NEAR(box->LocalPosition().x, 75, 0.1);
  tween.SetPaused(true);
  StepFrames(100);
  tween.SetPaused(false);
  // Delay and move take 90 frames together and 60 have counted, as the paused ones do not. These
  // 29 stop one short of the end.
  StepFrames(29);
  EXPECT_EQ(arrivals, 0);
  StepFrames(1);
  EXPECT_EQ(box->LocalPosition().x, 100);
  StepFrames(5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(tween.IsRunning());
}

TEST(Tween, IsReplacedByOneOfItsPropertyAndEndsWithItsObject) {
  const auto box = Spawn("name: Box");
  MoveTo(*box, {100, 0, 0}, 1).Then([] { ADD_FAILURE() << "a replaced tween arrived"; });
  // Out in 15 frames and back in 15, so the scale is 2 at the first check and 1 at the second.
  ScaleTo(*box, Vector3::kOne * 2, 0.25f).Yoyo(2);
  // Replaces the first move. The move and the fade take 30 frames each, so the box is gone after
  // 60 of the 70 stepped.
  MoveTo(*box, {0, 10, 0}, 0.5f).Then([&] { FadeTo(*box, 0, 0.5f).Then([&] { box->DestroyNow(); }); });
  const Tween endless = TurnTo(*box, {0, 0, 360}, 1).Loop();
  StepFrames(15);
  EXPECT_NEAR(box->LocalScale().x, 2, 0.01);
  StepFrames(15);
  EXPECT_EQ(box->LocalPosition(), (Vector3{0, 10, 0}));
  EXPECT_EQ(box->LocalScale(), Vector3::kOne);
  StepFrames(40);
  EXPECT_FALSE(box);
  EXPECT_FALSE(endless.IsRunning());
}

TEST(Tween, FollowsAPathAtAnEvenSpeed) {
  const auto box = Spawn("name: Box");
  // The repeated node adds a leg of no length, which must cost no time. One second covers 20
  // units: 10 along x, then 10 up.
  FollowPathAtSpeed(*box, {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 30, 0}}, 20);
  StepFrames(60);
  EXPECT_THAT(box->Position(), IsNear(Vector3{10, 10, 0}, 0.01f));
  StepFrames(60);
  EXPECT_EQ(box->Position(), (Vector3{10, 30, 0}));
}

TEST(Motion, MovesByOffsetsThatOthersMayShiftAndPlaysBackwards) {
  const auto box =
      Spawn("{position: [5, 0, 0], Motion: {kind: Move, to: [0, 60], seconds: 1, ease: Linear}}");
  const auto motion = box->Find<Motion>();
  StepFrames(30);
  // The shift lands in mid-motion and survives to the end and back, so the motion must add its
  // changes to the position rather than overwrite it.
  box->SetLocalPosition(box->LocalPosition() + Vector3{10, 0, 0});
  StepFrames(40);
  EXPECT_THAT(box->LocalPosition(), IsNear(Vector3{15, 60, 0}, 0.01f));
  EXPECT_FALSE(motion->IsPlaying());
  motion->PlayBackwards();
  StepFrames(70);
  EXPECT_THAT(box->LocalPosition(), IsNear(Vector3{15, 0, 0}, 0.01f));
}

TEST(Puppet, ShowsOneAnimationAndReportsTheEndOfThoseThatDoNotLoop) {
  const auto puppet = Spawn(R"(
Puppet: {current: idle}
children:
  - {name: idle, Motion: {kind: Turn, to: 5, seconds: 0.2}}
  - {name: grow, Motion: {kind: Scale, to: 2, seconds: 0.5, delay: 0.25}})")
                          ->Find<Puppet>();
  int ends = 0;
  puppet->ended.Add([&] { ++ends; });
  StepSeconds(1);
  EXPECT_FALSE(puppet->Object().FindChild("grow")->IsActiveSelf());
  puppet->Play("grow", false);
  EXPECT_FALSE(puppet->Object().FindChild("idle")->IsActiveSelf());
  // The delay counts towards the animation: it ends at 0.25 + 0.5 = 0.75 seconds, just after this
  // step. The turns of idle before it have not raised the count either.
  StepSeconds(0.7f);
  EXPECT_EQ(ends, 0);
  StepSeconds(1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace engine
