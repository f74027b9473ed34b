#pragma once

#include "bake/job.h"

namespace tamber::bake {

struct Settings {
  Path source;
  Path output;
  Path cache;  ///< Empty for none.
  int threads = 1;
};

struct Report {
  int baked = 0;
  int fromCache = 0;
  int upToDate = 0;
  int removed = 0;  ///< Files that no job makes any more.
  std::vector<std::string> errors;
};

/// Brings the output folder up to date. A failed job stops no other and leaves its earlier outputs as they
/// were. Only files that an earlier bake wrote are ever removed.
Report Bake(const std::vector<Baker>& bakers, const Settings& settings);

}  // namespace tamber::bake
