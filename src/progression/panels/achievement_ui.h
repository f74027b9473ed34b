/*
 * Holds three views of the achievements: the list with its claim mark, the panel where point tiers
 * are claimed, and the banner for completed ones. The list and the tier panel derive from
 * IptvPanel; the rows and the banner are plain components. Each view keeps a static `instance`,
 * and the tier panel and the banner fill theirs in WhenCreated. Achievements arrive as
 * AchievementAttr, singly in a row's Refresh or as a list in ShowTips.
 */
#pragma once

#include <deque>

#include "progression/rewards/achievement_manager.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// One row of the achievement list.
class AchievementUIItem : public engine::Component {
 public:
  static void Describe(engine::Fields<AchievementUIItem>& fields);
  void Refresh(const AchievementAttr& row);

  engine::Ref<engine::Label> textDescribe, textRewardScore, textProgress, textNotComplete;
  engine::Ref<engine::SceneObject> objComplete;
};

class AchievementUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<AchievementUI>& fields);
  static void Show();
  static inline engine::Ref<AchievementUI> instance;

  // Renews only the claim mark; the rows have their own private RefreshRows.
  void Refresh() { CheckTips(); }
  /// Marks the reward button with the number of tiers that wait to be claimed.
  void CheckTips();
  void OnClickExchangeBtn();
  void OnClose();

  engine::Ref<engine::SceneObject> objItemTemplate, transItemFather, objTip;
  engine::Ref<engine::Label> textNum;
  float m_ItemDistanceAdd = 120;
  std::vector<engine::Ref<AchievementUIItem>> m_ItemsAttrList;

 private:
  void WhenCreated() override;
  void RefreshRows();
};

/// Where the point tiers are claimed.
class AchievementRewardUI : public IptvPanel {
 public:
  // Taken from the score table at compile time, so the count follows that table by itself. `tiers`
  // is a vector, and its length is not bound to this number.
  static constexpr int RewardCount = AchievementManager::m_RewardNeedScore.size();

  struct Tier {
    static void Describe(engine::Fields<Tier>& fields);

    engine::Ref<engine::SceneObject> objHalo, objGotRewardMark;
    engine::Ref<engine::Picture> objProgress;
  };

  static void Describe(engine::Fields<AchievementRewardUI>& fields);
  static void Show();
  static inline engine::Ref<AchievementRewardUI> instance;

  void OnClickGetReward(int tier);
  void OnClose();

  std::vector<Tier> tiers;
  engine::Ref<engine::Label> textScore;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh();
};

/// The banner that announces completed achievements, one after another.
class AchievementTipsUI : public engine::Component {
 public:
  static void Describe(engine::Fields<AchievementTipsUI>& fields);
  static inline engine::Ref<AchievementTipsUI> instance;

  void ShowTips(const std::vector<AchievementAttr>& completed);

  // The two points differ only in height, by 325 units.
  engine::Vector3 m_StartPos{0, 150, 0}, m_EndPos{0, -175, 0};
  float m_StartInTime = 0.5f, m_StopTime = 1, m_EndOutTime = 0.5f;
  engine::Ref<engine::SceneObject> objContent;
  engine::Ref<engine::Label> textTips;

 private:
  void WhenCreated() override { instance = this; }
  engine::Routine Announce();

  std::deque<AchievementAttr> m_CompleteList;
};

}  // namespace tamber
