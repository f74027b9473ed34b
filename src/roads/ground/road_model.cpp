/*
 * Turns a segment into a finished ground piece: meshes for each chunk, nodes along each path, a
 * Ground that refers to them, and inactive scheme objects. RoadModelGenerator finds the authoring
 * object and makes the "model" child; RoadModelConfig then builds each track under it, collecting
 * a BuiltTrack for each. The Ground is filled in only after every track has succeeded, so a
 * refused segment adds none to the root. DeleteRoadMode takes the result apart by the same object
 * names and lists.
 */
#include "roads/ground/road_model.h"

#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/obstacle_group.h"
#include "obstacles/obstacles.h"
#include "player/camera/camera_follow.h"
#include "roads/ground/ground.h"
#include "roads/scenery/build_group_new.h"
#include "track/generators/track_mesh_generator.h"
#include "track/spline.h"
#include "track/track_chunk_behavior.h"
#include "track/track_layout.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(RoadModelGenerator)

namespace RoadModelConfig {
namespace {

/// What building one track's meshes leaves for its path.
struct BuiltTrack {
  // One list for the whole track. Positions stay relative to their chunk, whose pose is stored in
  // each waypoint.
  std::vector<TrackWaypoint> waypoints;
  std::vector<TrackChunkInfo> chunks;
  std::vector<SplineSection> splineSections;
  int keepRoadID = 0;
};

Ref<SceneObject> CreateModelObject(std::string name, SceneObject& parent, Vector3 position,
                                   const Quaternion& rotation) {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  return object;
}

void Append(BuiltTrack& track, const TrackChunk& chunk, const ChunkPose& pose) {
  // Each chunk starts on the waypoint that the one before it ended on.
  const bool isFirst = track.chunks.empty();
  // The shared waypoint is stored once. If the first chunk has 5 waypoints, they take indices 0 to
  // 4; a second with 4 starts at index 4 and adds only three, 5 to 7, so its spline section is 4
  // to 7. The shared one keeps the pose of the earlier chunk.
  const int first = isFirst ? 0 : int(track.waypoints.size()) - 1;
  for (size_t i = isFirst ? 0 : 1; i < chunk.interpolatedWaypoints.size(); ++i) {
    TrackWaypoint& waypoint = track.waypoints.emplace_back(chunk.interpolatedWaypoints[i]);
    waypoint.modelPosition = pose.position;
    waypoint.modelRotation = pose.rotation;
  }
  // The material alone does not make a chunk a pipe: it also needs a mesh generator of the 3D
  // type.
  const bool isPipe = chunk.trackType == TrackMaterialType::钢管 && chunk.trackMeshGenerator &&
                      chunk.trackMeshGenerator->type == TrackMeshGeneratorType::Default3D;
  track.chunks.push_back({first, false, isPipe ? TrackChunk::TypeRun::管道 : TrackChunk::TypeRun::默认});
  if (chunk.useSpline) track.splineSections.push_back({first, int(track.waypoints.size()) - 1, 0});
  // Later chunks do not change it, so the first chunk decides for the whole track.
  if (isFirst) track.keepRoadID = chunk.keepRoadID;
}

std::optional<BuiltTrack> CreateChunkFromSegmentGenerator(SegmentSequence& segment, SceneObject& parent,
                                                          int trackId) {
  BuiltTrack track;
  const LaidTrack laid = LayTrack(segment, trackId);
  if (!laid.whole) return std::nullopt;
  for (const auto& [chunk, pose] : laid.chunks) {
    // Comes before the model object is named, as the name uses the number of chunks so far: the
    // first is "model1".
    Append(track, *chunk, pose);

    const Ref<SceneObject> model =
        CreateModelObject(fmt::format("model{}", track.chunks.size()), parent, pose.position, pose.rotation);
    const Ref<TrackChunkBehavior> meshes = model->Add<TrackChunkBehavior>();
    if (!meshes->Init(chunk, *TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType::Default),
                      nullptr, model)) {
      // Objects made so far stay under `parent`; whoever owns the model has to destroy it.
      return std::nullopt;
    }
    if (chunk->trackType == TrackMaterialType::River) {
      // Without a follow camera, as may be the case outside play, the wave is given null.
      meshes->AddGroundWave(CameraFollow::self ? CameraFollow::self->cam : nullptr);
    }
  }
  if (!track.chunks.empty()) return track;
  Refuse("Track has no chunks");
  return std::nullopt;
}

/// A child of the root that stands on a waypoint of the model.
Ref<SceneObject> CreateMarker(std::string name, SceneObject& root, const SceneObject& model, Vector3 position,
                              const TrackWaypoint& waypoint) {
  // The marker is a sibling of the model, not a child, so the model's own offset and angles have
  // to be added here.
  return CreateModelObject(
      std::move(name), root, position + model.LocalPosition(),
      Quaternion::Euler(GetWaypointRotation(waypoint).EulerAngles() + model.LocalEuler()));
}

std::vector<GroundTrackNode> CreateWayPointsObject(const std::vector<BuiltTrack>& tracks, SceneObject& root,
                                                   SceneObject& model) {
  const Ref<SceneObject> holder = SceneObject::Create("WayPoints", model);
  std::vector<GroundTrackNode> paths;
  for (const BuiltTrack& track : tracks) {
    GroundTrackNode& path = paths.emplace_back(GroundTrackNode{{}, track.waypoints});
    const Ref<SceneObject> parent = SceneObject::Create(fmt::format("WayPoints{}", paths.size()), holder);
    for (size_t i = 0; i < path.waypoints.size(); ++i) {
      const TrackWaypoint& waypoint = path.waypoints[i];
      const Vector3 position = GetWaypointPosition(waypoint);
      // Only the first track supplies the joints of the piece. With 5 waypoints it gives Point_A,
      // point_1 to point_3 and Point_B, while a second track of 5 gives point_0 to point_4 under
      // "WayPoints2". Joints hang from the root, the other nodes from the model.
      const bool isJoint = paths.size() == 1 && (i == 0 || i + 1 == path.waypoints.size());
      path.nodes.push_back(isJoint
                               ? CreateMarker(i == 0 ? "Point_A" : "Point_B", root, model, position, waypoint)
                               : CreateModelObject(fmt::format("point_{}", i), *parent, position,
                                                   waypoint.modelRotation * waypoint.rotation));
    }
  }
  return paths;
}

void CreateGround(const SegmentSequence& segment, const std::vector<BuiltTrack>& tracks, SceneObject& root,
                  SceneObject& model) {
  Ground& ground = *root.FindOrAdd<Ground>();
  // Relies on the first track having a chunk and a waypoint.
  ground.start = CreateMarker("start", root, model, segment.chunks[0][0]->startPosition.position,
                              tracks[0].waypoints[0]);
  ground.trackNodes = CreateWayPointsObject(tracks, root, model);
  // The piece begins with a path of two nodes, the ends of the first track, whatever lies between
  // them.
  ground.trackNode = {ground.trackNodes[0].nodes.front(), ground.trackNodes[0].nodes.back()};
  ground.buildLoadType = segment.buildLoadType;
  ground.isDefaultChanged = segment.defaultPathIDChanged;
  ground.keepRoadID = segment.keepPathID;
  ground.pipeType = segment.pipeType;
  for (const BuiltTrack& track : tracks) {
    // Appended, one entry per track, so the Ground must come in with these lists empty.
    // DeleteRoadMode removes the whole component, which gives a rebuild a new one.
    ground.trackChunks.push_back(track.chunks);
    ground.keepRoadIDs.push_back(track.keepRoadID);
    if (track.splineSections.empty()) continue;
    // The key is the size after the append above, so it counts from 1: the first track is 1.
    // Tracks without spline chunks have no key.
    ground.splineSegmentInfo[int(ground.trackChunks.size())] = track.splineSections;
    root.FindOrAdd<Spline>();
  }
  CreateObstacles(segment, root);
}

}  // namespace

