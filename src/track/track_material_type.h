#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The look of a chunk. Level data holds these names.
enum class TrackMaterialType {
  Snow,
  Water,
  River,
  高架桥,         ///< viaduct
  钢管,           ///< steel pipes
  室外,           ///< outdoors
  室内,           ///< indoors
  玩具城,         ///< toy city
  玩具城_换贴图,  ///< toy city, other textures
  玩具城_弯道,    ///< toy city, bends
};
ENGINE_ENUM(TrackMaterialType, Snow, Water, River, 高架桥, 钢管, 室外, 室内, 玩具城, 玩具城_换贴图,
            玩具城_弯道)

}  // namespace tamber
