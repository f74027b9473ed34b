// What editing a track needs beyond the general authoring tree: chunks that stay joined, and drawing aids.

#include "engine/io/text.h"
#include "leveldata/authoring/proxy_behaviors.h"
#include "leveldata/records/obstacle_records.h"
#include "tools/authoring/drawing_aids.h"
#include "track/segment.h"
#include "track/track_chunk.h"

namespace tamber {
namespace {

using engine::Ref;
using engine::SceneObject;
using Array = DataSerializableArrayBehavior;
using Proxies = std::vector<Ref<DataSerializableProxyBehavior>>;

/// A proxy's place in the array that its parent stands for.
struct Place {
  // Gives nothing when the object has no parent, when the parent stands for no array, or when the
  // object's proxy is not among the array's sorted proxies. The index counts in that sorted order.
  static std::optional<Place> Of(const SceneObject& object) {
    const Ref<Array> array = object.Parent() ? object.Parent()->Find<Array>() : nullptr;
    if (!array) return std::nullopt;
    const Proxies all = array->GetSortedProxies();
    const auto found = std::ranges::find(all, object.Find<DataSerializableProxyBehavior>());
    return found == all.end() ? std::nullopt
                              : std::optional(Place{all, static_cast<int>(found - all.begin())});
  }

  // A sole element is first and last at once, so AllowedRotation has to settle which rule goes
  // first.
  bool IsFirst() const { return index == 0; }
  bool IsLast() const { return index + 1 == std::ssize(siblings); }

  Proxies siblings;
  int index;
};

/// Keeps a track's chunks joined without a kink: each starts level at its own origin with the banking that
/// the one before ended on, none ends pitched, and the track ends level.
class CustomDataSerializableWaypointBehavior : public CustomDataSerializableBehavior {
 public:
  // Hands back the record it was given when nothing needs correcting. Otherwise it returns a
  // corrected copy and leaves the given record as it was. `dirty` is set but not cleared here, so
  // a change that the caller has already noted survives.
  RecordPointer Update(DataSerializableBehavior& behavior, RecordPointer record, bool& dirty) override {
    const auto chunk = behavior.FindParentWithDataOfType<TrackChunk>();
    // Waypoints outside a chunk of a SegmentSequence are left alone, and so are those whose place
    // in the track or the chunk cannot be told.
    if (!chunk || !behavior.FindParentWithDataOfType<SegmentSequence>()) return record;
    const std::optional<Place> inTrack = Place::Of(chunk->Object());
    const std::optional<Place> inChunk = Place::Of(behavior.Object());
    if (!inTrack || !inChunk) return record;

    SceneObject& object = behavior.Object();
    const Vector3 position = inChunk->IsFirst() ? Vector3::kZero : object.LocalPosition();
    const Quaternion rotation = AllowedRotation(object.LocalRotation(), *inTrack, *inChunk);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.999999 lets about 0.16 degrees
    // pass. Without that slack, rounding on the way through Euler angles could count as a change
    // at each update.
    if (position == object.LocalPosition() && std::abs(Dot(rotation, object.LocalRotation())) > kSameRotation)
      return record;

    const auto corrected = std::make_shared<TrackWaypoint>(static_cast<const TrackWaypoint&>(*record));
    // Object and record get the same values in one step, so that the next update finds them in
    // agreement.
    object.SetLocalPosition(corrected->position = position);
    object.SetLocalRotation(corrected->rotation = rotation);
    dirty = true;
    return corrected;
  }

  void DrawAids(DataSerializableBehavior& behavior, IDataSerializable& record) override {
    // The record holds half the width and the aid wants all of it: a halfWidth of 10 draws a bar
    // of 20.
    DrawDirectionAid(behavior.Object(), 2 * static_cast<const TrackWaypoint&>(record).halfWidth);
  }
  void DrawSelectedAids(DataSerializableBehavior& behavior, IDataSerializable& record) override {
    DrawAids(behavior, record);
  }
  bool UsePosePosition() const override { return true; }
  bool UsePoseRotation() const override { return true; }

 private:
  static constexpr float kSameRotation = 0.999999f;

