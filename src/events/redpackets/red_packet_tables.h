#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tamber {

/// A row of "RedPacketConfig": one packet, with what its left and its right button cost and give.
struct RedPacketItem {
  static void Describe(engine::Fields<RedPacketItem>& fields);
  /// Draws `count` different reward ids from a pool "id_weight,id_weight". Empty for a malformed pool.
  static std::vector<int> GetItemId(std::string_view pool, int count);

  int isGuide = 0;
  /// The step of the guide, or the level.
  int lv = 0;
  /// "1045_2": cards and how many.
  std::string costLeft, costRight;
  std::string randomLeft, randomRight;
  int getNumLeft = 0, getNumRight = 0;
  /// The percent chance of the double-reward signs.
  int doubleRandom = 0;
  /// A role or a pair of shoes on offer with the result; 0 is none.
  int pushId = 0;
  std::string notice;
};

/// A row of "RedPacketRewardConfig".
struct RedPacketRewardItem {
  static void Describe(engine::Fields<RedPacketRewardItem>& fields);

  int id = 0;
  /// "2_500": an item and how many.
  std::string reward;
  std::string notice;
};

}  // namespace tamber
