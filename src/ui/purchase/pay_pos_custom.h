#pragma once

namespace tamber {

/// The screen that a purchase starts from, as the analytics records number it.
enum class PayPosCustom {
  UnDefine = -2,
  None = -1,
  AD = 1,
  翻牌界面 = 1,
  挑战界面 = 2,
  布罗大礼包界面 = 5,
  小额礼包界面 = 6,
  死亡点击界面 = 8,
  红包界面 = 9,
  砸蛋界面 = 10,
  道具界面 = 11,
  死亡复活界面 = 12,
  选人界面 = 14,
  结算界面 = 15,
  人物升级界面 = 16,
  商店界面 = 17,
  宠物食品界面 = 19,
  宠物界面 = 20,
  VIP礼包界面 = 21,
  VIP确认界面 = 22,
  VIP界面 = 23,
  角色大礼包界面 = 24,
  角色礼包推送界面 = 27,
  联通包月礼包界面 = 28,
  跑鞋界面 = 29,
  跑鞋大礼包界面 = 30,
  移动包月礼包界面 = 31,
  特殊用户确认界面 = 32,
  包月礼包确认界面 = 33,
  冬季派对界面 = 34,
  选择购买提示界面 = 35,
  购买抽奖劵提示框界面 = 36,
  购买入场券劵提示框界面 = 37,
  足球大礼包界面 = 38,
};

}  // namespace tamber
