#include "foundation/scene_singleton.h"

#include "engine/core/type.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {

ENGINE_COMPONENT(SceneSingleton)

void ReportMissingSingleton(const std::type_info& type) {
  engine::LogError("Missing Singleton '" + engine::PlainName(type) + "'");
}

void ReportSecondSingleton(const engine::Component& component) {
  engine::LogError("Two instances of the same singleton '" + ComponentText(component) + "'");
}

}  // namespace tamber
