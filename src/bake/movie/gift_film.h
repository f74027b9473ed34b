#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// The super gift's film: three seconds, looping, in which the gift box shakes, its lid pops and coins and
/// diamonds spring out. Drawn from the pieces in movies/super_gift.svg.
std::vector<Job> PlanGiftFilm(const Path& source);

}  // namespace tamber::bake
