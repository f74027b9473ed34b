#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"

namespace tamber {

class Ground;

/// A cursor: a place along the current path of a ground piece.
class TrackInfo {
 public:
  engine::Vector3 GetCurrentTrackPosition() const;
  /// Turns from this segment's direction into the next one's as `percent` grows.
  engine::Quaternion GetCurrentTrackRotation() const;
  float GetDistanceFromStart() const;
  float GetDistanceToEnd() const;
  TrackInfo& MoveToStart();
  TrackInfo& MoveToEnd();
  void Clone(const TrackInfo& info) { *this = info; }

  /// The road distance from `other` to here, on one ground or two neighbours; else NaN, with an error logged.
  float operator-(const TrackInfo& other) const;
  /// Moved back along the road, or forward by a negative distance. Off the ground, `id` is -1 and
  /// `deltaDistance` is what was left over.
  TrackInfo operator-(float distance) const;

  engine::Ref<Ground> ground;
  /// The segment's nodes in the world, `end - start`, and the same for the following segment.
  engine::Vector3 start, end, direct, nextDirect;
  /// Along the segment from `start`, in units and as a fraction. Either may lie outside the segment.
  float deltaDistance = 0;
  float percent = 0;
  int id = 0;
};

}  // namespace tamber
