#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// Keeps the outputs of jobs by key, for every build folder of one user.
/// A damaged or unwritable cache costs time and nothing else.
class ResultCache {
 public:
  /// Under $XDG_CACHE_HOME or ~/.cache; empty for a user who has neither.
  static Path DefaultFolder();

  /// An empty `folder` keeps nothing.
  explicit ResultCache(Path folder) : folder(std::move(folder)) {}

  /// The kept outputs, or else those of `make`. While another process makes the same key, this one waits.
  Outputs Obtain(const std::string& key, const std::function<Outputs()>& make) const;

  /// Forgets what no build has asked for in a fortnight.
  void Prune() const;

 private:
  Path folder;
};

}  // namespace tamber::bake
