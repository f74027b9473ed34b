#pragma once

#include <deque>

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "track/generators/track_point_generator.h"
#include "track/track_chunk.h"

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace tamber {

class MeshBuilder;
class TrackMaterial;
class TrackMeshGeneratorDefault3D;

/// One built chunk: it runs the chunk's generators and puts each mesh on a child object, with a collider on
/// the ground layer where the runner can stand. Given another chunk, it reuses its children and meshes.
class TrackChunkBehavior : public engine::Component, public engine::AidDrawer {
 public:
  /// A child object that shows one generated mesh.
  struct Part {
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<engine::Mesh> mesh;
  };

  /// `newChunk` is already interpolated. "Track" and "PipeHeads" go under `model`, or under this object when
  /// that is none. False, with an error logged and nothing built, when the scene lacks the chunk's material.
  bool Init(std::shared_ptr<TrackChunk> newChunk, const TrackPointGenerator& pointsGenerator,
            const TrackChunk* lastChunk = nullptr, engine::Ref<engine::SceneObject> model = {});
  /// Makes a river's surface move where `camera` may see it.
  void AddGroundWave(engine::Ref<engine::Camera> camera);
  void AddObject(engine::Ref<engine::SceneObject> object);
  /// Destroys what AddObject was given.
  void Clear();
  void DrawSelectedAids() override;

  std::shared_ptr<TrackChunk> chunk;
  std::vector<TrackPoint> trackPoints;
  engine::Ref<TrackMaterial> trackMaterial;
  Part track, sidewall, extraSidewall;
  engine::Ref<engine::SceneObject> roadShoulder;
  /// The left ones first.
  std::vector<Part> roadShoulderStrips;
  /// Only where the surface does not collide with its visible mesh.
  std::shared_ptr<engine::Mesh> colliderMesh;
  engine::Ref<engine::SceneObject> pipeHeadsObj;
  std::string debugInfo;

 private:
  struct ShoulderEdges {
    Vector2 left, right;
  };

  void Step() override;

  void BuildSurface(engine::SceneObject& host, const TrackChunk* lastChunk);
  ShoulderEdges BuildShoulders(const TrackChunk* lastChunk);
  void PrepareShoulderObjects(size_t count, bool collidable);
  void BuildPipeHeads(engine::SceneObject& host);
  void BuildSidewall(const ShoulderEdges& edges, const TrackChunk* lastChunk);
  void BuildExtraSidewall(const TrackChunk* lastChunk);
  bool HasGeometry() const { return trackPoints.size() > 1; }

  std::vector<engine::Ref<engine::SceneObject>> otherObjects;
};

/// The centre line in white, each normal in red and each cross-section in blue.
void DrawWaypointAids(std::span<const TrackWaypoint> waypoints, const engine::Matrix4& frame);

/// Parked chunk components, for the streaming track generator.
class TrackChunkBehaviorPool : public engine::Component {
 public:
  /// Found in the scene on demand; none when there is none.
  static engine::Ref<TrackChunkBehaviorPool> Instance();

  /// The one that has waited longest, or a new one.
  engine::Ref<TrackChunkBehavior> GetInstance();
  void ReturnInstance(engine::Ref<TrackChunkBehavior> behavior);

 private:
  void WhenCreated() override;
  /// A pool found on demand is moved to the origin; one that registered itself stays where it was put.
  void Initialize();

  static inline engine::Ref<TrackChunkBehaviorPool> instance;
  std::deque<engine::Ref<TrackChunkBehavior>> pool;
};

}  // namespace tamber
