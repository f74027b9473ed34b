/*
 * Applies the Atmosphere of the trigger's own object when the runner enters; the object must carry
 * one.
 */
#include "roads/triggers/weather_trigger.h"

#include "engine/render/atmosphere.h"
#include "engine/scene/registry.h"

namespace tamber {

ENGINE_COMPONENT(WeatherTrigger)

void WeatherTrigger::WhenRunnerEnters(PlayerControl&, engine::SceneObject&) {
  Object().Find<engine::Atmosphere>()->Apply();
}

}  // namespace tamber
