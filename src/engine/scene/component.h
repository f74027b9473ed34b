#pragma once

#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
struct Contact;
struct Type;

/// Behaviour or data attached to a scene object. A subclass overrides the callbacks that it needs, lists its
/// fields in a static Describe, and is registered in its .cpp with ENGINE_COMPONENT (registry.h).
///
/// A frame runs: WhenStarted, FixedStep, contacts, Step, routines and delayed calls, clips and tweens,
/// LateStep, visibility, destruction. What escapes a callback is logged as a fault and the frame goes on.
class Component : public Entity {
 public:
  static void Describe(Fields<Component>& fields);

  SceneObject& Object() const { return *object; }
  /// The field list of the most derived class.
  const Type& GetType() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled, on an object that is active in the tree.
  bool IsLive() const { return live; }
  /// Removes this component alone, at the end of the frame or at once. For the object: Object().Destroy().
  void Remove();
  void RemoveNow();

  /// Runs the routine at once up to its first wait. Routines end when the object is switched off or
  /// destroyed, not when the component is disabled; on an inactive object none starts. A name can be shared.
  RoutineHandle Run(Routine routine, std::string_view name = {});
  void StopRoutines(std::string_view name);
  void StopAllRoutines();

  /// Delayed calls count scaled seconds, go on while the object is off, and end with the component.
  void CallLater(float delay, std::function<void()> call, std::string_view name = {});
  void CallRepeating(float delay, float interval, std::function<void()> call, std::string_view name = {});
  void CancelCalls(std::string_view name);
  void CancelAllCalls();

  /// Wraps a callback for someone who may outlive this component: once it is destroyed the call is skipped.
  template <class Call>
  auto WhileAlive(Call call) {
    return [id = GetId(), call](auto&&... arguments) {
      if (Lookup(id)) call(arguments...);
    };
  }

  // Contacts and visibility, which physics and rendering deliver also to disabled components of active
  // objects.
  virtual void WhenTriggered(Collider& /*other*/) {}
  /// A rigid body on this object, or one that hit it, began to touch.
  virtual void WhenCollided(const Contact& /*contact*/) {}
  /// During a move of this object's character controller, for each collider that it runs into.
  virtual void WhenControllerHit(const Contact& /*contact*/) {}
  /// A renderer on this object entered or left the view of the cameras.
  virtual void WhenVisible() {}
  virtual void WhenInvisible() {}

 protected:
  /// Once, when the object first becomes active, enabled or not. Authored fields are already set.
  virtual void WhenCreated() {}
  virtual void WhenEnabled() {}
  /// Once, before the first step.
  virtual void WhenStarted() {}
  virtual void WhenDisabled() {}
  /// Only after WhenCreated.
  virtual void WhenDestroyed() {}
  /// The program lost (true) or regained the focus.
  virtual void WhenPaused(bool /*paused*/) {}
  virtual void WhenQuitting() {}

  /// After WatchPose, on a live component: the world pose is about to differ from when it was last read.
  /// It must only take a note.
  virtual void WhenMoved() {}
  void WatchPose() { object->poseWatched = true; }
  /// Runs on a fresh copy, after its listed fields are set and before WhenCreated, for state outside the
  /// list.
  virtual void WhenCopied(const Component& /*original*/) {}

 private:
  friend class Lifecycle;
  friend class SceneObject;

  // These defaults take the component off that step's list, so they are private: never call them.
  /// Once for each 1/60 s of scaled time.
  virtual void FixedStep();
  virtual void Step();
  virtual void LateStep();

  SceneObject* object = nullptr;
  mutable const Type* type = nullptr;
  bool enabled = true;
  bool live = false;
  bool created = false;
  bool started = false;
  bool dying = false;
  unsigned char unusedSteps = 0;
  unsigned char listedSteps = 0;
  std::vector<Ref<RoutineTask>> tasks;
};

}  // namespace engine
