#pragma once

#include "track/track_waypoint.h"

namespace tamber {

/// Cubic Hermite spline, straight lines, Bézier curve, circular arc. Level data holds these names.
enum class WaypointInterpolatorType { 三次插值样条曲线, 直线, 贝塞尔曲线, 圆弧曲线 };
ENGINE_ENUM(WaypointInterpolatorType, 三次插值样条曲线, 直线, 贝塞尔曲线, 圆弧曲线)

/// Makes the dense waypoints of a chunk from its control waypoints. It keeps no state.
class WaypointInterpolator {
 public:
  /// Far more than any road needs; damaged positions must not exhaust the memory.
  static constexpr int kMaxSamples = 1 << 15;

  explicit WaypointInterpolator(WaypointInterpolatorType type) : type(type) {}
  virtual ~WaypointInterpolator() = default;

  /// About one waypoint for each `resolution` units; none when the control waypoints make no curve of this
  /// kind. It writes `interpolatedStartAt` and the distances into the control waypoints. With `isForceY` the
  /// road never banks. Throws LevelDataError past kMaxSamples.
  virtual std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, int resolution,
                                              bool isForceY) const = 0;

  static void NormalizeTrackDistance(float distanceAbsolute, std::span<TrackWaypoint> waypoints,
                                     std::span<TrackWaypoint> interpolatedWaypoints);
  /// The blend of the two waypoints between which `pos` lies, seen from above; all zero without such a pair.
  /// `lastT` is the unclamped place between them.
  static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vector3 pos, float& lastT,
                                   int startAtIndex);
  static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vector3 pos);
  /// `trackDistance` runs from 0 to 1.
  static TrackWaypoint InterpolateFromTrackDistance(std::span<const TrackWaypoint> waypoints,
                                                    float trackDistance);
  /// A fresh waypoint with the cross-section and colours blended, and nothing else set.
  static TrackWaypoint BlendSection(const TrackWaypoint& from, const TrackWaypoint& to, float t);
  /// The same with the frame and the distances.
  static TrackWaypoint Blend(const TrackWaypoint& from, const TrackWaypoint& to, float t);

  const WaypointInterpolatorType type;

 protected:
  /// Takes the samples of one span off `budget`.
  static int SampleCount(float length, int resolution, int& budget);
};

/// The kinds that draw each edge of the road as a cubic curve.
class WaypointInterpolatorEdgeCurves : public WaypointInterpolator {
 public:
  using WaypointInterpolator::WaypointInterpolator;
  std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, int resolution,
                                      bool isForceY) const final;

 private:
  /// Both slopes are as long as the span's chord.
  virtual Vector3 EdgePoint(Vector3 from, Vector3 fromSlope, Vector3 to, Vector3 toSlope, float t) const = 0;
  /// Appends `count` samples of the centre line from `from` towards `to`; `distance` runs on along them.
  void SampleSpan(const TrackWaypoint& from, const TrackWaypoint& to, int count, bool isForceY,
                  float& distance, std::vector<TrackWaypoint>& result) const;
};

class WaypointInterpolatorCubicHermitSpline : public WaypointInterpolatorEdgeCurves {
 public:
  WaypointInterpolatorCubicHermitSpline()
      : WaypointInterpolatorEdgeCurves(WaypointInterpolatorType::三次插值样条曲线) {}

 private:
  Vector3 EdgePoint(Vector3 from, Vector3 fromSlope, Vector3 to, Vector3 toSlope, float t) const override;
};

class WaypointInterpolatorDeCasteljau : public WaypointInterpolatorEdgeCurves {
 public:
  WaypointInterpolatorDeCasteljau() : WaypointInterpolatorEdgeCurves(WaypointInterpolatorType::贝塞尔曲线) {}

 private:
  Vector3 EdgePoint(Vector3 from, Vector3 fromSlope, Vector3 to, Vector3 toSlope, float t) const override;
};

/// Straight stretches. The inner edge of a turn keeps its corner, and one bevel point spans the outer.
class WaypointInterpolatorLineal : public WaypointInterpolator {
 public:
  WaypointInterpolatorLineal() : WaypointInterpolator(WaypointInterpolatorType::直线) {}
  std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, int resolution,
                                      bool isForceY) const override;

 private:
  struct Stretch;

  static std::vector<Stretch> LayStretches(std::span<const TrackWaypoint> waypoints);
  static TrackWaypoint Bevel(const Stretch& before, const Stretch& after);
};

/// The arc through exactly three control waypoints, whose rotations it ignores.
class WaypointInterpolatorCircle : public WaypointInterpolator {
 public:
  WaypointInterpolatorCircle() : WaypointInterpolator(WaypointInterpolatorType::圆弧曲线) {}
  std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, int resolution,
                                      bool isForceY) const override;

  /// True when the points can carry a circle, that is when they are *not* in one line.
  static bool CheckPointsInSameLine(Vector3 p1, Vector3 p2, Vector3 p3);
};

class WaypointInterpolatorFactory {
 public:
  /// Straight lines for an unknown type.
  static const WaypointInterpolator& GetInterpolator(WaypointInterpolatorType type);
};

}  // namespace tamber
