#pragma once

#include "bake/images/image.h"
#include "bake/models/mesher.h"

namespace tamber::bake {

/// Draws a model at rest as an icon: lit from the top left, in a dark outline, on a clear ground.
/// `settings` may hold "view: yaw pitch" and "focus: x y z span"; without a focus the whole model fits.
Image DrawPortrait(const Skeleton& skeleton, const std::vector<MeshPart>& parts,
                   const engine::Document& settings, const Scope& scope);

}  // namespace tamber::bake
