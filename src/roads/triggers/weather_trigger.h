#pragma once

#include "roads/triggers/road_trigger.h"

namespace tamber {

/// Brings in a theme's light and fog, the Atmosphere on this object, when the runner gets here. Pieces are
/// switched on long before that, so the Atmosphere itself is authored disabled.
class WeatherTrigger : public RoadTrigger {
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

}  // namespace tamber
