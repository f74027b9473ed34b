#pragma once

#include "leveldata/record.h"

namespace tamber {

/// One point of a track: its frame, and the road's cross-section there. That runs from the left edge over the
/// two break points to the right edge. Authors place a few control waypoints; interpolation makes the dense
/// ones between them.
struct TrackWaypoint : Record<TrackWaypoint> {
  static constexpr bool kIsValue = true;
  void ListFields(RecordFields& fields) const override;

  Vector3 tangent() const { return rotation * Vector3::kRight; }
  Vector3 normal() const { return rotation * Vector3::kUp; }
  Vector3 forward() const { return rotation * Vector3::kForward; }
  Vector3 positionLeft() const { return position - tangent() * halfWidth; }
  Vector3 positionRight() const { return position + tangent() * halfWidth; }
  Vector3 positionSegmentLeft() const { return InPlane(leftSegment); }
  Vector3 positionSegmentRight() const { return InPlane(rightSegment); }
  Vector3 positionMiddle() const { return GetTrackPosition(0); }

  void Transform(Vector3 tPosition, const Quaternion& tRotation);
  TrackWaypoint Transformed(Vector3 tPosition, const Quaternion& tRotation) const;

  // The cross-section at a signed distance along the tangent.
  Vector3 GetTrackPosition(float tangentDistance) const;
  Vector3 GetTrackNormal(float tangentDistance) const;
  void GetTrackPositionAndNormal(float tangentDistance, Vector3& trackPosition, Vector3& trackNormal) const;
  /// In the waypoint's own plane, not rotated.
  Vector3 GetTrackTangent(float tangentDistance) const;
  Quaternion GetTrackRotation(float tangentDistance) const;
  Vector3 GetCeilPosition(float tangentDistance) const {
    return position + tangent() * tangentDistance + normal() * height;
  }
  float GetFloorCeilDistance(float tangentDistance) const;

  /// Compares the cross-section and the colours.
  bool EqualsIgnoringPositionAndRotation(const TrackWaypoint& other) const;

  /// In the chunk's space.
  Vector3 position;
  Quaternion rotation = Quaternion::kZero;
  float halfWidth = 0;
  /// Of a cave's ceiling.
  float height = 0;
  /// The break points: x along the tangent, y along the normal.
  Vector2 leftSegment, rightSegment;
  Color32 trackColor, sidewallColor;

  // Not stored.
  bool dontTrackCamera = false;
  /// From the chunk's first point, as a share of its length and in scene units.
  float trackDistanceNormalized = 0;
  float trackDistanceAbsolute = 0;
  /// On a control waypoint: the first interpolated waypoint of the span that starts here.
  int interpolatedStartAt = 0;
  /// The chunk's pose in its road piece, once that is built.
  Vector3 modelPosition;
  Quaternion modelRotation = Quaternion::kZero;

 private:
  Vector3 InPlane(Vector2 point) const { return position + normal() * point.y + tangent() * point.x; }
};
struct TrackWaypointFactory : DefaultDataSerializableFactory<TrackWaypoint> {};

/// The cross-section of one interpolated waypoint as positions. Every track mesh is built from these.
struct TrackPoint {
  Vector3 position() const { return left + (right - left) * 0.5f; }
  /// Points against the direction of travel; the pipe rings rely on that sense.
  Vector3 forward() const { return Cross(normal, tangent); }
  float width() const { return (right - left).Length(); }

  Vector3 left, right;
  Vector3 normal, tangent;
  Vector3 leftSegment, rightSegment;
  float height = 0;
  Color32 trackColor, sidewallColor;
};

/// That of a piece's first chunk places the piece's start marker.
struct TrackChunkStartPosition : Record<TrackChunkStartPosition> {
  static constexpr bool kIsValue = true;
  void ListFields(RecordFields& fields) const override;

  Vector3 position;
};
struct TrackChunkStartPositionFactory : DefaultDataSerializableFactory<TrackChunkStartPosition> {};

}  // namespace tamber