  // The rule for a chunk's first waypoint goes before the one for its last. With the chunk before
  // ending on Euler angles (0, 30, 12), the first waypoint here becomes (0, 0, 12). A last
  // waypoint wanted at (5, 30, 12) becomes (0, 30, 12), or (0, 30, 0) in the track's last chunk.
  // Those in between keep what was wanted.
  static Quaternion AllowedRotation(const Quaternion& wanted, const Place& inTrack, const Place& inChunk) {
    if (inChunk.IsFirst()) {
      if (inTrack.IsFirst()) return Quaternion::kIdentity;
      const Ref<Array> before = inTrack.siblings[inTrack.index - 1]->GetArrayBehavior("waypoints");
      const Proxies waypoints = before ? before->GetSortedProxies() : Proxies();
      // With fewer than two waypoints in the chunk before, no banking is taken over, and the
      // waypoint falls through to the rules below.
      if (waypoints.size() >= 2) return Quaternion::Euler(0, 0, waypoints.back()->Object().LocalEuler().z);
    }
    if (!inChunk.IsLast()) return wanted;
    const Vector3 angles = wanted.EulerAngles();
    return Quaternion::Euler(0, angles.y, inTrack.IsLast() ? 0 : angles.z);
  }
};

/// Holds a chunk's object where the chunks before it put the chunk.
class CustomDataSerializableTrackChunkBehavior : public CustomDataSerializableBehavior {
 public:
  void Init(DataSerializableBehavior& behavior, IDataSerializable&) override { PutInPlace(behavior); }
  RecordPointer Update(DataSerializableBehavior& behavior, RecordPointer record, bool& dirty) override {
    // The pose is corrected on the object alone, so the record goes back unchanged. `|=` keeps a
    // flag that was already set.
    dirty |= PutInPlace(behavior);
    return record;
  }
  bool UsePosePosition() const override { return true; }
  bool UsePoseRotation() const override { return true; }

 private:
  // Finds the segment's own chunk for this object. The track number is read from the start of the
  // parent's name, up to the first '-', and the chunk from the object's place among its siblings.
  // Null when either leads nowhere.
  static std::shared_ptr<TrackChunk> GeneratedInstance(DataSerializableBehavior& behavior) {
    const SceneObject& object = behavior.Object();
    const auto segment = DataSerializableBehavior::FindParentDataWithDataOfType<SegmentSequence>(object);
    const std::optional<Place> place = Place::Of(object);
    if (!segment || !place || !behavior.GetArrayBehavior("waypoints")) return nullptr;

    const int track = engine::ParseInt(engine::Split(object.Parent()->name, '-')[0]).value_or(-1);
    // This has to come before the next line, which uses the index on the track's chunks: objects
    // may outnumber the chunks that the segment holds.
    if (place->index >= segment->GetMaxChunkNumber(track)) return nullptr;
    const int number = segment->GetFirstTrackChunkNumber(segment->chunks[track][place->index].get(), track);
    return number < 0 ? nullptr : segment->GetTrackChunkByNumber(number, track);
  }

  /// True when the object had strayed.
  static bool PutInPlace(DataSerializableBehavior& behavior) {
    const std::shared_ptr<TrackChunk> instance = GeneratedInstance(behavior);
    SceneObject& object = behavior.Object();
    // Without a generated chunk there is nothing to compare with, so the object stays where it is
    // and counts as not strayed.
    if (!instance ||
        (object.LocalPosition() == instance->position && object.LocalRotation() == instance->rotation))
      return false;
    object.SetLocalPosition(instance->position);
    object.SetLocalRotation(instance->rotation);
    return true;
  }
};

// Marks the start position with a blue sphere at the object's origin. The centre is given in local
// space, and the world matrix carries it to the object.
class CustomDataSerializableTrackChunkStartPositionBehavior : public CustomDataSerializableBehavior {
 public:
  void DrawAids(DataSerializableBehavior& behavior, IDataSerializable&) override {
    engine::DrawAidSphere({}, 1.5f, engine::Color::kBlue, behavior.Object().WorldMatrix());
  }
  void DrawSelectedAids(DataSerializableBehavior& behavior, IDataSerializable& record) override {
    DrawAids(behavior, record);
  }
  bool UsePosePosition() const override { return true; }
};

/// A scheme's own editor component does all that it needs.
class CustomDataSerializableObstacleGroupBehavior : public CustomDataSerializableBehavior {};

using Factory = CustomDataSerializableBehaviorFactory;
// The constant exists for its initialiser, which registers the behaviours during static
// initialisation. The chain stops at the first false, so a registration that fails would keep
// those after it from running.
[[maybe_unused]] const bool kRegistered =
    Factory::Register<TrackWaypoint, CustomDataSerializableWaypointBehavior>() &&
    Factory::Register<TrackChunk, CustomDataSerializableTrackChunkBehavior>() &&
    Factory::Register<TrackChunkStartPosition, CustomDataSerializableTrackChunkStartPositionBehavior>() &&
    Factory::Register<ObstacleGroupData, CustomDataSerializableObstacleGroupBehavior>();

}  // namespace
}  // namespace tamber
