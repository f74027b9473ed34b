/*
 * Turns authored road pieces into serialized level data, with one job for a piece. A job merges
 * the preset files, reads the piece, lays its tracks and then puts the records of its obstacles
 * and builds beside them. The tracks come first because a record's pose is looked up on a finished
 * track. A record is made from its map with the placement keys held back; those keys then say how
 * many copies there are and where they stand. Problems are reported through the document node that
 * they concern.
 */
#include "bake/segments/segments.h"

#include <fmt/core.h>

#include <mutex>

#include "bake/files.h"
#include "bake/segments/track_plan.h"
#include "leveldata/record_fields.h"
#include "leveldata/records/build_records.h"

namespace tamber::bake {
namespace {

// `lane` is multiplied by this and counts from the centre line, so lane 1 with `side` 2 lies 17
// across.
constexpr float kLaneWidth = 15;

// Read by SpotsOf, RowLength, PoseAt, Place and LayCoins, so Make has to leave them alone. A key
// that those methods newly read belongs here too.
constexpr std::string_view kPlaceKeys[] = {"at",     "track",   "lane",    "side",   "up",  "y",    "turn",
                                           "scale",  "upright", "every",   "repeat", "to",  "vary", "whole",
                                           "mirror", "coins",   "spacing", "toLane", "arc", "of"};

/// From -1 to 1, and without a visible pattern over consecutive copies. Each `strand` gives another series.
float Scatter(int copy, int strand) {
  // `strand` is an index into this array, so it must be 0 or 1. Place takes 0 for the turn and 1
  // for the size.
  constexpr float kSteps[] = {0.618034f, 0.414214f};
  // With strand 0, copy 0 gives 2 * 0.618 - 1 = 0.236 and copy 1 gives 2 * 0.236 - 1 = -0.528.
  // Counting from copy + 1 keeps the first copy off the extreme of -1. The copy's number alone
  // decides the result, so a new bake repeats the layout.
  return 2 * std::fmod((copy + 1) * kSteps[strand], 1.f) - 1;
}

/// Puts the records of a scheme beside the piece's tracks.
class SchemeReader {
 public:
  // Keeps references to both, so they must outlive it, and `tracks` must have stopped growing
  // because spots point into it.
  SchemeReader(const RecordReader& reader, const std::vector<TrackPlan>& tracks)
      : reader(reader), tracks(tracks) {}

  template <class Scheme>
  std::vector<std::shared_ptr<Scheme>> ReadAll(const Document* list) const {
    std::vector<std::shared_ptr<Scheme>> schemes;
    // A missing list gives an empty vector and no error.
    for (const Document& item : list ? Each(*list) : std::span<const Document>()) {
      Read(*schemes.emplace_back(std::make_shared<Scheme>()), reader.Expand(item));
    }
    return schemes;
  }

 private:
  /// One copy of an authored entry.
  struct Spot {
    // Null in the lone spot of an entry without `at`. Read then skips Place, and the record keeps
    // the pose that Make gave it.
    const TrackPlan* track;
    float distance;
    // Need not be whole: LayCoins eases it from one lane to another.
    float lane;
    /// -1 for the mirrored copy.
    float hand;
    /// Its place among the entry's copies.
    int copy = 0;
  };

  void Read(IDataSerializable& scheme, const Document& node) const {
    for (const Document& list : node.Items()) {
      // `use` names presets for Expand, so it must not be looked up as a list of records.
      if (list.Key() == "use") continue;
      const RecordField* field = scheme.FindField(list.Key());
      if (!field) list.Fail("a scheme of this kind has no such list");
      std::vector<RecordPointer> records;
      for (const Document& item : Each(list)) {
        // The list's own key serves as the base preset, so what is common to the entries of one
        // list can stand in a preset of that name.
        const Document entry = reader.Expand(item, list.Key());
        for (const Spot& spot : SpotsOf(entry)) {
          // Made anew for each spot, because Place changes the record.
          records.push_back(reader.Make(entry, *field->attribute.factory, kPlaceKeys));
          if (spot.track) Place(*records.back(), entry, spot);
        }
      }
      field->setRecords(field->In(scheme), {records});
    }
  }

