/*
 * Takes objects and components through creation, enabling, stepping and destruction, with one
 * World as the shared state. Refresh compares the state that the flags call for with the recorded
 * one and makes the callbacks for the difference. A component that becomes live waits in
 * `unstarted` until StartNewComponents starts it and enters it in the step lists. Destruction
 * calls back first and then moves ownership to `destroyed`, so pointers further up the call stack
 * hold until FreeDestroyed. Component lists hold Refs that are tested again before use, because a
 * callback may destroy what comes next.
 */
#include "engine/scene/lifecycle.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/core/simulation_clock.h"
#include "engine/core/type.h"
#include "engine/scene/routine_task.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

struct StepList {
  /// By step order, then by arrival.
  std::vector<Ref<Component>> members;
  // Newcomers wait here so that `members` does not grow while Step is looping over it.
  std::vector<Ref<Component>> arrivals;
};

struct Doomed {
  Ref<Entity> entity;
  double time;
};

struct World {
  /// Indexed by entity slot.
  std::vector<std::unique_ptr<SceneObject>> objects;
  // Counted apart because `objects` also has empty slots.
  int objectCount = 0;
  std::vector<SceneObject*> roots;
  std::vector<Ref<Component>> unstarted;
  StepList stepLists[3];
  std::vector<Doomed> doomed;
  std::vector<std::unique_ptr<Entity>> destroyed;
};

World& TheWorld() {
  static World& world = *new World;
  return world;
}

// Fixed is 1, Frame 2 and Late 4, as used in unusedSteps and listedSteps.
unsigned char BitOf(Lifecycle::Pass pass) { return 1 << static_cast<int>(pass); }

int OrderOf(const Ref<Component>& component) { return component->GetType().stepOrder; }

// Every entry must be alive, because OrderOf reads its type. The sort is stable, so equal orders
// keep their sequence.
void SortByOrder(std::vector<Ref<Component>>& components) {
  if (!std::ranges::is_sorted(components, {}, OrderOf)) std::ranges::stable_sort(components, {}, OrderOf);
}

/// Every member must be alive.
void AdmitArrivals(StepList& list) {
  for (const Ref<Component>& arrival : list.arrivals) {
    if (!arrival) continue;
    // Goes in after members of equal order: with orders 0, 5, 5, 9 an arrival of order 5 lands at
    // index 3.
    list.members.insert(std::ranges::upper_bound(list.members, OrderOf(arrival), {}, OrderOf), arrival);
  }
  list.arrivals.clear();
}

bool IsNone(const Ref<Component>& component) { return !component; }

}  // namespace

void ReportCallbackFault(const Component& component, const std::exception& error) {
  ReportFault(
      fmt::format("{} on {}: {}", PlainName(typeid(component)), component.Object().Path(), error.what()));
}

SceneObject& Lifecycle::NewDormantObject(std::string name) {
  World& world = TheWorld();
  std::unique_ptr<SceneObject> object(new SceneObject);
  object->name = std::move(name);
  object->dormant = true;
  const size_t slot = object->GetId().slot;
  // A slot of 7 with five entries grows the vector to eight.
  if (world.objects.size() <= slot) world.objects.resize(slot + 1);
  ++world.objectCount;
  return *(world.objects[slot] = std::move(object));
}

// Changes the tree only; the active flags stay stale until the caller runs Refresh.
void Lifecycle::Link(SceneObject& object, SceneObject* parent) {
  Unlink(object);
  object.dormant = false;
  object.parent = parent;
  (parent ? parent->children : Roots()).push_back(&object);
  object.InvalidatePose();
}

void Lifecycle::Unlink(SceneObject& object) {
  // A dormant object is in no list, so there is nothing to erase.
  if (!object.dormant) std::erase(object.parent ? object.parent->children : Roots(), &object);
  object.parent = nullptr;
  object.dormant = true;
}

std::vector<SceneObject*>& Lifecycle::Roots() { return TheWorld().roots; }

int Lifecycle::ObjectCount() { return TheWorld().objectCount; }

