#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// The older base for a component of which the scene holds one. All subclasses share the one registration.
class SceneSingleton : public engine::Component {
 public:
  /// The registered component, else one found in the scene, else none.
  static engine::Ref<SceneSingleton> Instance();
  /// Destroys the registered component's object.
  static void Dispose();
  static bool IsInitialized() { return instance && !destroyed; }
  static bool IsAvailable();
  static bool Destroyed() { return destroyed; }

 protected:
  virtual void Initialize() {}
  virtual void Destroy() {}

  void WhenCreated() override;
  void WhenDestroyed() override;

  static inline bool setToNullAfterDestroy = true;

 private:
  void Register();
  void InitializeOnce();

  static inline engine::Ref<SceneSingleton> instance;
  static inline bool destroyed = true;
  static inline bool initializedAtLeastOnce = false;
  static inline bool needInitialization = true;
};

}  // namespace tamber
