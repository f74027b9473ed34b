#include "foundation/scene_singleton.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {

ENGINE_COMPONENT(SceneSingleton)

engine::Ref<SceneSingleton> SceneSingleton::Instance() {
  if (!IsInitialized()) {
    if (const auto found = engine::FindInScene<SceneSingleton>()) found->Register();
  }
  if (IsInitialized()) {
    instance->InitializeOnce();
  } else if (!initializedAtLeastOnce) {
    engine::LogError("Missing Singleton 'SceneSingleton'");
  }
  return instance;
}

void SceneSingleton::Dispose() {
  if (IsInitialized()) std::exchange(instance, {})->Object().Destroy();
}

bool SceneSingleton::IsAvailable() { return IsInitialized() || engine::FindInScene<SceneSingleton>(); }

void SceneSingleton::WhenCreated() {
  if (!IsInitialized()) {
    Register();
  } else if (instance.Get() != this) {
    engine::LogError("Two instances of the same singleton '" + ComponentText(*this) + "'");
  }
  InitializeOnce();
}

void SceneSingleton::WhenDestroyed() {
  Destroy();
  destroyed = needInitialization = true;
  if (setToNullAfterDestroy) instance = {};
}

void SceneSingleton::Register() {
  instance = this;
  destroyed = false;
}

void SceneSingleton::InitializeOnce() {
  if (!std::exchange(needInitialization, false)) return;
  initializedAtLeastOnce = true;
  Initialize();
}

}  // namespace tamber
