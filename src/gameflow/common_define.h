#pragma once

#include "gameflow/stored_value.h"

namespace tamber {

/// Stored counters and flags that several activities share.
struct CommonDefine {
  /// Videos watched towards the role on offer.
  static constexpr PlainValue<int> CurrentUnlockRoleCount{"_currentUnlockRoleCount"};
  /// Kept in memory only; its key is reserved.
  static inline int CurrentOpenPetUICount = 0;
  static constexpr std::string_view currentOpenPetUICount = "_currentOpenPetUICount";
  /// Revive gifts taken today.
  static constexpr PlainValue<int> CurrentResurrectionGiftCount{"_currentResurrectionGiftCount"};
  static constexpr PlainValue<int> LotteryCount{"_lotteryCount"};
  static constexpr PlainValue<int> EnterRoleUICount{"_enterRoleUICount"};
  static constexpr PlainValue<bool> ClickThirtyDiamondsCount{"_clickThirtyDiamondsCount"};

  // Tree planting and its home visits.
  static constexpr PlainValue<int> PlantingTreeLevel{"_plantingTreeLevel"};
  static constexpr PlainValue<float> PlantingTreeEnergyPot{"_plantingTreeEnergyPot"};
  static constexpr PlainValue<int> TreeAnimationStage{"_treeAnimationStage"};
  static constexpr PlainValue<bool> PlantingTreeGuide{"_plantingTreeGuide"};
  /// Visits today.
  static constexpr PlainValue<int> VisitFriendTime{"_visitFriendTime"};
  static constexpr PlainValue<std::string> LastVisitFriendTime{"_lastVisitFriendTime", "0"};
  static constexpr PlainValue<bool> IsVisitFriend{"_isVisitFriend"};
  /// Water and fertiliser picked up today.
  static constexpr PlainValue<int> MaxPlantingTreeItemOneDay{"_maxPlantingTreeItemOneDay"};
};

}  // namespace tamber
