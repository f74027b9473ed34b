/*
 * Registers the track material components, lists their editable fields for the engine and finds a
 * material by its type. A lookup walks the children of the factory's scene object and indexes the
 * materials found there by type. GetMaterial returns none for an absent type without a message of
 * its own, while Require adds the error for callers that cannot go on.
 */
#include "track/track_material.h"

#include <fmt/core.h>

#include <map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/registry.h"

namespace tamber {

using engine::Ref;

constexpr std::string_view kNoFactory = "No TrackMaterialFactory found!!";

ENGINE_COMPONENT(TrackMaterial)
ENGINE_COMPONENT(TrackMaterialWater)
ENGINE_COMPONENT(TrackMaterialFactory)

void RoadShoulderTextureAttribute::Describe(engine::Fields<RoadShoulderTextureAttribute>& fields) {
  using Self = RoadShoulderTextureAttribute;
  fields.Add("textureRect", &Self::textureRect);
  fields.Add("textureLen", &Self::textureLen);
  fields.Add("shoulderWidth", &Self::shoulderWidth);
  fields.Add("angle", &Self::angle);
  fields.Add("isFlipX", &Self::isFlipX);
  fields.Add("isFlipY", &Self::isFlipY);
}

// The width is measured along the slope, not along the ground: a shoulder 2 wide at 30 degrees
// reaches about 1.73 outwards and rises 1.
engine::Vector2 RoadShoulderTextureAttribute::Span() const {
  const float radians = angle * engine::kDegreesToRadians;
  return engine::Vector2{std::cos(radians), std::sin(radians)} * shoulderWidth;
}

void TrackMaterial::Describe(engine::Fields<TrackMaterial>& fields) {
  using Self = TrackMaterial;
  fields.Add("WAYPOINT_INTERPOLATION_RESOLUTION", &Self::WAYPOINT_INTERPOLATION_RESOLUTION);
  fields.Add("RIVER_MESH_WIDTH", &Self::RIVER_MESH_WIDTH);
  fields.Add("type", &Self::type);
  fields.Add("material", &Self::material);
  fields.Add("otherMaterial", &Self::otherMaterial);
  fields.Add("isOpenRoadMaterial", &Self::isOpenRoadMaterial);
  fields.Add("TextureWidth", &Self::TextureWidth);
  fields.Add("TextureHeight", &Self::TextureHeight);
  fields.Add("FloorTextureRect", &Self::FloorTextureRect);
  fields.Add("FloorTextureLen", &Self::FloorTextureLen);
  fields.Add("leftRoadShoulder", &Self::leftRoadShoulder);
  fields.Add("rightRoadShoulder", &Self::rightRoadShoulder);
  fields.Add("WallTextureRect", &Self::WallTextureRect);
  fields.Add("WallTextureLen", &Self::WallTextureLen);
  fields.Add("WallTextureMinHeight", &Self::WallTextureMinHeight);
  fields.Add("CaveTextureRect", &Self::CaveTextureRect);
  fields.Add("CaveTextureLen", &Self::CaveTextureLen);
  fields.Add("CaveTextureWall", &Self::CaveTextureWall);
  fields.Add("HillTextureRect", &Self::HillTextureRect);
  fields.Add("HillTextureLen", &Self::HillTextureLen);
  fields.Add("HillTextureMinHeight", &Self::HillTextureMinHeight);
  fields.Add("BigCaveTextureRect", &Self::BigCaveTextureRect);
  fields.Add("BigCaveTextureLen", &Self::BigCaveTextureLen);
  fields.Add("BigCaveTextureWall", &Self::BigCaveTextureWall);
  fields.Add("PipeHeadMesh", &Self::PipeHeadMesh);
  fields.Add("PipeHeadMat", &Self::PipeHeadMat);
}

void TrackMaterialWater::Describe(engine::Fields<TrackMaterialWater>& fields) {
  fields.Extends<TrackMaterial>();
  fields.Add("WaterTextureLen", &TrackMaterialWater::WaterTextureLen);
  fields.Add("WaterTextureWidth", &TrackMaterialWater::WaterTextureWidth);
  fields.Add("WaterSpeed", &TrackMaterialWater::WaterSpeed);
}

// The offset follows from the clock alone, so several chunks that share the material can call this
// in one frame without speeding the water up. With the default speed and a RealTime of 15, the
// passes are 1.5 and 0.75, which PingPong folds to 0.5 and 0.75.
void TrackMaterialWater::DynamicMaterial() {
  if (!material) return;
  const engine::Vector2 passes = WaterSpeed * engine::RealTime();
  material->SetVector("_WaveOffset", {engine::PingPong(passes.x, 1), engine::PingPong(passes.y, 1), 0, 0});
}

Ref<TrackMaterial> TrackMaterialFactory::Require(TrackMaterialType materialType) {
  const Ref<TrackMaterialFactory> factory = Instance();
  if (!factory) engine::LogError(kNoFactory);
  // Without a factory the material stays empty too, so the log then gets both errors: the missing
  // factory and the missing type.
  const Ref<TrackMaterial> material = factory ? factory->GetMaterial(materialType) : nullptr;
  if (!material)
    engine::LogError(fmt::format("Missing track material type '{}'", engine::EnumName(materialType)));
  return material;
}

Ref<TrackMaterial> TrackMaterialFactory::GetMaterial(TrackMaterialType materialType) const {
  if (!Instance()) {
    engine::LogError(kNoFactory);
    return nullptr;
  }
  // Built anew on each call, so children added or removed since the last one are seen, and faulty
  // children are reported again each time.
  std::map<TrackMaterialType, Ref<TrackMaterial>> instances;
  for (const engine::SceneObject* child : Object().ChildList()) {
    const Ref<TrackMaterial> material = child->Find<TrackMaterial>();
    if (!material) {
      engine::LogError(
          fmt::format("The child '{}' doesn't contain an 'TrackMaterial' component", child->name));
    } else if (!instances.try_emplace(material->type, material).second) {
      engine::LogError(fmt::format("Duplicated track material type '{}' in child '{}'",
                                   engine::EnumName(material->type), child->name));
    }
  }
  // For a type that no child has, the index operator inserts an empty Ref and returns it. The map
  // is local, so that entry does not outlive the call.
  return instances[materialType];
}

}  // namespace tamber
