/*
 * Turns an interpolated chunk into scene objects. Init looks up the material, makes cross-section
 * points from the waypoints, then builds the surface, shoulders, pipe heads and walls in turn,
 * passing the shoulders' edges on to the sidewall. The surface and both walls take the same path:
 * Prepare switches or creates the child object, a shared builder collects the mesh, and Finish
 * shows it. Children and meshes stay with the component, so the pool can park it and hand it out
 * again for another chunk.
 */
#include "track/track_chunk_behavior.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "track/generators/extra_sidewall_mesh_generator.h"
#include "track/generators/road_shoulder_mesh_generator.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/generators/track_mesh_generator.h"
#include "track/ground_wave.h"
#include "track/track_material.h"
#include "track/waypoint_modifier.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(TrackChunkBehavior)
ENGINE_COMPONENT(TrackChunkBehaviorPool)

namespace {

/// Meshes are built one after another, so all chunks share two builders and the room in their lists.
MeshBuilder& BuilderFor(const TrackChunkBehavior::Part& part) {
  // Only one part can be under construction at a time: Finish has to empty this builder before it
  // is asked for again, or two parts would mix in one mesh.
  static MeshBuilder meshBuilder;
  meshBuilder.ReuseMesh(part.mesh);
  return meshBuilder;
}

MeshBuilder& ColliderBuilderFor(const std::shared_ptr<engine::Mesh>& mesh) {
  // Kept apart from the builder above because the surface fills its visible mesh and its collider
  // mesh in the same GenerateMesh call.
  static MeshBuilder colliderMeshBuilder;
  colliderMeshBuilder.ReuseMesh(mesh);
  return colliderMeshBuilder;
}

Ref<SceneObject> CreateMeshObject(std::string name, SceneObject& parent, bool isGround) {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
  object->Add<engine::MeshRenderer>();
  // Show and PrepareShoulderObjects later tell collidable parts by the presence of this collider,
  // so no separate flag is stored.
  if (isGround) {
    object->layer = engine::Layer::Ground;
    object->Add<engine::MeshCollider>();
  }
  return object;
}

/// Creates the part's object the first time that it is wanted, and switches it after that.
void Prepare(TrackChunkBehavior::Part& part, bool wanted, std::string name, SceneObject& parent,
             bool isGround = false) {
  // A part that was never wanted keeps an empty object reference, which Finish has to allow for.
  // `isGround` and `name` count only on creation; a later call just switches the object.
  if (part.object) {
    part.object->SetActive(wanted);
  } else if (wanted) {
    part.object = CreateMeshObject(std::move(name), parent, isGround);
  }
}

void Show(SceneObject& object, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material) {
  const Ref<engine::MeshRenderer> renderer = object.Find<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetSharedMaterial(material);
  // The visible mesh doubles as the collider mesh here. BuildSurface replaces it afterwards if the
  // generator made a separate one.
  if (const Ref<engine::MeshCollider> collider = object.Find<engine::MeshCollider>()) collider->SetMesh(mesh);
}

/// Shows what the builder holds, which may be nothing.
void Finish(TrackChunkBehavior::Part& part, MeshBuilder& builder,
            const std::shared_ptr<engine::Material>& material) {
  // When nothing was built, the renderer gets a null mesh so that the last chunk's shape does not
  // linger, while `part.mesh` is kept for BuilderFor to reuse. The mesh has to be taken before
  // Clear empties the builder.
  const bool built = !builder.IsEmpty();
  if (built) part.mesh = builder.GetMesh();
  builder.Clear();
  if (part.object) Show(*part.object, built ? part.mesh : nullptr, material);
}

}  // namespace

bool TrackChunkBehavior::Init(std::shared_ptr<TrackChunk> newChunk,
                              const TrackPointGenerator& pointsGenerator, const TrackChunk* lastChunk,
                              Ref<SceneObject> model) {
  // The chunk and material are replaced even when the lookup fails, but the points and children
  // are then still those of the chunk before.
  chunk = std::move(newChunk);
  trackMaterial = TrackMaterialFactory::Require(chunk->trackType);
  if (!trackMaterial) return false;
  // The modifier gets the chunk before the points are made, so that whatever it does to the
  // interpolated waypoints reaches every mesh below.
  if (chunk->waypointModifier) chunk->waypointModifier->Modify(*chunk);
  trackPoints = pointsGenerator.GeneratePoints(chunk->interpolatedWaypoints);

  SceneObject& host = model ? *model : Object();
  BuildSurface(host, lastChunk);
  // The shoulders come before the sidewall because the wall is offset by the edges that they
  // return.
  const ShoulderEdges edges = BuildShoulders(lastChunk);
  BuildPipeHeads(host);
  BuildSidewall(edges, lastChunk);
  BuildExtraSidewall(lastChunk);
  return true;
}

