/*
 * Turns one road piece into plain lists of starts, ends, paths, obstacles and builds, all in the
 * piece's own space. Read looks for a road system segment first and for an older scene template
 * second, and each kind has its own reader. A segment gives one start, end and path for each track
 * that is whole, while a template gives a single start and a path for each end marker. Ends and
 * paths are added together, so the same index fits both.
 */
#include "tools/authoring/preload_piece.h"

#include <fmt/core.h>

#include "engine/animation/spline_follower.h"
#include "engine/scene/scene.h"
#include "leveldata/records/obstacle_records.h"
#include "obstacles/creatures/roamer.h"
#include "obstacles/obstacle_group.h"
#include "roads/chain/map_node.h"
#include "roads/loading/asset_manager.h"
#include "roads/scenery/build_group.h"
#include "roads/triggers/spline_triggers.h"
#include "track/segment.h"
#include "track/track_layout.h"

namespace tamber {

namespace {

using engine::LogError;
using engine::Ref;
using engine::SceneObject;
// Objects that are switched off in the template count as well.
constexpr auto kEverywhere = engine::Search::IncludeInactive;

/// Schemes count from 1, and 0 asks for none.
template <class Schemes>
bool HasScheme(const Schemes& schemes, int id, const std::string& complaint) {
  // With 3 schemes, id 3 reads schemes[2] and id 4 is logged. An id of 0 or below, or an empty
  // slot, is refused without a message.
  if (id > std::ssize(schemes)) LogError(complaint + std::to_string(id));
  return id >= 1 && id <= std::ssize(schemes) && schemes[id - 1];
}

template <class Placements>
void AddObstacles(PreloadPiece& piece, const Placements& placements) {
  for (const auto& placed : placements)
    piece.obstacles.push_back({placed.obstacleID, placed.localPosition, placed.localRotation});
}

template <class Placements>
void AddBuilds(PreloadPiece& piece, const Placements& placements, bool isStatic) {
  for (const auto& placed : placements) {
    if (isStatic) {
      // A static build is kept as a name, since it is held for as long as the piece is in use and
      // its distance from the runner plays no part.
      piece.staticBuilds.push_back(placed.buildName);
    } else {
      piece.builds.push_back(
          {placed.buildName, placed.localPosition, Quaternion::Euler(placed.localRotation)});
    }
  }
}

void AddTrack(PreloadPiece& piece, const LaidTrack& track) {
  // A track that is skipped adds to none of the three lists, which keeps them in step. An index is
  // therefore not a track number: if track 0 is not whole, track 1 takes index 0.
  if (!track.whole || track.chunks.empty()) return;
  std::vector<TrackWaypoint> waypoints;
  for (const auto& [chunk, pose] : track.chunks) {
    // Waypoints are stored relative to their chunk, and the chunk's pose brings them into the
    // space of the piece.
    for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints)
      waypoints.push_back(waypoint.Transformed(pose.position, pose.rotation));
  }
  piece.starts.push_back({waypoints.front().position, waypoints.front().rotation.Normalized()});
  piece.ends.push_back({waypoints.back().position, waypoints.back().rotation.Normalized()});
  std::ranges::transform(waypoints, std::back_inserter(piece.paths.emplace_back()), &TrackWaypoint::position);
}

PreloadPiece ReadGround(SegmentSequence& segment, const MapConfig& config, const std::string& name) {
  PreloadPiece piece;
  for (int track = 0; track < segment.GetTrackCount(); ++track) AddTrack(piece, LayTrack(segment, track));
  if (HasScheme(segment.obstacles, config.obstacleID, name + "不存在障碍方案")) {
    AddObstacles(piece, segment.obstacles[config.obstacleID - 1]->obstacleInfoList);
  }
  if (HasScheme(segment.builds, config.decorationID, name + "不存在装饰方案")) {
    const BuildGroupData& scheme = *segment.builds[config.decorationID - 1];
    // Here one setting decides for all builds of the segment; in older pieces each build config
    // has its own.
    const bool isStatic = segment.buildLoadType == BuildLoadType::仅允许静态加载;
    AddBuilds(piece, scheme.buildList, isStatic);
    AddBuilds(piece, scheme.buildPathSelect, isStatic);
  }
  return piece;
}

SegmentPointInfo PointIn(const SceneObject& root, const SceneObject& marker) {
  // Taking the root's rotation off leaves the marker's turn relative to the piece: a root at yaw
  // 90 with a marker at yaw 120 gives 30.
  return {root.PointToLocal(marker.Position()), root.Rotation().Inverse() * marker.Rotation()};
}

std::vector<Vector3> SplinePoints(const SceneObject& root, int path) {
  const auto splines = root.FindAllInChildren<StartSpline>(kEverywhere);
  std::vector<Vector3> points;
  for (const Ref<StartSpline>& start : splines) {
    // `path` counts from 0 and pathID from 1. A piece with a single spline uses it whatever its
    // pathID says.
    if (!start->splineCtrl || (splines.size() > 1 && start->pathID != path + 1)) continue;
    const engine::SplineFollower& line = *start->splineCtrl;
    for (const Vector3 point : line.points)
      points.push_back(root.PointToLocal(line.Object().PointToWorld(point)));
    // Points stored on the line win. Without them the positions of the child nodes serve, below
    // line.root if that is set and otherwise below the line's own object.
    if (!points.empty()) break;
    for (const SceneObject* node : (line.root ? *line.root : line.Object()).ChildList())
      points.push_back(root.PointToLocal(node->Position()));
    break;
  }
  return points;
}

// Without a "Start" the piece gets no paths at all, and "End2" counts only when "End" is there.
void AddOlderPaths(PreloadPiece& piece, const SceneObject& root) {
  const Ref<SceneObject> start = root.FindChild("Start");
  if (!start) return;
  piece.starts.push_back(PointIn(root, *start));
  for (const char* name : {"End", "End2"}) {
    const Ref<SceneObject> end = root.FindChild(name);
    if (!end) break;
    // The number of ends so far is the index of this path, so it must be read before the new end
    // is added below: 0 for "End", 1 for "End2".
    std::vector<Vector3> path = SplinePoints(root, std::ssize(piece.ends));
    path.insert(path.begin(), piece.starts[0].localPosition);
    path.push_back(piece.ends.emplace_back(PointIn(root, *end)).localPosition);
    piece.paths.push_back(std::move(path));
  }
}

template <class Creature>
void AddCreatureModels(PreloadPiece& piece, const SceneObject& root) {
  // One entry for each creature, so three with the same model ask for three copies.
  for (const Ref<Creature>& creature : root.FindAllInChildren<Creature>(kEverywhere)) {
    if (!creature->modelNameInSpawnManager.empty())
      piece.staticBuilds.push_back(creature->modelNameInSpawnManager);
  }
}

PreloadPiece ReadOlder(const SceneObject& root, const MapConfig& config, const std::string& name) {
  PreloadPiece piece;
  AddOlderPaths(piece, root);
  if (const Ref<BuildGroup> scenery = root.Find<BuildGroup>()) {
    for (int i = 0; i < std::ssize(scenery->buildCfgs); ++i)
      AddBuilds(piece, scenery->GetBuildInfoData(i), scenery->buildCfgs[i].isStatic);
  }
  AddCreatureModels<WithPooledModel<Roamer>>(piece, root);
  AddCreatureModels<WithPooledModel<ItemControl>>(piece, root);

  const Ref<MapNode> node = root.Find<MapNode>();
  if (node && HasScheme(node->obstacleGroup, config.obstacleID, name + "不存在障碍方案")) {
    AddObstacles(piece, node->obstacleGroup[config.obstacleID - 1]->obstacleInfoList);
    // A scheme that exists but holds no obstacles is logged too, and the piece is still returned.
    if (piece.obstacles.empty()) LogError(fmt::format("{}障碍方案{}为空", name, config.obstacleID));
  }
  return piece;
}

}  // namespace

std::optional<PreloadPiece> PreloadPiece::Read(const MapConfig& config) {
  // Scene 3 and map 12 give "Road_3_12", and for an older piece the template "scene3/Road_3_12".
  const std::string name = fmt::format("Road_{}_{}", config.sceneID, config.mapID);
  if (const std::shared_ptr<Segment> segment = AssetManager::LoadRoadSystemSegment(name)) {
    if (auto* sequence = dynamic_cast<SegmentSequence*>(segment.get()))
      return ReadGround(*sequence, config, name);
    // A segment of another type ends the search; the older template is not tried in its place.
    LogError(name + "类型与SegmentSequence类型不匹配");
  } else if (const Ref<SceneObject> root =
                 engine::FindTemplate(fmt::format("scene{}/{}", config.sceneID, name))) {
    return ReadOlder(*root, config, name);
  } else {
    LogError(name + "不存在");
  }
  return std::nullopt;
}

}  // namespace tamber
