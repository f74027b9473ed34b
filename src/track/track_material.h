#pragma once

#include "engine/math/shapes.h"
#include "foundation/scene_singleton.h"
#include "track/track_material_type.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace tamber {

/// One strip beside the road.
struct RoadShoulderTextureAttribute {
  static void Describe(engine::Fields<RoadShoulderTextureAttribute>& fields);

  /// From its inner to its outer edge: x outwards, y upwards.
  engine::Vector2 Span() const;

  engine::Rect textureRect;
  float textureLen = 32;
  float shoulderWidth = 0;
  /// Degrees; 0 continues the road's plane and positive angles rise.
  float angle = 0;
  bool isFlipX = false;
  bool isFlipY = false;
};

/// The settings of one look of track. Rectangles are in pixels of one texture, with y counted from the top,
/// and each length is that of the track over which its rectangle runs once.
class TrackMaterial : public engine::Component {
 public:
  static void Describe(engine::Fields<TrackMaterial>& fields);

  /// Every active chunk of this look calls it once a frame.
  virtual void DynamicMaterial() {}

  /// The spacing of interpolated waypoints.
  int WAYPOINT_INTERPOLATION_RESOLUTION = 8;
  /// The width of the river's columns.
  float RIVER_MESH_WIDTH = 2;
  TrackMaterialType type{};
  std::shared_ptr<engine::Material> material;
  /// An open road draws its surface with this one, over the whole image.
  std::shared_ptr<engine::Material> otherMaterial;
  bool isOpenRoadMaterial = false;
  float TextureWidth = 1024;
  float TextureHeight = 1024;
  engine::Rect FloorTextureRect{0, 32, 512, 64};
  float FloorTextureLen = 32;
  /// Innermost first.
  std::vector<RoadShoulderTextureAttribute> leftRoadShoulder, rightRoadShoulder;
  engine::Rect WallTextureRect{0, 257, 254, 256};
  float WallTextureLen = 128;
  /// A lower wall shows only its share of the rectangle, from the top.
  float WallTextureMinHeight = 200;
  engine::Rect CaveTextureRect{0, 160, 512, 64};
  float CaveTextureLen = 32;
  /// The share of the rectangle's width on each wall; the roof takes the middle.
  float CaveTextureWall = 0.25f;
  engine::Rect HillTextureRect{257, 273, 254, 94};
  float HillTextureLen = 128;
  float HillTextureMinHeight = 200;
  engine::Rect BigCaveTextureRect{0, 160, 512, 64};
  float BigCaveTextureLen = 32;
  float BigCaveTextureWall = 0.25f;
  std::shared_ptr<engine::Mesh> PipeHeadMesh;
  std::shared_ptr<engine::Material> PipeHeadMat;
};

class TrackMaterialWater : public TrackMaterial {
 public:
  static void Describe(engine::Fields<TrackMaterialWater>& fields);

  /// Swings the material's "_WaveOffset" between 0 and 1.
  void DynamicMaterial() override;

  float WaterTextureLen = 64;
  float WaterTextureWidth = 64;
  engine::Vector2 WaterSpeed{0.1f, 0.05f};
};

/// The scene's one holder of track materials, a child for each type.
class TrackMaterialFactory : public SceneSingletonOf<TrackMaterialFactory> {
 public:
  /// For whoever cannot build without the material: none comes with an error that names the type.
  static engine::Ref<TrackMaterial> Require(TrackMaterialType materialType);
  /// The first child of that type, or none.
  engine::Ref<TrackMaterial> GetMaterial(TrackMaterialType materialType) const;
};

}  // namespace tamber
