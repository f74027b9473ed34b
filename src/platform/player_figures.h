#pragma once

#include <string>

namespace tamber {

/// What the maker's servers are told about the player.
struct PlayerFigures {
  static PlayerFigures Now();

  /// Today's bests.
  int distance = 0;
  int score = 0;
  /// "id_count_level," for everything owned.
  std::string inventory;
  /// Money paid today, and ever.
  float dayCharge = 0;
  float totalPrice = 0;
  /// Game levels unlocked.
  int level = 0;
};

}  // namespace tamber
