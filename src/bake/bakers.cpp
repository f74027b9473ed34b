#include "bake/job.h"
#include "bake/text/copies.h"

namespace tamber::bake {

std::vector<Baker> AllBakers() {
  return {
      {.folder = "text", .plan = PlanCopies, .cached = false},
  };
}

}  // namespace tamber::bake
