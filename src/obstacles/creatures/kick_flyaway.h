#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// The flight of something knocked away: ahead of the runner, rising a little, ever faster.
struct KnockedFlight {
  /// Draws the angles and pays the runner for the hit.
  static KnockedFlight Begin();
  void Advance(engine::SceneObject& object);

  /// Degrees above the runner's heading.
  float kickDir = 0;
  /// Degrees of roll a second.
  float rot = 1;
  float flytime = 0;
};

/// Added to the copy of something that the runner kicked: it flies off and is gone in a second.
class KickFlyaway : public engine::Component {
 public:
  /// The runner kicks `kicked`, which is switched off; a copy of `flying` takes its place.
  static engine::Ref<engine::SceneObject> Kick(engine::SceneObject& kicked,
                                               engine::Ref<engine::SceneObject> flying);

 private:
  void WhenStarted() override;
  void Step() override;

  engine::Ref<engine::ClipPlayer> ani;
  KnockedFlight flight;
};

}  // namespace tamber
