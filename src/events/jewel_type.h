#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The six jewels of the collection event, and the pearl that stands in for any of them.
enum class JewelType { REDJEWEL, YELLOWJEWEL, BLUEJEWEL, GREENJEWEL, CYANJEWEL, PURPLEJEWEL, PEARL, NONE };
ENGINE_ENUM(JewelType, REDJEWEL, YELLOWJEWEL, BLUEJEWEL, GREENJEWEL, CYANJEWEL, PURPLEJEWEL, PEARL, NONE)

}  // namespace tamber
