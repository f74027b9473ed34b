#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/iptv_panel.h"

namespace tamber {

struct TovarinUserInfo;

/// One row of the toy-prize leaderboard.
class RankItem : public engine::Component {
 public:
  static void Describe(engine::Fields<RankItem>& fields);

  void Refresh(const TovarinUserInfo& info);

  engine::Ref<engine::Label> textRank, textName, textScore;
  /// Covers the number of the first three places.
  engine::Ref<engine::Picture> imgMedal;
};

/// The server's leaderboard for the toy prizes, with the time left until the big draw.
class ToyRewardUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ToyRewardUI>& fields);
  static inline engine::Ref<ToyRewardUI> instance;
  static void Show();

  void RefreshInfo(const std::string& reply);
  void OnClickCheck();
  bool OnPressedUp() override { return Scroll(-1); }
  bool OnPressedDown() override { return Scroll(1); }
  void OnClose();

  engine::Ref<engine::Label> textTimeCount, textMyRank, textMyScore, textCurPlayer;
  engine::Ref<engine::SceneObject> itemTemplate, transItemFather;
  std::string curPlayerStr = "实时排行榜 共有<x>玩家在线";
  std::vector<engine::Ref<RankItem>> m_RankItemList;

 private:
  void WhenCreated() override { instance = this; }
  /// False at the list's end, where the key moves the focus instead.
  bool Scroll(int direction) const;
  void ShowRows(const std::vector<TovarinUserInfo>& entries);

  /// Seconds.
  int m_OverTime = 0;
  std::string curUserCount;
};

/// The prize hub: the way to the leaderboard, reward codes, achievements, toy cards and mail.
class TreasureChestUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<TreasureChestUI>& fields);
  static inline engine::Ref<TreasureChestUI> instance;
  static void Show();

  void OnClickToyReward();
  void OnClickRewardKey();
  void OnClickAchievement();
  void OnClickRewardCenter();
  void OnClickPuzzle();
  void OnClickEmail();
  void OnClose();

  engine::Ref<engine::Label> textPlayerNumber;
  engine::Ref<engine::SceneObject> objRewardKey, objRewardCenter;

 private:
  void WhenCreated() override;
};

}  // namespace tamber
