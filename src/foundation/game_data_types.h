#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The blackboard's slots. Several names share a slot, and the numbers without a name are slots too.
enum class G_DataType {
  // Settings of the whole process: server parameters and identity.
  Start = 0,
  Constant_Start = 0,
  Distance_Highest = 0,
  Score_Highest = 1,
  Game_Status = 2,
  Get_Pet_Distance = 3,
  Card_Min_Distance = 4,
  Card_Max_Distance = 5,
  Server_CallBack = 6,
  Random_Card_Num = 7,
  PackageList_Data = 8,
  Need_Confirm_Payment = 9,
  Coin_Add_Rate = 10,
  Score_Add_Rate = 11,
  Prop_Add_Time = 12,
  Prop_Add_Rate = 13,
  Activity_ID = 14,
  Game_Mode = 15,
  GAME_CHANNEL = 16,
  GAME_APP_ID = 17,
  Open_Activity = 18,
  Channel_Icon = 19,
  CONFIG_VERSION = 20,
  SKIP_PROP_PAGE = 21,
  CLOSE_GIFT_CONFIRM = 22,
  PUSH_TYPE = 23,
  PROP_PUSH_TIME = 24,
  AdvanceButtonPosition = 25,
  Open_Gift_Reward = 26,
  VIP_Button_Collection = 27,
  Channel_ID = 28,
  Channel_ScriptDefineSymbol = 29,
  Need_Confirm_Currency = 30,
  Constant_End = 34,
  D = 34,

  // Values of the current run.
  Var_Start = 35,
  D_Reset_At_Game_Start_Begine = 35,
  Distance_Game = 35,
  Score_Game = 36,
  Game_Star = 37,
  Game_Result = 38,
  Coin_Collection = 39,
  Diamond_Collectdion = 40,
  Kill_NPC_Batter = 41,
  Kill_NPC = 42,
  Collect_Reel = 43,
  Collect_Fragment = 44,
  Collect_Item = 45,
  Miss_NPC = 46,
  Game_Time_Total = 47,
  Game_Time_Remain = 48,
  Game_Time_Start = 49,
  Resurrect_Count = 50,
  Dead_RoadName = 51,
  Card = 52,
  Box = 53,
  Tutorial = 54,
  红包 = 55,    ///< red packets
  话费 = 56,    ///< phone credit
  抽奖券 = 57,  ///< lottery tickets
  Tmp_Data1 = 97,
  Tmp_Data2 = 98,
  Tmp_Data3 = 99,
  D_Reset_At_Game_Start_End = 100,

  // The player's set-up for the run.
  Role_Id = 101,
  Weapon_Id = 102,
  Health_Max = 103,
  Health = 104,
  Game_Level = 105,
  Pet_ID = 106,
  Rider_ID = 107,
  ItemDropAdd = 108,
  Role_Attack = 109,
  Role_Defense = 110,
  Weapon_Attack = 112,
  Weapon_Attack_Range = 113,
  Last_Consume_Prop = 114,
  Task_Progress = 115,
  Task_Total = 116,
  Weapon_Index = 117,
  Game_Level_Type = 118,
  Game_Level_Times = 119,
  Car_Blood = 120,
  Skin_Index = 121,
  Snow_Board_Index = 122,
  Status_Code = 123,
  Tmp_Data4 = 124,
  活动类型 = 125,     ///< kind of activity
  挑战选手_ID = 126,  ///< the challenged player
  参赛NPC = 127,      ///< competing characters
  挑战分数 = 128,     ///< score to beat
  游戏难度 = 129,     ///< difficulty
  帽子 = 130,         ///< hat
  Ship_ID = 130,
  背包 = 131,  ///< backpack
  Var_End = 149,
  Count = 150,  ///< a real slot: 1 while a run is on
};

/// The slots that count pickups: coins, diamonds, score, fragments, cards, boxes and lottery tickets.
enum class PickUpType { 金币 = 39, 钻石 = 40, 积分 = 36, 碎片 = 44, 卡片 = 52, 宝箱 = 53, 抽奖券 = 57 };

/// The store or carrier that distributes this copy.
enum class GameChannel {
  NORMAL = 0,
  默认 = 0,
  QIHOO = 1,
  奇虎360 = 1,
  TENCENT = 2,
  腾讯 = 2,
  TENCENT_SPECIAL = 3,
  腾讯专版 = 3,
  BAIDU = 4,
  百度 = 4,
  CM = 5,
  移动 = 5,
  CT = 6,
  CMMM = 7,
  移动MM = 7,
  CU = 9,
  联通 = 9,
  CX = 10,
  电信 = 10,
  BaiDu_Special = 11,
  悠悠村 = 12,
  PPS = 13,
  纯净包 = 14,
  安智包 = 15,
  陌陌包 = 16,
  乐视 = 17,
  联想 = 18,
  MI = 19,
};
ENGINE_ENUM(GameChannel, NORMAL, 默认, QIHOO, 奇虎360, TENCENT, 腾讯, TENCENT_SPECIAL, 腾讯专版, BAIDU, 百度,
            CM, 移动, CT, CMMM, 移动MM, CU, 联通, CX, 电信, BaiDu_Special, 悠悠村, PPS, 纯净包, 安智包,
            陌陌包, 乐视, 联想, MI)

enum class G_GameStatus { Menu, Running, Pause, Die };

/// The values of Activity_ID.
struct ActivityIdD {
  static constexpr int Normal = 0;
  /// Halloween.
  static constexpr int Activity_Wanshengji = 1;
  static constexpr int Activity_Christmas = 2;
};

}  // namespace tamber