void TrackChunkBehavior::BuildSurface(SceneObject& host, const TrackChunk* lastChunk) {
  Prepare(track, true, "Track", host, true);
  MeshBuilder& builder = BuilderFor(track);
  MeshBuilder& colliderBuilder = ColliderBuilderFor(colliderMesh);
  if (HasGeometry() && chunk->trackMeshGenerator) {
    // Clones share their generators, so the target is set again before each run and does not
    // depend on which chunk used the generator last.
    chunk->trackMeshGenerator->colliderBuilder = &colliderBuilder;
    chunk->trackMeshGenerator->GenerateMesh({builder, trackPoints, *trackMaterial, *chunk}, lastChunk);
    // HasGeometry guarantees at least two points, so front and back exist and are different
    // points.
    builder.SetTrackNormalEndpoints(trackPoints.front().normal, trackPoints.back().normal);
  }
  Finish(track, builder,
         trackMaterial->isOpenRoadMaterial ? trackMaterial->otherMaterial : trackMaterial->material);
  // This has to follow Finish, which has just given the collider the visible mesh. An empty
  // collider builder leaves that choice in place.
  if (!colliderBuilder.IsEmpty()) {
    colliderMesh = colliderBuilder.GetMesh();
    track.object->Find<engine::MeshCollider>()->SetMesh(colliderMesh);
  }
  colliderBuilder.Clear();
}

TrackChunkBehavior::ShoulderEdges TrackChunkBehavior::BuildShoulders(const TrackChunk* lastChunk) {
  // The cast gives null both for a missing generator and for one of another type. Either way the
  // old strips are hidden and the sidewall gets default edges.
  auto* generator = dynamic_cast<RoadShoulderMeshGeneratorDefult*>(chunk->roadShoulderMeshGenerator.get());
  if (!generator || !HasGeometry()) {
    if (roadShoulder) roadShoulder->SetActive(false);
    return {};
  }
  const TrackMaterial& material = *trackMaterial;
  PrepareShoulderObjects(material.leftRoadShoulder.size() + material.rightRoadShoulder.size(),
                         generator->needMeshCollider);
  // One iterator runs through both sides. With two left strips and one right strip, the left side
  // takes parts 0 and 1 and the right side takes part 2.
  auto part = roadShoulderStrips.begin();
  const auto buildSide = [&](bool isLeft, const std::vector<RoadShoulderTextureAttribute>& strips) {
    Vector2 edge;
    for (int i = 0; i < std::ssize(strips); ++i, ++part) {
      MeshBuilder& builder = BuilderFor(*part);
      // All strips share one generator, so it must be told the side, the starting edge and the
      // index before each GenerateMesh.
      generator->SetRoadShoulderAttribute(isLeft, edge, i);
      generator->GenerateMesh({builder, trackPoints, material, *chunk}, lastChunk);
      Finish(*part, builder, material.material);
      // Each strip starts where the one before it ended. Spans of (1, 0) and (0.5, 0.2) start the
      // second strip at (1, 0) and return (1.5, 0.2) as the side's outer edge.
      edge += strips[i].Span();
    }
    return edge;
  };
  // A braced list is evaluated from left to right, which the shared iterator relies on. As
  // arguments of an ordinary call, the two sides could run in either order.
  return {buildSide(true, material.leftRoadShoulder), buildSide(false, material.rightRoadShoulder)};
}

void TrackChunkBehavior::PrepareShoulderObjects(size_t count, bool collidable) {
  // The strips are all created with the same `collidable`, so the first one speaks for the rest.
  // The test for a zero count comes first, because then there is no element 0 to look at.
  const bool fits =
      roadShoulderStrips.size() == count &&
      (count == 0 || bool(roadShoulderStrips[0].object->Find<engine::MeshCollider>()) == collidable);
  if (roadShoulder && fits) return roadShoulder->SetActive(true);
  if (roadShoulder) roadShoulder->DestroyNow();
  roadShoulder = SceneObject::Create("RoadShoulder", Object());
  // This also drops the old strips' meshes, so the new parts start without one to reuse.
  roadShoulderStrips.clear();
  for (size_t number = 1; number <= count; ++number) {
    roadShoulderStrips.push_back(
        {CreateMeshObject(fmt::format("RoadShoulder{}", number), *roadShoulder, collidable)});
  }
}

