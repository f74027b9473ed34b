/*
 * Lists the stored fields of three baking records, the later two of which hold lists of lightmap
 * records.
 */
#include "leveldata/records/baking_records.h"

#include "leveldata/record_fields.h"

namespace tamber {

LEVEL_RECORD(LightmapBakingData, LightmapBakingFactory, lightmapIndex, lightmapTilingOffset)
LEVEL_RECORD(LightmapBakingArrayData, LightmapBakingArrayFactory, lightmapBakingData)
LEVEL_RECORD(RoadBakingData, RoadBakingFactory, buildId, roadBakingData, buildBakingData)

}  // namespace tamber
