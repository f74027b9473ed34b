/*
 * Lists the bakers, pairing each plan function with the folder name that enters its jobs' keys.
 * Two share "movie", so only the other facts in the key tell their jobs apart.
 */
#include "bake/audio/audio.h"
#include "bake/images/images.h"
#include "bake/job.h"
#include "bake/models/models.h"
#include "bake/movie/gift_film.h"
#include "bake/movie/splash.h"
#include "bake/segments/segments.h"
#include "bake/text/copies.h"

namespace tamber::bake {

std::vector<Baker> AllBakers() {
  return {
      {.folder = "images", .plan = PlanImages},
      {.folder = "movie", .plan = PlanSplash},
      {.folder = "movie", .plan = PlanGiftFilm},
      {.folder = "audio", .plan = PlanAudio},
      {.folder = "models", .plan = PlanModels},
      {.folder = "segments", .plan = PlanSegments, .cached = false},
      {.folder = "text", .plan = PlanCopies, .cached = false},
  };
}

}  // namespace tamber::bake
