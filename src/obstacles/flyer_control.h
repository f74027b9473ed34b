#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// Animates the craft that carries the runner in flight.
class FlyerControl : public engine::Component {
 public:
  static void Describe(engine::Fields<FlyerControl>& fields);

  void TurnLeft() { Turn("FlyLeft"); }
  void TurnRight() { Turn("FlyRight"); }
  void PlayFallOff();

  /// Older craft carry it; nothing reads it.
  bool isFallOff = false;

 private:
  void WhenCreated() override;
  void Step() override;
  void Turn(const std::string& clip);
  engine::Routine Bank(std::string clip);

  engine::Ref<engine::ClipPlayer> ani;
  bool canPlayFly = true;
};

}  // namespace tamber
