/*
 * Keeps two smoothed values, one following the player's input and one following a random sway.
 * Step feeds the input into curAngleValue until isOver is set, while the sway advances only when
 * getOutsideHoriz is called.
 */
#include "obstacles/hazards/gravity_controller.h"

#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "leveldata/nullable.h"

namespace tamber {

using engine::Fields;
using engine::GameTime;
using engine::Lerp;
using engine::Random;

void RandomArea::Describe(Fields<RandomArea>& fields) {
  fields.Add("minValue", &RandomArea::minValue);
  fields.Add("maxValue", &RandomArea::maxValue);
}

ENGINE_COMPONENT(GravityController)

void GravityController::Describe(Fields<GravityController>& fields) {
  fields.Add("inputScale", &GravityController::inputScale);
  fields.Add("changeTime", &GravityController::changeTime);
  fields.Add("randomArea", &GravityController::randomArea);
  fields.Add("failAngle", &GravityController::failAngle);
}

float GravityController::getInputHoriz() {
  constexpr float kSmoothing = 0.1f;
  // Covers a tenth of the remaining way per call. With the axis at 1 and a scale of 2 the target
  // is -2, so from 0 it goes to -0.2 and then -0.38.
  return currentInputHoriz =
             Lerp(currentInputHoriz, -engine::input::HorizontalAxis() * inputScale, kSmoothing);
}

void GravityController::changeHoriz() {
  currentTime = GameTime() + Random().Float(0, changeTime);
  targetOutsideHoriz = Random().Float(randomArea.minValue, randomArea.maxValue);
}

float GravityController::getOutsideHoriz() {
  constexpr float kJitter = 0.1f, kSmoothing = 0.01f;
  // A due sway is replaced first, so the step below already heads for the new target.
  if (GameTime() >= currentTime) changeHoriz();
  return currentOutsideHoriz =
             Lerp(currentOutsideHoriz, targetOutsideHoriz + Random().Float(-kJitter, kJitter), kSmoothing);
}

void GravityController::restart() {
  currentInputHoriz = targetOutsideHoriz = currentOutsideHoriz = 0;
  isOver = false;
}

void GravityController::Step() {
  // The minus undoes the one in getInputHoriz, so the angle has the sign of the axis.
  if (!isOver) curAngleValue = -getInputHoriz();
}

}  // namespace tamber
