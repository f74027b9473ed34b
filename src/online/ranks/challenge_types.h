#pragma once

#include <array>
#include <string>

#include "engine/core/enum_names.h"

namespace tamber {

/// None, the two ranked challenges (gold-VIP arena, coin grab), and versus for diamonds and for coins.
enum class ChallengeType { 无 = 0, 黄金VIP场 = 1, 全民抢金币 = 2, 对战赢钻石 = 11, 对战赢金币 = 13 };
ENGINE_ENUM(ChallengeType, 无, 黄金VIP场, 全民抢金币, 对战赢钻石, 对战赢金币)

/// In the order of the challenge list and of the reward texts.
inline constexpr std::array kChallengeTypes{ChallengeType::黄金VIP场, ChallengeType::全民抢金币,
                                            ChallengeType::对战赢钻石, ChallengeType::对战赢金币};

enum class VSState { NO, Match, Win, Lose, Wait, R_Win, R_Lose };

/// One entry of a challenge group's rank list.
struct ChallengeUserInfo {
  std::string nickName = "--";
  /// A negative number marks a robot.
  std::string userId;
  std::string score = "0";
  /// 1 is the best.
  int rank = 0;
  bool mySelf = false;
};

/// The opponent of a versus match: a stored run of another player.
struct SinglePKInfo {
  int msgId = 0;
  std::string nickName;
  int score = 0;
  /// The portrait, from 1 to 6.
  int imageIndex = 1;
};

}  // namespace tamber
