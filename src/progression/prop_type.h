#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The power-ups of a run. `Helmet` is the shield as it lies on the road, `Rescusive` a revival.
enum class PropType { Magnet, DoubleCoin, Shield, Flyer, StartFlyer, PlayTimeDoubleCoin, Helmet, Rescusive };
ENGINE_ENUM(PropType, Magnet, DoubleCoin, Shield, Flyer, StartFlyer, PlayTimeDoubleCoin, Helmet, Rescusive)

}  // namespace tamber
