#pragma once

// Private to engine/scene.

#include <array>
#include <span>

#include "engine/scene/component.h"

namespace engine {

/// Brings objects and components to life, steps them and takes them down. Every callback may change the tree,
/// so each operation first settles the flags and then calls back from a snapshot.
class Lifecycle {
 public:
  enum class Pass { Fixed, Frame, Late };

  static SceneObject& NewDormantObject(std::string name);
  /// Moves the object, without callbacks, under `parent` or among the roots. It stops being dormant.
  static void Link(SceneObject& object, SceneObject* parent);
  static std::vector<SceneObject*>& Roots();
  static int ObjectCount();

  /// Makes the callbacks that the current flags and parents of these trees call for.
  static void Refresh(std::span<SceneObject* const> trees);
  static void Refresh(SceneObject& tree) { Refresh(std::array{&tree}); }
  static void Refresh(Component& component);

  static void Destroy(SceneObject& object);
  static void Destroy(Component& component);
  static void DestroyLater(Ref<Entity> objectOrComponent, float delay);
  static void DestroyScene(bool evenKept);
  /// Carries out the destructions that are due, and frees everything destroyed in this frame.
  static void EndFrame();
  /// Frees what has been destroyed so far, as the end of a frame does; for work done between frames.
  static void FreeDestroyed();
  /// What has been destroyed and is yet to be freed.
  static size_t AwaitingFree();

  static void StartNewComponents();
  static void Step(Pass pass);
  static void MarkUnused(Component& component, Pass pass);
  static void TellPaused(bool paused);
  static void TellQuitting();

  /// A dormant deep copy.
  static SceneObject& Copy(const SceneObject& original);

 private:
  using Copies = std::vector<std::pair<const Entity*, Entity*>>;

  static void Unlink(SceneObject& object);
  static void SettleActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected);
  static void EnterStepLists(Component& component);
  static void Retire(Component& component);
  static void TakeDown(SceneObject& object);
  static SceneObject& CopyTree(const SceneObject& original, Copies& copies);
};

/// Logs what escapes a component's callback as a fault that names the component.
void ReportCallbackFault(const Component& component, const std::exception& error);

template <class Call>
void GuardedCallback(const Component& component, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportCallbackFault(component, error);
  }
}

/// Carries a pending change of scene one step on. Between frames.
void AdvanceSceneLoad();

}  // namespace engine