bool CreateChunkFromSegmentGenerators(Segment& segment, SceneObject& root, SceneObject& model) {
  auto* sequence = dynamic_cast<SegmentSequence*>(&segment);
  if (!sequence || sequence->GetTrackCount() == 0) return Refuse("Segment has no tracks");
  std::vector<BuiltTrack> tracks;
  for (int trackId = 0; trackId < sequence->GetTrackCount(); ++trackId) {
    const Ref<SceneObject> parent = SceneObject::Create(fmt::format("track{}", trackId + 1), model);
    std::optional<BuiltTrack> track = CreateChunkFromSegmentGenerator(*sequence, *parent, trackId);
    // Leaves before CreateGround, so the root has no Ground that points into an unfinished model.
    if (!track) return false;
    tracks.push_back(std::move(*track));
  }
  CreateGround(*sequence, tracks, root, model);
  return true;
}

void CreateObstacles(const Segment& segment, SceneObject& root) {
  std::vector<Ref<SceneObject>> obstacleSchemes, buildSchemes;
  const auto addScheme = [&root](std::vector<Ref<SceneObject>>& schemes,
                                 std::string_view kind) -> SceneObject& {
    // The name is formed before the list grows, hence the + 1: the first scheme of each kind is
    // number 1.
    return *schemes.emplace_back(SceneObject::Create(fmt::format("{}{}", kind, schemes.size() + 1), root));
  };
  for (const std::shared_ptr<ObstacleGroupData>& data : segment.GetObstacles()) {
    SceneObject& scheme = addScheme(obstacleSchemes, "障碍方案");
    scheme.Add<ObstacleGroup>()->CreateObstacleGroup(data.get(), true);
    scheme.SetActive(false);
  }
  for (const std::shared_ptr<BuildGroupData>& data : segment.GetBuilds()) {
    SceneObject& scheme = addScheme(buildSchemes, "装饰方案");
    // A null entry still gets an empty scheme, so indices in `build` match those of GetBuilds().
    scheme.Add<BuildGroupNew>()->CreateBuildGroup(data ? *data : BuildGroupData());
    scheme.SetActive(false);
  }
  if (obstacleSchemes.empty() && buildSchemes.empty()) return;
  Obstacles& holder = *root.FindOrAdd<Obstacles>();
  // DeleteRoadMode finds the schemes through these lists, not by name.
  holder.obstacle = obstacleSchemes;
  holder.build = buildSchemes;
}