  /// An entry without `at` is one record that gives its own pose.
  std::vector<Spot> SpotsOf(const Document& entry) const {
    if (!entry.Find("at")) return {Spot{}};
    const int number = entry.Int("track", 1);
    // Authors count tracks from 1: `track: 2` reads tracks[1].
    if (number < 1 || number > std::ssize(tracks)) entry["track"].Fail("the piece has no such track");
    const std::vector<float> lanes =
        entry.Find("lane") ? engine::ReadValue<std::vector<float>>(entry["lane"]) : std::vector{0.f};
    const TrackPlan& track = tracks[number - 1];
    std::vector<Spot> spots;
    for (const Document& at : Each(entry["at"])) {
      // The length is worked out again for each start, so a row that runs to the end of its track
      // has fewer copies if it starts further along.
      for (int step = 0; step < RowLength(entry, at.Float(), track); ++step) {
        // The first copy does not read `every`, which an entry with a single copy may lack.
        const float distance = at.Float() + (step == 0 ? 0 : step * entry["every"].Float());
        for (const float lane : lanes) {
          // Copies are numbered through all starts, steps, lanes and mirror images: two starts
          // with two mirrored lanes give 0 to 7. Scatter and the choice from `of` rest on these
          // numbers, so another loop order would change the look of baked pieces.
          spots.push_back({&track, distance, lane, 1, int(spots.size())});
          if (entry.Bool("mirror", false)) spots.push_back({&track, distance, lane, -1, int(spots.size())});
        }
      }
    }
    return spots;
  }

  /// Without `repeat`, a row with `every` goes on until `to` or the end of its track.
  static int RowLength(const Document& entry, float from, const TrackPlan& track) {
    if (entry.Find("repeat") || !entry.Find("every")) return entry.Int("repeat", 1);
    // Written as a negation so that NaN is refused as well.
    if (!(entry["every"].Float() >= 1)) entry["every"].Fail("must be at least 1");
    // From 10 to 100 with `every` 30 gives 1 + 3 = 4 copies, at 10, 40, 70 and 100. If `to` lies
    // before the start, the result is 0 or less and the loop in SpotsOf makes no copy.
    return 1 + engine::FloorToInt((entry.Float("to", track.Length()) - from) / entry["every"].Float());
  }

  /// On the road's surface, or in its plane beyond the edges.
  static ChunkPose PoseAt(const Document& entry, const Spot& spot, float lift = 0) {
    // The slack of half a unit lets the end of a track 199.6 long be written as 200. Coins pass
    // through here too, so a line of them that runs off the track is refused.
    if (spot.distance < 0 || spot.distance > spot.track->Length() + 0.5f) {
      entry["at"].Fail(
          fmt::format("{:.0f} is off the track, which is {:.0f} long", spot.distance, spot.track->Length()));
    }
    const TrackWaypoint frame = spot.track->At(spot.distance);
    // The hand applies to the sum, so lane and side change sides together: 17 becomes -17.
    const float across = (spot.lane * kLaneWidth + entry.Float("side", 0)) * spot.hand;
    const Vector3 foot = std::abs(across) <= frame.halfWidth ? frame.GetTrackPosition(across)
                                                             : frame.position + frame.tangent() * across;
    // Upright keeps the heading but drops the road's pitch and bank.
    const Quaternion stance =
        entry.Bool("upright", false) ? Quaternion::LookRotation(frame.forward().WithY(0)) : frame.rotation;
    // `up` and the lift follow the stance's own up axis, so on a banked road they lean with it
    // unless the entry is upright. A mirrored copy turns the other way.
    return {foot + stance * Vector3::kUp * (entry.Float("up", 0) + lift),
            stance * Quaternion::Euler(0, entry.Float("turn", 0) * spot.hand, 0)};
  }

  // Needs a record with the fields localPosition, localRotation and localScale, which it finds by
  // name because the record's class varies. The pose must be stored before LayCoins runs.
  static void Place(IDataSerializable& record, const Document& entry, const Spot& spot) {
    constexpr float kVariedDegrees = 120;
    const float vary = entry.Float("vary", 0);
    ChunkPose pose = PoseAt(entry, spot);
    // With `vary` 0.1, copy 0 turns by 120 * 0.1 * 0.236, about 2.8 degrees, around its own up
    // axis.
    pose.rotation = pose.rotation * Quaternion::Euler(0, kVariedDegrees * vary * Scatter(spot.copy, 0), 0);
    Vector3& scale = *record.FindField("localScale")->As<Vector3>(record);
    // Multiplies the scale that the entry's own fields gave, instead of replacing it.
    scale *= entry.Float("scale", 1) * (1 + vary * Scatter(spot.copy, 1));
    // Stretches one record over the whole track: from z 0 to 300 it is centred at 150 and its z
    // scale grows 300 times. The pose from the road is dropped, turn included, but `at` has still
    // been checked by PoseAt.
    if (entry.Bool("whole", false)) {
      const Vector3 start = spot.track->At(0).position, end = spot.track->At(spot.track->Length()).position;
      pose = {(start + end) / 2, Quaternion::kIdentity};
      scale.z *= end.z - start.z;
    }
    // Comes after `whole`, so a given height wins over both the road's and the centred one.
    pose.position.y = entry.Float("y", pose.position.y);

    *record.FindField("localPosition")->As<Vector3>(record) = pose.position;
    const RecordField& rotation = *record.FindField("localRotation");
    // The field holds Euler angles in some records and a quaternion in others, and the type
    // decides which is written.
    if (Vector3* angles = rotation.As<Vector3>(record)) {
      *angles = pose.rotation.EulerAngles();
    } else {
      *rotation.As<Quaternion>(record) = pose.rotation;
    }
    if (auto* group = dynamic_cast<PickupSpawnGroupData*>(&record)) LayCoins(*group, entry, spot);
    if (auto* build = dynamic_cast<BuildInfoData*>(&record); build && entry.Find("of")) {
      const std::span<const Document> names = Each(entry["of"]);
      if (names.empty()) entry["of"].Fail("names no scenery");
      // The names are dealt out in turn: with three of them, copy 3 gets the first again.
      build->buildName = names[spot.copy % names.size()].Text();
    }
  }

