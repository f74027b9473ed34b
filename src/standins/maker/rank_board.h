#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace tamber::standins {

struct Contestant {
  int uid = 0;
  std::string nickname;
  int score = 0;
};

/// The same seed always gives the same person.
Contestant MakeRival(uint64_t seed, int score);
/// From `topScore` down, never under 1000.
std::vector<Contestant> MakeRivals(uint64_t seed, int count, int topScore);

/// Adds "myrank" and "rank" to an answer. No two ranks are equal, and a tie goes to the rival, who was there
/// first. Without a player "myrank" is false.
void AddRanks(engine::Json& answer, std::vector<Contestant> rivals, const std::optional<Contestant>& player);

}  // namespace tamber::standins
