#pragma once

#include "leveldata/record.h"

namespace tamber {

/// The baked light of one renderer.
struct LightmapBakingData : Record<LightmapBakingData> {
  void ListFields(RecordFields& fields) const override;

  /// -1 for none.
  int lightmapIndex = 0;
  /// Scale in x and y, offset in z and w.
  engine::Vector4 lightmapTilingOffset;
};
struct LightmapBakingFactory : DefaultDataSerializableFactory<LightmapBakingData> {};

/// That of each renderer of one object.
struct LightmapBakingArrayData : Record<LightmapBakingArrayData> {
  void ListFields(RecordFields& fields) const override;

  NullableList<LightmapBakingData> lightmapBakingData;
};
struct LightmapBakingArrayFactory : DefaultDataSerializableFactory<LightmapBakingArrayData> {};

/// The baked light of a road piece under one decoration scheme.
struct RoadBakingData : Record<RoadBakingData> {
  void ListFields(RecordFields& fields) const override;

  /// The scheme, from 0.
  int buildId = 0;
  /// For the mesh renderers of the piece's model, in tree order.
  NullableList<LightmapBakingData> roadBakingData;
  /// For the scheme's own children; recorded and never applied.
  NullableList<LightmapBakingArrayData> buildBakingData;
};
struct RoadBakingFactory : DefaultDataSerializableFactory<RoadBakingData> {};

}  // namespace tamber
