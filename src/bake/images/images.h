#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// A PNG for each SVG under textures/, and an atlas with its index for each folder of sprites/.
/// All atlases share one set of sprite names.
std::vector<Job> PlanImages(const Path& source);

}  // namespace tamber::bake
