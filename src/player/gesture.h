#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// What the player asks of the runner. Helmet and Press only name pages of the guide.
enum class Gesture { none, up, down, left, right, click, Helmet, Press };
ENGINE_ENUM(Gesture, none, up, down, left, right, click, Helmet, Press)

}  // namespace tamber
