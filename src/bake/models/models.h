#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// One job for each model of content/models and each clip set of content/clips.
std::vector<Job> PlanModels(const Path& source);

}  // namespace tamber::bake
