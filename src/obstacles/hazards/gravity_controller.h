#pragma once

#include "engine/scene/component.h"

namespace tamber {

struct RandomArea {
  static void Describe(engine::Fields<RandomArea>& fields);

  float minValue = -2;
  float maxValue = 2;
};

/// Balance by tilting, against a sway that changes at random. The horizontal axis stands in for the tilt.
class GravityController : public engine::Component {
 public:
  static void Describe(engine::Fields<GravityController>& fields);

  // Each call smooths its value a step further.
  float getSwingValue() { return getInputHoriz(); }
  float getInputHoriz();
  float getOutsideHoriz();
  /// Picks the next sway.
  void changeHoriz();
  void restart();

  float inputScale = 2;
  /// The longest that one sway lasts.
  float changeTime = 2;
  RandomArea randomArea;
  float failAngle = 45;

  bool isOver = true;
  float curAngleValue = 0;

 private:
  void WhenStarted() override { isOver = false; }
  void Step() override;

  /// When the sway changes next.
  float currentTime = 0;
  float currentInputHoriz = 0, targetOutsideHoriz = 0, currentOutsideHoriz = 0;
};

}  // namespace tamber
