#pragma once

#include "obstacles/obstacle_fittings.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// The mole, which pops up as the runner comes near.
class DishuControl : public ObstacleTrigger {
 public:
  static void Describe(engine::Fields<DishuControl>& fields);

  float activeDis = 1000;
  engine::Ref<engine::ClipPlayer> ani;
  /// The clips for waiting and for popping up.
  std::string ani1, ani2;

 private:
  void WhenEnabled() override;
  void Step() override;
};

/// The clamp trap. The runner snaps it shut.
class JiaziControl : public engine::Component {
 public:
  static void Describe(engine::Fields<JiaziControl>& fields);

  engine::Ref<engine::ClipPlayer> ani;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override { CancelAllCalls(); }
};

}  // namespace tamber
