/*
 * Builds a chain of cubic Bezier spans and evaluates it by time. Init stores the settings, lays
 * out keys and controls in one list, then gives the keys their distances and times; Evaluate finds
 * the span around a time and blends its four points. The steps share the layout of 3 * spans + 1
 * points with a key at every third index, so a change to it affects the building, the timing, the
 * evaluation and the drawing alike.
 */
#include "foundation/inhouse/quarn_spline_logic.h"

#include <algorithm>

#include "foundation/inhouse/quarn_log.h"
#include "foundation/inhouse/quarn_spline.h"

namespace tamber {

using engine::Vector3;

QuarnSplinePointVO QuarnSplinePointVO::At(const engine::SceneObject& object) {
  return {false, object.Position(), object.Rotation(), object.LocalScale()};
}

void QuarnSplineLogic::Init(bool isCloseVal, bool isLoopVal, float durationVal,
                            QuarnSplineTimeType timeTypeVal,
                            const std::vector<engine::Ref<engine::SceneObject>>& transList) {
  std::vector<Point> keys;
  for (const auto& object : transList) keys.push_back(Point::At(*object));
  Init(isCloseVal, isLoopVal, durationVal, timeTypeVal, keys);
}

// Key points passed in should have isControl set to false, which is not the default, or
// OfKeyPoints leaves them out of the logs.
void QuarnSplineLogic::Init(bool isCloseVal, bool isLoopVal, float durationVal,
                            QuarnSplineTimeType timeTypeVal, const std::vector<Point>& transListVal) {
  SetInitData(isCloseVal, isLoopVal, durationVal, timeTypeVal);
  if (transListVal.size() < 2) return;
  InitPointList(transListVal);
  AddPointTime();
}

void QuarnSplineLogic::Init(const QuarnSpline& splineval) {
  // Copied before SetInitData clears pointList, because the component's logic may be this very
  // object.
  std::vector<Point> points = splineval.logic->pointList;
  SetInitData(splineval.isClose, splineval.isLoop, splineval.duration, splineval.timeType);
  pointList = std::move(points);
}

void QuarnSplineLogic::SetInitData(bool isCloseVal, bool isLoopVal, float durationVal,
                                   QuarnSplineTimeType timeTypeVal) {
  pointList.clear();
  isClose = isCloseVal;
  isLoop = isLoopVal;
  duration = durationVal;
  timeType = timeTypeVal;
}

void QuarnSplineLogic::InitPointList(const std::vector<Point>& keys) {
  const size_t count = keys.size();
  for (size_t i = 0; i < count; ++i) {
    // Neighbours wrap round the ends. Adding count first keeps the unsigned index from going below
    // zero: for i = 0 of 3 keys, 2 % 3 is the last key.
    const Point &before = keys[(i + count - 1) % count], &after = keys[(i + 1) % count];
    const bool last = i + 1 == count;
    // An inner key adds three points and an open end two. Three open keys give 2 + 3 + 2 = 7
    // points, or two spans; closed, they give 9 and the repeated first key, or three spans.
    if (isClose || (i > 0 && !last)) {
      AddTransControl(before, keys[i], after);
    } else {
      AddTransControl(keys[i], last ? before : after, last);
    }
  }
  if (!isClose) return;
  // The control that arrives at the first key point belongs to the closing span.
  std::ranges::rotate(pointList, pointList.begin() + 1);
  pointList.push_back(keys.front());
}

void QuarnSplineLogic::AddTransControl(const Point& preVO, const Point& centerVO, const Point& lastVO) {
  const auto towards = [&](const Point& near, const Point& far) {
    // Both controls lie on a line through the centre, parallel to the one joining its neighbours,
    // so the curve passes without a corner. With keys at x = 0, 10 and 30, the middle one gets
    // controls at 10 - 3 = 7 and 10 + 6 = 16.
    const Vector3 reach = (near.pos - far.pos).Normalized() * (LERP * Distance(near.pos, centerVO.pos));
    return Point{true, centerVO.pos + reach, Lerp(centerVO.quat, near.quat, LERP_ROT),
                 Lerp(centerVO.scale, near.scale, LERP)};
  };
  pointList.insert(pointList.end(), {towards(preVO, lastVO), centerVO, towards(lastVO, preVO)});
}

// An end key has one neighbour, so its control lies on the straight line to it. It follows the
// first key but precedes the last one, to keep the span order.
void QuarnSplineLogic::AddTransControl(const Point& centerVO, const Point& otherVO, bool lastPoint) {
  const Point control{true, Lerp(centerVO.pos, otherVO.pos, LERP),
                      Lerp(centerVO.quat, otherVO.quat, LERP_ROT),
                      Lerp(centerVO.scale, otherVO.scale, LERP_ROT)};
  pointList.push_back(lastPoint ? control : centerVO);
  pointList.push_back(lastPoint ? centerVO : control);
}

// Fills in the key points only. With chords of 2 and 6 and a duration of 4, the middle key gets
// time 4 / 8 * 2 = 1 by distance, or 4 / 2 * 1 = 2 when spaced evenly.
void QuarnSplineLogic::AddPointTime() {
  std::vector<Point>& points = pointList;
  points.front().distance = points.front().time = 0;
  for (size_t k = 3; k < points.size(); k += 3) {
    points[k].distance = points[k - 3].distance + Distance(points[k - 3].pos, points[k].pos);
  }
  const float total = points.back().distance;
  // If all keys coincide the total is 0, and even spacing avoids dividing by it.
  const bool byDistance = timeType == QuarnSplineTimeType::距离 && total > 0;
  const auto spans = static_cast<float>((points.size() - 1) / 3);
  for (size_t k = 3; timeType != QuarnSplineTimeType::空 && k < points.size(); k += 3) {
    points[k].time =
        byDistance ? duration / total * points[k].distance : duration / spans * static_cast<float>(k / 3);
  }
  // Set outright, so rounding cannot move the end, and also in the mode that keeps the other
  // times.
  points.back().time = duration;
}

template <class Value>
Value QuarnSplineLogic::Evaluate(float time, Value Point::*channel) const {
  // With a duration of 2, time 5 becomes 1 and time 2 becomes 0, the start. Negative times stay
  // negative and give the start as well.
  if (isLoop && duration != 0) time = std::fmod(time, duration);
  // The checked access throws on an empty list before the unchecked ones below are reached.
  if (time <= pointList.at(0).time) return pointList.front().*channel;
  for (size_t k = 3; time < duration && k < pointList.size(); k += 3) {
    // Takes the first span that ends at or after the time. The time is then strictly later than
    // the span's start, so a span of no length is never chosen.
    if (time > pointList[k].time) continue;
    const Point* span = &pointList[k - 3];
    const float t = engine::InverseLerp(span[0].time, span[3].time, time);
    // Repeated blending needs nothing but Lerp, so one body serves positions, rotations and
    // scales. Points 0, 3, 7 and 10 at t = 0.5 give 1.5, 5 and 8.5, then 3.25 and 6.75, then 5.
    const Value a = Lerp(span[0].*channel, span[1].*channel, t);
    const Value b = Lerp(span[1].*channel, span[2].*channel, t);
    const Value c = Lerp(span[2].*channel, span[3].*channel, t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
  }
  return pointList.back().*channel;
}

Vector3 QuarnSplineLogic::GetPos(float time) const { return Evaluate(time, &Point::pos); }
engine::Quaternion QuarnSplineLogic::GetRot(float time) const { return Evaluate(time, &Point::quat); }
Vector3 QuarnSplineLogic::GetScale(float time) const { return Evaluate(time, &Point::scale); }

std::vector<float> QuarnSplineLogic::OfKeyPoints(float Point::*channel) const {
  std::vector<float> values;
  for (const Point& point : pointList) {
    if (!point.isControl) values.push_back(point.*channel);
  }
  return values;
}

void QuarnSplineLogic::LogTime() const {
  QuarnLog::Log("曲线总时间", duration, "曲线点时间", OfKeyPoints(&Point::time));
}

void QuarnSplineLogic::LogDistance() const {
  QuarnLog::Log("曲线总时间", duration, "曲线点距离", OfKeyPoints(&Point::distance));
}

}  // namespace tamber