  /// A line that follows the road, and may change lane or arch over a jump.
  static void LayCoins(PickupSpawnGroupData& group, const Document& entry, const Spot& first) {
    const int count = entry.Int("coins", 0);
    for (int i = 0; i < count; ++i) {
      // Runs from 0 at the first coin to 1 at the last: five coins have 0, 0.25, 0.5, 0.75 and 1.
      const float t = engine::InverseLerp(0, count - 1, i);
      Spot spot = first;
      spot.distance += i * entry.Float("spacing", 20);
      spot.lane = engine::SmoothStep(first.lane, entry.Float("toLane", first.lane), t);
      // 4t(1 - t) is 0 at both ends and 1 in the middle, so `arc` is the height at the middle:
      // five coins with `arc` 10 rise by 0, 7.5, 10, 7.5 and 0.
      const Vector3 position = PoseAt(entry, spot, entry.Float("arc", 0) * 4 * t * (1 - t)).position;
      // Coins are stored relative to their group. Taking its rotation off again keeps a turned
      // group from swinging the line off the road.
      group.position.push_back(group.localRotation.Inverse() * (position - group.localPosition));
    }
  }

  const RecordReader& reader;
  const std::vector<TrackPlan>& tracks;
};

Outputs BakeSegment(const std::string& name, const Path& file, const std::vector<Path>& presetFiles) {
  Document presets = Document::Parse("{}", "presets");
  // Starting from an empty map gives ReadSegment a map even when there are no preset files.
  for (const Path& presetFile : presetFiles) presets = presets.Merge(Document::Read(presetFile));
  const Document piece = Document::Read(file);
  const std::shared_ptr<SegmentSequence> segment = ReadSegment(piece, presets);

  // Shared by all jobs, so the serializer works on one piece at a time even if jobs overlap.
  // Reading and laying the piece happen before the lock is taken.
  static std::mutex oneSerializerCall;
  const std::lock_guard lock(oneSerializerCall);
  std::string bytes = DataSerializer::Serialize(*segment, SegmentFactory::Instance());
  // An empty result is the serializer's sign of failure; without this check it would become an
  // empty output.
  if (bytes.empty()) piece.Fail("the piece holds too many different names");
  return {{"Segments/" + name + ".bytes", std::move(bytes)}};
}

}  // namespace

std::shared_ptr<SegmentSequence> ReadSegment(const Document& piece, const Document& presets) {
  constexpr std::string_view kOwnKeys[] = {"chunks", "obstacles", "builds"};
  const RecordReader reader(presets);
  const Document node = reader.Expand(piece, "piece");
  auto segment = std::make_shared<SegmentSequence>();
  // Must come before the tracks are laid, because they read isForceVerticalY from the segment.
  reader.Fill(*segment, node, kOwnKeys);

  const Document& chunks = node["chunks"];
  // `chunks` is either one track or a list of tracks, and its first element decides which. A
  // single track is then treated as a span of one.
  const bool severalTracks = chunks.IsList() && !chunks.Items().empty() && chunks.Items()[0].IsList();
  std::vector<TrackPlan> tracks;
  for (const Document& track : severalTracks ? chunks.Items() : std::span(&chunks, 1)) {
    segment->chunks.push_back(tracks.emplace_back(track, reader, segment->isForceVerticalY).chunks);
  }
  const SchemeReader schemes(reader, tracks);
  segment->obstacles = schemes.ReadAll<ObstacleGroupData>(node.Find("obstacles"));
  segment->builds = schemes.ReadAll<BuildGroupData>(node.Find("builds"));
  return segment;
}

std::vector<Job> PlanSegments(const Path& source) {
  std::vector<Path> pieces, presetFiles;
  for (const Path& file : FilesUnder(source / "segments", ".yaml")) {
    (file.filename().string().starts_with('_') ? presetFiles : pieces).push_back(file);
  }
  std::vector<Job> jobs;
  for (const Path& file : pieces) {
    const std::string name = file.stem();
    // The job runs after this function has returned, so it captures copies. Its inputs are all the
    // preset files and then the piece itself, since a piece may use presets from each of them.
    jobs.push_back({name, presetFiles, [=] { return BakeSegment(name, file, presetFiles); }});
    jobs.back().inputs.push_back(file);
  }
  return jobs;
}

}  // namespace tamber::bake