Vector3 GetWaypointPosition(const TrackWaypoint& waypoint) {
  // Rotates first, then shifts. A waypoint at (0, 0, 2) in a chunk turned 90 degrees about Y and
  // placed at (10, 0, 0) comes out at (12, 0, 0).
  return waypoint.modelRotation * waypoint.position + waypoint.modelPosition;
}

Quaternion GetWaypointRotation(const TrackWaypoint& waypoint) {
  return waypoint.rotation * waypoint.modelRotation;
}

}  // namespace RoadModelConfig

void RoadModelGenerator::Describe(Fields<RoadModelGenerator>& fields) {
  fields.Add("isCreated", &RoadModelGenerator::isCreated);
  fields.Add("behavior", &RoadModelGenerator::behavior);
}

void RoadModelGenerator::CreateRoadModel() {
  // Set before the checks below, so a call that finds no segment counts as the first call too.
  if (std::exchange(isCreated, true)) return;
  const Ref<SegmentSource> authoring = Object().FindInChildren<SegmentSource>();
  const std::shared_ptr<Segment> segment = authoring ? authoring->GetSegment() : nullptr;
  if (!segment) return;
  // SegmentSource is a plain interface with no Object(), so the way to its scene object is through
  // Component.
  behavior = authoring.As<Component>()->Object();
  if (const Ref<SceneObject> old = Object().FindChild("model")) old->DestroyNow();
  const Ref<SceneObject> model = SceneObject::Create("model", Object());
  // The model takes the place of the authoring object. This must precede the build, because
  // CreateMarker reads the model's local position and angles.
  model->SetLocalPosition(behavior->LocalPosition());
  model->SetLocalRotation(behavior->LocalRotation());
  model->SetLocalScale(behavior->LocalScale());
  if (!RoadModelConfig::CreateChunkFromSegmentGenerators(*segment, Object(), *model)) {
    model->DestroyNow();
  }
  // In play the authoring object is no longer needed. Outside play it is only hidden, since
  // DeleteRoadMode has to show it again; this happens even if the build was refused.
  if (Env().playing) {
    behavior->DestroyNow();
  } else {
    behavior->SetActive(false);
  }
}

void RoadModelGenerator::DeleteRoadMode() {
  if (Env().playing || !behavior) return;
  isCreated = false;
  if (const Ref<Obstacles> holder = Object().Find<Obstacles>()) {
    // The braces copy both lists, so the loop does not depend on the holder's own. The schemes
    // must go before the holder, which is the only way to reach them here.
    for (const auto& schemes : {holder->obstacle, holder->build}) {
      for (const Ref<SceneObject>& scheme : schemes) {
        if (scheme) scheme->DestroyNow();
      }
    }
    holder->RemoveNow();
  }
  // Names given in CreateGround, CreateWayPointsObject and CreateRoadModel. The remaining nodes
  // and the meshes hang below "model" and go with it.
  for (const char* name : {"start", "Point_A", "Point_B", "model"}) {
    if (const Ref<SceneObject> part = Object().FindChild(name)) part->DestroyNow();
  }
  if (const Ref<Ground> ground = Object().Find<Ground>()) ground->RemoveNow();
  if (const Ref<Spline> spline = Object().Find<Spline>()) spline->RemoveNow();
  behavior->SetActive(true);
}

}  // namespace tamber
