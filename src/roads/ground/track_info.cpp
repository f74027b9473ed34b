/*
 * Measures and moves along the path of a ground piece. A cursor is a segment index plus a distance
 * along that segment; whole segments in between are summed by the Ground, with both bounds
 * included. Moving to another segment goes through PutOnSegment, which keeps the segment, distance
 * and fraction in step.
 */
#include "roads/ground/track_info.h"

#include <limits>

#include "foundation/inhouse/quarn_log.h"
#include "roads/ground/ground.h"

namespace tamber {

using namespace engine;

namespace {

void SetDistance(TrackInfo& cursor, float along) {
  const float length = cursor.direct.Length();
  cursor.deltaDistance = along;
  // A segment without length gives 0 rather than a division by zero.
  cursor.percent = length > 0 ? along / length : 0;
}

void PutOnSegment(TrackInfo& cursor, int segment, float along) {
  Ground& ground = *cursor.ground;
  ground.SetTrackInfo(segment, ground.trackNode.at(segment)->Position(), cursor, false);
  // Must follow SetTrackInfo, as it reads the `direct` of the new segment.
  SetDistance(cursor, along);
}

std::string NameOf(Ref<Ground> ground) { return ground ? ground->Object().name : ""; }

}  // namespace

Vector3 TrackInfo::GetCurrentTrackPosition() const { return start + direct.Normalized() * deltaDistance; }

Quaternion TrackInfo::GetCurrentTrackRotation() const {
  return Quaternion::LookRotation(Lerp(direct, nextDirect, percent));
}

float TrackInfo::GetDistanceFromStart() const { return ground->LengthOfSegments(0, id - 1) + deltaDistance; }

float TrackInfo::GetDistanceToEnd() const {
  return ground->LengthOfSegments(id + 1, ground->SegmentCount() - 1) + direct.Length() - deltaDistance;
}

TrackInfo& TrackInfo::MoveToStart() {
  PutOnSegment(*this, 0, 0);
  return *this;
}

TrackInfo& TrackInfo::MoveToEnd() {
  const int last = ground->SegmentCount() - 1;
  PutOnSegment(*this, last, ground->LengthOfSegments(last, last));
  // Set outright, because a last segment without length would leave it at 0.
  percent = 1;
  return *this;
}

float TrackInfo::operator-(const TrackInfo& other) const {
  if (ground && other.ground) {
    if (ground == other.ground) {
      // Swapped so that the range of segments runs upwards. With segments of 10, segment 2 at 3
      // minus segment 0 at 4 is 20 + 3 - 4 = 19.
      if (id < other.id) return -(other - *this);
      return ground->LengthOfSegments(other.id, id - 1) + deltaDistance - other.deltaDistance;
    }
    if (ground->preGround == other.ground) return other.GetDistanceToEnd() + GetDistanceFromStart();
    if (ground->nextGround == other.ground) return -(GetDistanceToEnd() + other.GetDistanceFromStart());
  }
  QuarnLog::Error("错误: t1(" + NameOf(ground) + ")和t2(" + NameOf(other.ground) + ")道路不相连");
  return std::numeric_limits<float>::quiet_NaN();
}

TrackInfo TrackInfo::operator-(float distance) const {
  TrackInfo moved = *this;
  if (distance == 0) return moved;
  const bool back = distance > 0;
  // What remains beyond the edge of this segment. With segments of 10, from segment 1 at 4, going
  // back 7 leaves 3 and lands on segment 0 at 10 - 3 = 7; going forward 9 leaves 3 and lands on
  // segment 2 at 3.
  float left = std::abs(distance) - (back ? deltaDistance : direct.Length() - deltaDistance);
  if (back ? left <= 0 : left < 0) {
    SetDistance(moved, deltaDistance - distance);
    return moved;
  }
  const int step = back ? -1 : 1;
  for (int segment = id + step; segment >= 0 && segment < ground->SegmentCount(); segment += step) {
    const float length = ground->LengthOfSegments(segment, segment);
    if (left <= length) {
      PutOnSegment(moved, segment, back ? length - left : left);
      return moved;
    }
    left -= length;
  }
  // The other fields still describe the old place. The rest carries no sign, so the caller must
  // know from `distance` which end was passed.
  moved.id = -1;
  moved.deltaDistance = left;
  return moved;
}

}  // namespace tamber
