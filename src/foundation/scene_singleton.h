#pragma once

#include <utility>

#include "engine/scene/scene.h"

namespace tamber {

/// Every kind of singleton reports its absence under the legacy base's name, which log readers search for.
void ReportMissingSingleton();
void ReportSecondSingleton(const engine::Component& component);
/// Whether the scene holds a component of the legacy base class `SceneSingleton`.
bool SceneHoldsLegacySingleton();

/// A component of which a scene holds one, found on demand. Each `Self` has a registration of its own.
template <class Self>
class SceneSingletonOf : public engine::Component {
 public:
  /// The registered component, else one found in the scene, else none.
  static engine::Ref<Self> Instance() {
    if (!IsInitialized()) {
      if (const auto found = engine::FindInScene<Self>()) found->Register();
    }
    if (IsInitialized()) {
      instance->InitializeOnce();
    } else if (!initializedAtLeastOnce) {
      ReportMissingSingleton();
    }
    return instance;
  }
  /// Destroys the registered component's object.
  static void Dispose() {
    if (IsInitialized()) std::exchange(instance, {})->Object().Destroy();
  }
  static bool IsInitialized() { return instance && !destroyed; }
  /// Also true while the scene holds a component of the legacy base class.
  static bool IsAvailable() { return IsInitialized() || SceneHoldsLegacySingleton(); }
  static bool Destroyed() { return destroyed; }

 protected:
  virtual void Initialize() {}
  virtual void Destroy() {}

  void WhenCreated() override {
    if (!IsInitialized()) {
      Register();
    } else if (instance.Get() != this) {
      ReportSecondSingleton(*this);
    }
    InitializeOnce();
  }
  void WhenDestroyed() override {
    Destroy();
    destroyed = needInitialization = true;
    if (setToNullAfterDestroy) instance = {};
  }

  static inline bool setToNullAfterDestroy = true;

 private:
  void Register() {
    instance = static_cast<Self*>(this);
    destroyed = false;
  }
  void InitializeOnce() {
    if (!std::exchange(needInitialization, false)) return;
    initializedAtLeastOnce = true;
    Initialize();
  }

  static inline engine::Ref<Self> instance;
  static inline bool destroyed = true;
  static inline bool initializedAtLeastOnce = false;
  static inline bool needInitialization = true;
};

/// A base whose subclasses all share one registration.
class SceneSingleton : public SceneSingletonOf<SceneSingleton> {};

}  // namespace tamber
