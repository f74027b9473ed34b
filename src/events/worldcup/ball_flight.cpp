/*
 * Describes a curled shot in closed form, so its place at a given time follows directly, without
 * stepping through earlier frames. Solve treats the forward, sideways and upward motions apart: it
 * finds or is given a start speed for each, then derives the acceleration that ends it on the
 * target.
 */
#include "events/worldcup/ball_flight.h"

#include <fmt/core.h>

#include "engine/core/log.h"

namespace tamber {

using engine::Vector3;

namespace {

float Travelled(float speed, float accelerate, float time) {
  return speed * time + accelerate * time * time / 2;
}

}  // namespace

float GetStartSpeed(float minOffset, float maxOffset, float totalTime) {
  // The roots of T² v² - 4 M T v + 4 M m, with the common factors taken out so that M = m gives exactly 0
  // here.
  const float discriminant = maxOffset * (maxOffset - minOffset);
  if (discriminant < 0 || totalTime <= 0) throw NoSuchMotion("传入数据错误，无法计算出初速度");
  // Adding the root with the sign of maxOffset picks the faster solution, whose extreme falls
  // within the flight. For offsets 0 and 2 over 1 second, the speed is 8 and GetAccelerate gives
  // -16: the peak of 2 comes at 0.5 seconds.
  return 2 * (maxOffset + engine::Sign(maxOffset) * std::sqrt(discriminant)) / totalTime;
}

float GetAccelerate(float startSpeed, float minOffset, float totalTime) {
  return 2 * (minOffset - startSpeed * totalTime) / (totalTime * totalTime);
}

float GetTotalTime(float distance, float startSpeed, float accelerate) {
  const double discriminant = double(startSpeed) * startSpeed + 2.0 * accelerate * distance;
  if (discriminant < 0 || (accelerate == 0 && startSpeed == 0))
    throw NoSuchMotion("传入数据错误，无法计算总时间");
  // The quadratic formula below would divide by zero here.
  if (accelerate == 0) return distance / startSpeed;
  const double t1 = (-startSpeed + std::sqrt(discriminant)) / accelerate;
  const double t2 = (-startSpeed - std::sqrt(discriminant)) / accelerate;
  // The earlier non-negative time wins: speed 8, acceleration -16 and distance 1.5 give 0.25 and
  // 0.75, so 0.25 is returned.
  return float(t1 >= 0 && (t2 < 0 || t1 < t2) ? t1 : t2);
}

BallFlight BallFlight::Solve(Vector3 start, Vector3 target, float seconds, float bulge, float rise,
                             float startSpeedForward) {
  const Vector3 way = target - start;
  const float distance = way.WithY(0).Length();

  BallFlight flight;
  flight.ballStartPos = start;
  flight.forward = way.WithY(0).Normalized();
  flight.right = Cross(Vector3::kUp, flight.forward);
  flight.startSpeedShift = GetStartSpeed(0, bulge, seconds);
  flight.accerateShift = GetAccelerate(flight.startSpeedShift, 0, seconds);
  flight.startSpeedHeight = GetStartSpeed(way.y, rise + way.y, seconds);
  flight.gravity = GetAccelerate(flight.startSpeedHeight, way.y, seconds);
  flight.startSpeedForward = startSpeedForward;
  flight.accerateForward = GetAccelerate(startSpeedForward, distance, seconds);

  // Too fast a start makes the ball roll back before it arrives: for 20 in 1 second the limit is
  // 40. This is only logged, and the flight is still returned.
  if (const float endSpeed = startSpeedForward + flight.accerateForward * seconds; endSpeed < 0)
    engine::LogError(fmt::format("错误：末速度={},初速度至多为: {}", endSpeed, 2 * distance / seconds));
  return flight;
}

float BallFlight::HeightAt(float time) const { return Travelled(startSpeedHeight, gravity, time); }

Vector3 BallFlight::GroundAt(float time) const {
  return ballStartPos + right * Travelled(startSpeedShift, accerateShift, time) +
         forward * Travelled(startSpeedForward, accerateForward, time);
}

}  // namespace tamber
