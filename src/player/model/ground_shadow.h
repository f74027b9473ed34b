#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Keeps a blob shadow on the ground under its parent. It shrinks as the parent rises, and goes out over a
/// gap.
class GroundShadow : public engine::Component {
  void LateStep() override;
};

}  // namespace tamber