void Lifecycle::Refresh(std::span<SceneObject* const> trees) {
  std::vector<Ref<Component>> affected;
  for (SceneObject* tree : trees) SettleActiveFlags(*tree, affected);
  // One list for all the trees, so step order holds across them and not just within each.
  SortByOrder(affected);
  for (const Ref<Component>& component : affected) {
    if (component) Refresh(*component);
  }
}

void Lifecycle::SettleActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected) {
  const bool placeIsActive = object.parent ? object.parent->activeInTree : !object.dormant;
  const bool active = placeIsActive && object.activeSelf && !object.dying;
  // The subtree can be skipped, because its flags depend on this one. An object with activeSelf
  // off under a parent that is switched on ends here, and its children are not visited.
  if (active == object.activeInTree) return;

  object.activeInTree = active;
  for (const auto& component : object.components) {
    // Routines stop before any WhenDisabled runs; delayed calls are left to go on.
    if (!active) component->StopAllRoutines();
    affected.push_back(component.get());
  }
  for (SceneObject* child : object.children) SettleActiveFlags(*child, affected);
}

void Lifecycle::Refresh(Component& component) {
  // Outside play such a component gets no callbacks, and its `created` and `live` stay as they
  // are.
  if (!Env().playing && !component.GetType().runsInEditMode) return;
  // Asked again after WhenCreated, which may itself switch the object off or remove the component.
  const auto present = [&] { return component.object->activeInTree && !component.dying; };

  if (present() && !std::exchange(component.created, true)) {
    GuardedCallback(component, [&] { component.WhenCreated(); });
  }
  const bool live = present() && component.enabled;
  // Recorded before the callback, so a nested Refresh from inside it sees the new state and does
  // not repeat it.
  if (live == std::exchange(component.live, live)) return;

  if (live && component.started) EnterStepLists(component);
  // Toggling before the start can queue a component twice; the `started` test in
  // StartNewComponents skips the second entry.
  if (live && !component.started) TheWorld().unstarted.push_back(component);
  GuardedCallback(component, [&] {
    if (live) {
      component.WhenEnabled();
    } else {
      component.WhenDisabled();
    }
  });
}

void Lifecycle::EnterStepLists(Component& component) {
  for (const Pass pass : {Pass::Fixed, Pass::Frame, Pass::Late}) {
    // The listed bit covers arrivals and members alike, so switching off and on between two passes
    // does not list a component twice.
    if ((component.unusedSteps | component.listedSteps) & BitOf(pass)) continue;
    component.listedSteps |= BitOf(pass);
    TheWorld().stepLists[static_cast<int>(pass)].arrivals.push_back(component);
  }
}

void Lifecycle::StartNewComponents() {
  // Repeats until nothing is waiting, because a WhenStarted may bring further components to life.
  while (!TheWorld().unstarted.empty()) {
    std::vector<Ref<Component>> batch = std::exchange(TheWorld().unstarted, {});
    std::erase_if(batch, IsNone);
    SortByOrder(batch);
    for (const Ref<Component>& entry : batch) {
      Component* component = entry.Get();
      // One that is no longer live is dropped here unstarted; Refresh queues it again when it next
      // becomes live.
      if (!component || !component->live || std::exchange(component->started, true)) continue;
      EnterStepLists(*component);
      GuardedCallback(*component, [&] { component->WhenStarted(); });
    }
  }
}

void Lifecycle::Step(Pass pass) {
  StartNewComponents();
  StepList& list = TheWorld().stepLists[static_cast<int>(pass)];
  // Also clears out dead members, which AdmitArrivals needs gone before it compares orders.
  // Clearing the bit lets a living component enter again later.
  std::erase_if(list.members, [bit = BitOf(pass)](const Ref<Component>& member) {
    if (member && member->live && !(member->unusedSteps & bit)) return false;
    if (member) member->listedSteps &= ~bit;
    return true;
  });
  AdmitArrivals(list);

  const auto step = pass == Pass::Fixed   ? &Component::FixedStep
                    : pass == Pass::Frame ? &Component::Step
                                          : &Component::LateStep;
  for (const Ref<Component>& member : list.members) {
    Component* component = member.Get();
    // Tested for each member, since an earlier one in this pass may have disabled or destroyed it.
    if (component && component->live) GuardedCallback(*component, [&] { (component->*step)(); });
  }
}

