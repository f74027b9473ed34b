#pragma once

#include <array>

#include "engine/scene/component.h"
#include "foundation/game_event.h"
#include "progression/row_table.h"

namespace tamber {

/// The statistic that an achievement counts. Those from 9 on can only earn pets.
enum class AchievementType {
  单局达到积分 = 1,  ///< score
  单局收集金币,      ///< coins
  单局奔跑距离,      ///< distance
  进行游戏次数,      ///< runs
  拥有角色个数,      ///< roles owned
  累计撞到小动物,    ///< animals hit
  累计使用道具,      ///< props used
  累计击败洛马斯,    ///< bosses beaten
  累计登陆天数,      ///< days played
  拥有宠物个数,      ///< pets owned
  累计奔跑距离,      ///< distance in all
  累计参加单挑赛,    ///< versus matches
  累计完成每日挑战,  ///< daily challenges
};

struct AchievementAttr {
  static void Describe(engine::Fields<AchievementAttr>& fields);

  int id = 0;
  int type = 0;
  int requireCount = 0;
  int achievementScore = 0;
  /// 1 compares the all-time total, anything else the current run.
  int isTotal = 0;
  std::string describe;
  /// From the save, not from the table.
  bool isComplete = false;
};

/// The statistics: `cur` of this run, `total` of all time.
struct AchievementData {
  int curDistance = 0, totalDistance = 0, petEggTotalDistance = 0;
  int curScore = 0, totalScore = 0;
  int curCollectCoin = 0, totalCollectCoin = 0;
  int curUseItemCount = 0, totalUseItemCount = 0;
  int curKickCount = 0, totalKickCount = 0;
  int curKillBossCount = 0, totalKillBossCount = 0;
  int curPlayGameCount = 0, totalPlayGameCount = 0;
  int curOwnRoleCount = 0, totalOwnRoleCount = 0;
  /// The points of all completed achievements.
  int achievementScore = 0;
  int totalSinglePkCount = 0;
};

/// Keeps the statistics, completes achievements by them, and pays out their point tiers and pets.
class AchievementManager : public engine::Component {
 public:
  static constexpr std::string_view ACHIEVEMENTCONFIGNAME = "AchievementConfig";
  static constexpr std::array m_RewardNeedScore{50, 150, 250, 500, 800, 1000};
  static constexpr std::array<std::string_view, 6> m_RewardStr{
      "2_3000,3_5", "2_5000,3_5,20_5", "2_8000,3_5,20_5,8_5", "2_10000,1_50", "2_10000,1_80", "107_1"};
  static inline engine::Ref<AchievementManager> instance;
  static bool CreateXml();

  void Initialize();
  void LoadConfig();
  void InitAchievementData();

  // Reports from a run.
  void useItem() { ++data.curUseItemCount; }
  void kickAnimal() { ++data.curKickCount; }
  void defeatBoss() { ++data.curKillBossCount; }
  void onGameOver();

  void checkAchievement();
  void missionComplete(int index);
  void unlockRole();
  void CheckPetIsGet();

  const AchievementData& Data() const { return data; }
  int AchievementCount() const { return achievements.Count(); }
  /// By position.
  AchievementAttr GetAchievementAttr(int index) const;
  /// The total for the types that a panel shows as progress, and 0 for the others.
  int GetAchievementProgress(int type) const;
  int GetPetProgress(int type) const;
  static bool GetIsComplete(int index);
  static void SaveComplete(int index);

  bool IsScoreCanGetReward(int tier) const { return data.achievementScore >= m_RewardNeedScore.at(tier); }
  static bool IsGotReward(int tier);
  static void SaveGetReward(int tier);
  void GetReward(int tier);

 private:
  void WhenCreated() override;
  void WhenDestroyed() override;
  void OnItemCountChange(const std::any& sender, const GameEvent& event);
  void AddRunToTotals();
  int Statistic(int type, bool total) const;
  engine::Routine GrantPet(int petId);

  RowTable<AchievementAttr> achievements{ACHIEVEMENTCONFIGNAME, nullptr, "Wrong"};
  AchievementData data;
  /// As `data` was at the last check: that much of this run is in the totals already.
  AchievementData counted;
  std::vector<AchievementAttr> newlyCompleted;
  /// Before the totals are read, a check would save zeros over them.
  bool initialized = false;
};

}  // namespace tamber
