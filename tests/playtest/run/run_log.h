#pragma once

#include <set>

#include "playtest/playtest.h"

namespace tamber {

/// "Road_1_12", without the time at which it was laid.
std::string CurrentPieceName();
/// For a designer: the runner's piece, scheme, distance into it, lane and speed.
std::string Whereabouts();

/// Watches a run frame by frame. It counts what a run is judged by, prints where each hurt happened, and
/// throws when the runner is stuck or has fallen out of the world.
class RunLog {
 public:
  void Note();
  void Report(Playtest& test) const;

  /// Deaths included.
  int hurts = 0;
  int deaths = 0;
  int bosses = 0;
  std::set<int> themes;

 private:
  void NoteProgress();

  std::set<std::string> modes, pieces;
  float metres = 0;
  int life = 0;
  bool wasDead = false;
  bool hadBeatenBoss = false;
  engine::Vector3 lastMark;
  int framesAtMark = 0;
};

}  // namespace tamber
