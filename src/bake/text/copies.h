#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// What the game loads as it is written: templates, scenes, tables, other resources and the fonts.
/// YAML and XML must parse, and no two files may answer to one resource path.
std::vector<Job> PlanCopies(const Path& source);

}  // namespace tamber::bake
