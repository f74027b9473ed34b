#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tamber {

/// Calls `refresh` after every change of an item's count, for as long as the owner's object exists.
void WatchItems(engine::Component& owner, std::function<void()> refresh);

}  // namespace tamber
