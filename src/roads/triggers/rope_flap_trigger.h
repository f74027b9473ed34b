#pragma once

#include <optional>
#include <utility>

#include "engine/render/aids.h"
#include "roads/triggers/road_trigger.h"

namespace tamber {

enum class FallForwrdSpeedStyle;

/// The approach to a rope swing: widens the view, starts the swing at `start` and ends it at `target`. It
/// owns the far clip and the fog distances meanwhile, and always puts them back.
class RopeFlapTrigger : public RoadTrigger, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<RopeFlapTrigger>& fields);

  void DrawAids() override;

  engine::Ref<engine::SceneObject> start, target;
  /// The band within which the runner may swing, from this object's height.
  float minHeight = -10;
  float maxHeight = 10;
  float maxCameraFar = 2000;
  bool isRestoreCamera = true;
  /// How the runner goes on after letting go over this rope, where it is not his usual way; `velocity` is
  /// the forward speed of the styles that name one. Lent to him from the swing's start until its end.
  std::optional<FallForwrdSpeedStyle> fallForwardSpeedStyle;
  float velocity = 0;

 private:
  void WhenEnabled() override { isRunning = isStart = false; }
  void WhenDisabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Step() override;
  void Approach();
  void Swing();
  /// Each takes how far it has opened, from 0 (as saved) to 1.
  void WidenFog(float share) const;
  void WidenFarClip(float share) const;
  void LendFallStyle();
  void GiveBackFallStyle();

  bool isRunning = false;
  bool isStart = false;
  float triggerDisToStart = 0;
  float maxDistance = 0;
  float startCameraFar = 0, startFogStart = 0, startFogEnd = 0;
  /// The runner's own style and speed while he has this rope's.
  std::optional<std::pair<FallForwrdSpeedStyle, float>> runnersFallStyle;
};

}  // namespace tamber