void Lifecycle::MarkUnused(Component& component, Pass pass) { component.unusedSteps |= BitOf(pass); }

void Lifecycle::TellPaused(bool paused) {
  for (const Ref<Component>& component : FindAllInScene<Component>()) {
    if (component && component->created) GuardedCallback(*component, [&] { component->WhenPaused(paused); });
  }
}

void Lifecycle::TellQuitting() {
  for (const Ref<Component>& component : FindAllInScene<Component>()) {
    if (component && component->created) GuardedCallback(*component, [&] { component->WhenQuitting(); });
  }
}

void Lifecycle::Destroy(SceneObject& object) {
  if (std::exchange(object.dying, true)) return;
  // Switching off comes first because a WhenDisabled may still rescue a child by re-parenting it.
  Refresh(object);
  TakeDown(object);
}

void Lifecycle::TakeDown(SceneObject& object) {
  object.dying = true;
  for (const Ref<Component>& component : object.FindAll<Component>()) {
    if (component) Retire(*component);
  }
  // Starts from the front each time because callbacks may change the list. Both branches unlink
  // the child, so the loop ends.
  while (!object.children.empty()) {
    SceneObject& child = *object.children.front();
    // A child that is dying already is being taken down further up the call stack.
    if (child.dying) {
      Unlink(child);
    } else {
      TakeDown(child);
    }
  }

  World& world = TheWorld();
  Unlink(object);
  for (const auto& component : object.components) {
    component->CancelAllCalls();
    component->Expire();
  }
  // Kept rather than freed, as this may be running inside a callback of the object itself.
  world.destroyed.push_back(std::move(world.objects[object.GetId().slot]));
  --world.objectCount;
  object.Expire();
}

void Lifecycle::Retire(Component& component) {
  if (std::exchange(component.dying, true)) return;
  // With `dying` set this switches the component off, so WhenDisabled comes before WhenDestroyed.
  Refresh(component);
  if (component.created) GuardedCallback(component, [&] { component.WhenDestroyed(); });
  component.StopAllRoutines();
  component.CancelAllCalls();
}

void Lifecycle::Destroy(Component& component) {
  if (component.dying) return;
  Retire(component);
  component.Expire();
  auto& siblings = component.object->components;
  // Searched for only after Retire, whose callbacks may have changed the object's component list.
  const auto owner = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
  TheWorld().destroyed.push_back(std::move(*owner));
  siblings.erase(owner);
}

void Lifecycle::DestroyLater(Ref<Entity> objectOrComponent, float delay) {
  // A delay of 2 asked for at game time 10.5 falls due at 12.5, and the first EndFrame to reach
  // that carries it out.
  TheWorld().doomed.push_back({objectOrComponent, ExactGameTime() + delay});
}

void Lifecycle::DestroyScene(bool evenKept) {
  for (const Ref<SceneObject>& root : RootObjects()) {
    // Each root is tested again, because destroying one may have destroyed another.
    if (root && (evenKept || !root->keptAcrossScenes)) Destroy(*root);
  }
}

void Lifecycle::EndFrame() {
  World& world = TheWorld();
  // By index: a WhenDestroyed may doom more.
  for (size_t i = 0; i < world.doomed.size(); ++i) {
    // A copy, since a callback that dooms more may reallocate the vector. An addition that is
    // already due is handled in this same loop.
    const Doomed entry = world.doomed[i];
    if (!HasReached(ExactGameTime(), entry.time)) continue;
    if (const auto object = entry.entity.As<SceneObject>()) Destroy(*object);
    if (const auto component = entry.entity.As<Component>()) Destroy(*component);
  }
  // Also drops entries whose target was destroyed some other way; those not yet due remain.
  std::erase_if(world.doomed, [](const Doomed& entry) { return !entry.entity; });
  FreeDestroyed();
}

void Lifecycle::FreeDestroyed() {
  // Routines go first, because their locals may point at their owners.
  RoutineTask::FreeEnded();
  // The list is emptied before the destructors run, so one that destroys something more adds to a
  // fresh list.
  std::exchange(TheWorld().destroyed, {});
}

size_t Lifecycle::AwaitingFree() { return TheWorld().destroyed.size(); }

}  // namespace engine
