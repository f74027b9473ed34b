#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// The start-up movie: two seconds in which the logo sprite bounces in and fades out.
std::vector<Job> PlanSplash(const Path& source);

}  // namespace tamber::bake
