#pragma once

#include <string>

#include "online/pay_reason.h"

namespace tamber {

/// The screen that a purchase starts from, in the older of the two numberings. PayPosCustom is the other.
enum class PayPos {
  UnDefine = -2,
  None = -1,
  AD = 1,
  选人界面 = 2,
  武器界面 = 3,
  宠物界面 = 4,
  坐骑界面 = 5,
  换肤界面 = 6,
  选关界面 = 7,
  关前推送界面 = 8,
  结算推送界面 = 9,
  升级界面 = 10,
  游戏中升级界面 = 11,
  商店界面 = 12,
  十连抽界面 = 13,
  大转盘界面 = 14,
  VIP界面 = 15,
  运行界面 = 16,
  死亡复活界面 = 17,
  提升能力界面 = 18,
  账号升级界面 = 19,
  掉落礼包 = 20,
  大礼包界面 = 21,
  关卡结算界面 = 22,
  翻牌界面 = 23,
  结束重新开始游戏界面 = 24,
  游戏自定义开始 = 30,
};

/// Why and where the player is about to pay or spend. The records that follow carry it.
struct PayLogInfo {
  static PayLogInfo copy(const PayLogInfo& obj) { return obj; }
  bool operator==(const PayLogInfo&) const = default;

  PayReason type{};
  int itemId = 0;
  /// The level aimed at; -1 for none.
  int level = 0;
  /// As a rule the price or the amount on offer.
  int pos = 0;
  std::string extra;
  /// Whole seconds since the program started.
  int time = 0;
  PayPos path{};
};

}  // namespace tamber