void TrackChunkBehavior::BuildPipeHeads(SceneObject& host) {
  const auto* pipes = dynamic_cast<const TrackMeshGeneratorDefault3D*>(chunk->trackMeshGenerator.get());
  if (!pipes || !HasGeometry() || trackMaterial->type != TrackMaterialType::钢管) return;
  if (pipeHeadsObj) return pipeHeadsObj->SetActive(true);
  pipeHeadsObj = SceneObject::Create("PipeHeads", host);
  // The parent object already exists by now, so a missing mesh is logged once and later calls
  // return at the check above.
  if (!trackMaterial->PipeHeadMesh) return engine::LogError("The pipe material has no PipeHeadMesh");

  const struct {
    const char* name;
    int lane;
    bool atStart;
    bool shown;
  } heads[] = {{"左道起点钢管接头", 0, true, pipes->showLeftTrackStartPipeHead},
               {"左道终点钢管接头", 0, false, pipes->showLeftTrackEndPipeHead},
               {"中道起点钢管接头", 1, true, pipes->showCenterTrackStartPipeHead},
               {"中道终点钢管接头", 1, false, pipes->showCenterTrackEndPipeHead},
               {"右道起点钢管接头", 2, true, pipes->showRightTrackStartPipeHead},
               {"右道终点钢管接头", 2, false, pipes->showRightTrackEndPipeHead}};
  const std::shared_ptr<engine::Mesh> mesh = pipes->GetPipeMesh(*trackMaterial->PipeHeadMesh);
  // Half the track width is the side next to half the inner angle, and the depth is the
  // hypotenuse. A width of 2 and an angle of 90 degrees give 1 / cos 45°, about 1.41. The angle
  // must stay below 180 degrees, where the cosine reaches zero.
  const float depth =
      pipes->trackWidth * 0.5f / std::cos(pipes->InnerAngle() / 2 * engine::kDegreesToRadians);
  for (const auto& [name, lane, atStart, shown] : heads) {
    if (!shown || !pipes->ShowsLane(lane)) continue;
    const TrackWaypoint end = atStart ? chunk->FirstWaypoint() : chunk->LastWaypoint();
    // Lanes 0, 1 and 2 become offsets of -1, 0 and +1 lane distances. With `trackDis` at 1.5, the
    // left lane lies 1.5 to the left of the centre line.
    const Vector3 lateral =
        (end.positionRight() - end.position).Normalized() * (pipes->trackDis * (lane - 1));
    const Ref<SceneObject> head = CreateMeshObject(name, *pipeHeadsObj, true);
    head->SetLocalPosition(chunk->position + end.position + lateral - end.normal() * depth);
    // Both heads look into the chunk: the one at the start along the track, the one at the end
    // against it.
    head->SetLocalRotation(Quaternion::LookRotation(atStart ? end.forward() : -end.forward(), end.normal()));
    Show(*head, mesh, trackMaterial->PipeHeadMat);
  }
}

void TrackChunkBehavior::BuildSidewall(const ShoulderEdges& edges, const TrackChunk* lastChunk) {
  SidewallMeshGenerator* generator = HasGeometry() ? chunk->sidewallMeshGenerator.get() : nullptr;
  const bool shown = generator && generator->type != SidewallMeshGeneratorType::None &&
                     generator->type != SidewallMeshGeneratorType::Empty;
  Prepare(sidewall, shown, "Sidewall", Object());
  MeshBuilder& builder = BuilderFor(sidewall);
  // A generator of type None or Empty still runs, though its object is hidden or was never made.
  // Finish then empties the shared builder for the next part.
  if (generator) {
    generator->Offset(edges.left, edges.right);
    generator->GenerateMesh({builder, trackPoints, *trackMaterial, *chunk}, lastChunk);
  }
  Finish(sidewall, builder, trackMaterial->material);
}

