#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace tamber {

class QuarnSpline;

/// How key points get their times: as they are, evenly, or by the distance between them.
enum class QuarnSplineTimeType { 空, 点, 距离 };
ENGINE_ENUM(QuarnSplineTimeType, 空, 点, 距离)

/// A key point or a control point, in world space.
struct QuarnSplinePointVO {
  /// A key point with the object's pose and local scale.
  static QuarnSplinePointVO At(const engine::SceneObject& object);

  bool isControl = true;
  engine::Vector3 pos;
  engine::Quaternion quat = engine::Quaternion::kZero;
  engine::Vector3 scale;
  /// Of a key point: the sum of the chords from the first, and when the curve passes it.
  float distance = 0;
  float time = 0;
};

/// Cubic Bezier spans through key points, with control points made from their neighbours.
class QuarnSplineLogic {
 public:
  using Point = QuarnSplinePointVO;

  /// Fewer than two key points leave the spline empty.
  void Init(bool isCloseVal, bool isLoopVal, float durationVal, QuarnSplineTimeType timeTypeVal,
            const std::vector<engine::Ref<engine::SceneObject>>& transList);
  void Init(bool isCloseVal, bool isLoopVal, float durationVal, QuarnSplineTimeType timeTypeVal,
            const std::vector<Point>& transListVal);
  /// Copies the points with their times.
  void Init(const QuarnSpline& splineval);

  /// Times beyond the ends give the ends. All throw on an empty spline.
  engine::Vector3 GetPos(float time) const;
  engine::Quaternion GetRot(float time) const;
  engine::Vector3 GetScale(float time) const;

  void LogTime() const;
  void LogDistance() const;

  /// The last span leads back to the first key point.
  bool isClose = false;
  /// Times wrap round `duration`.
  bool isLoop = false;
  float duration = 1;
  QuarnSplineTimeType timeType = QuarnSplineTimeType::距离;
  /// Every third is a key point, with a span's two control points between.
  std::vector<Point> pointList;

 private:
  /// How far a control point leans towards its neighbour.
  static constexpr float LERP = 0.3f;
  static constexpr float LERP_ROT = 0.25f;

  void SetInitData(bool isCloseVal, bool isLoopVal, float durationVal, QuarnSplineTimeType timeTypeVal);
  void InitPointList(const std::vector<Point>& keys);
  void AddTransControl(const Point& preVO, const Point& centerVO, const Point& lastVO);
  void AddTransControl(const Point& centerVO, const Point& otherVO, bool lastPoint);
  void AddPointTime();
  template <class Value>
  Value Evaluate(float time, Value Point::*channel) const;
  std::vector<float> OfKeyPoints(float Point::*channel) const;
};

}  // namespace tamber
