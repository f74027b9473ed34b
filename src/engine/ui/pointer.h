#pragma once

namespace engine {

/// Tells the pointer areas what the pointer did in this frame.
void DeliverPointer();

}  // namespace engine
