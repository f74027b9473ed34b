#include "foundation/scene_singleton.h"

#include "engine/scene/registry.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {

ENGINE_COMPONENT(SceneSingleton)

void ReportMissingSingleton() { engine::LogError("Missing Singleton 'SceneSingleton'"); }

bool SceneHoldsLegacySingleton() { return bool(engine::FindInScene<SceneSingleton>()); }

void ReportSecondSingleton(const engine::Component& component) {
  engine::LogError("Two instances of the same singleton '" + ComponentText(component) + "'");
}

}  // namespace tamber