void TrackChunkBehavior::BuildExtraSidewall(const TrackChunk* lastChunk) {
  ExtraSidewallMeshGenerator* generator = chunk->extraSidewallMeshGenerator.get();
  const bool shown = HasGeometry() && generator && generator->type != ExtraSidewallMeshGeneratorType::None;
  Prepare(extraSidewall, shown, "Extra Sidewall", Object());
  // Prepare has already hidden the object, so its old mesh can stay on it, and the shared builder
  // is not touched.
  if (!shown) return;
  MeshBuilder& builder = BuilderFor(extraSidewall);
  generator->GenerateMesh({builder, trackPoints, *trackMaterial, *chunk}, lastChunk);
  Finish(extraSidewall, builder, trackMaterial->material);
}

void TrackChunkBehavior::AddGroundWave(Ref<engine::Camera> camera) {
  // Does nothing until Init has created the surface object.
  if (track.object) track.object->Add<GroundWave>()->SetMainCamera(camera);
}

void TrackChunkBehavior::AddObject(Ref<SceneObject> object) {
  object->SetParent(Object());
  otherObjects.push_back(object);
}

void TrackChunkBehavior::Clear() {
  // The list is emptied before the loop starts, so it holds no entry for an object that is being
  // destroyed. Entries whose object is already gone are skipped.
  for (const Ref<SceneObject>& object : std::exchange(otherObjects, {})) {
    if (object) object->Destroy();
  }
}

void TrackChunkBehavior::Step() {
  if (trackMaterial) trackMaterial->DynamicMaterial();
}

void TrackChunkBehavior::DrawSelectedAids() {
  if (!chunk || engine::Env().playing) return;
  const engine::Matrix4 frame = Object().WorldMatrix();
  DrawWaypointAids(chunk->interpolatedWaypoints, frame);
  for (const TrackPoint& point : trackPoints) {
    const Vector3 edges[] = {point.left, point.leftSegment, point.rightSegment, point.right};
    engine::DrawAidPolyline(edges, engine::Color::kRed, frame);
  }
}

void DrawWaypointAids(std::span<const TrackWaypoint> waypoints, const engine::Matrix4& frame) {
  using engine::Color;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const TrackWaypoint& at = waypoints[i];
    const Vector3 middle = at.positionMiddle();
    // The first waypoint has no predecessor, so four waypoints give three centre lines but four
    // normals and four cross-sections.
    if (i > 0) {
      const Vector3 along[] = {waypoints[i - 1].positionMiddle(), middle};
      engine::DrawAidPolyline(along, Color::kWhite, frame);
    }
    const Vector3 up[] = {middle, middle + at.normal() * 3};
    engine::DrawAidPolyline(up, Color::kRed, frame);
    const Vector3 across[] = {at.positionLeft(), at.positionSegmentLeft(), at.positionSegmentRight(),
                              at.positionRight()};
    engine::DrawAidPolyline(across, Color::kBlue, frame);
  }
}

Ref<TrackChunkBehaviorPool> TrackChunkBehaviorPool::Instance() {
  // A pool that registered itself in WhenCreated is returned here and so never reaches Initialize.
  // While there is none, each call searches the scene again.
  if (instance) return instance;
  if (const Ref<TrackChunkBehaviorPool> found = engine::FindInScene<TrackChunkBehaviorPool>()) {
    instance = found;
    found->Initialize();
  }
  return instance;
}

void TrackChunkBehaviorPool::WhenCreated() {
  // The first pool keeps the place; one created later does not take over while it exists.
  if (!instance) instance = this;
}

void TrackChunkBehaviorPool::Initialize() {
  Object().SetPosition(Vector3::kZero);
  Object().SetRotation(Quaternion::kIdentity);
  Object().SetLocalScale(Vector3::kOne);
}

Ref<TrackChunkBehavior> TrackChunkBehaviorPool::GetInstance() {
  while (!pool.empty()) {
    const Ref<TrackChunkBehavior> parked = pool.front();
    pool.pop_front();
    // A parked component may have been destroyed with its object. It is already off the queue, so
    // the loop moves on: from a gone entry, A and B, the caller gets A and B stays.
    if (!parked) continue;
    parked->Object().SetActive(true);
    return parked;
  }
  return SceneObject::Create("", Object())->Add<TrackChunkBehavior>();
}

void TrackChunkBehaviorPool::ReturnInstance(Ref<TrackChunkBehavior> behavior) {
  // Only the objects from AddObject are destroyed; the generated children and meshes wait for the
  // next Init. Return a component once per GetInstance, since the queue would otherwise hand it to
  // two users.
  behavior->Clear();
  behavior->Object().SetActive(false);
  pool.push_back(behavior);
}

}  // namespace tamber
