#pragma once

#include <array>

#include "online/ranks/challenge_types.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// One row of a challenge group's ranks.
class ChallengeRankUIItem : public engine::Component {
 public:
  static void Describe(engine::Fields<ChallengeRankUIItem>& fields);

  /// Without the player's own entry the row stays as it is.
  void Refresh(const ChallengeUserInfo& entry, const std::optional<ChallengeUserInfo>& own);

  engine::Ref<engine::Picture> imgRank, imgIcon, imgBackGround;
  engine::Ref<engine::Label> textRank, textName, textScore;
  engine::SpritePtr m_Rank1, m_Rank2, m_Rank3;
};

/// A prize: an item's icon and a count.
struct ChallengeRewardShow {
  static void Describe(engine::Fields<ChallengeRewardShow>& fields);

  engine::Ref<engine::Picture> imgReward;
  engine::Ref<engine::Label> textCount;
};

/// The ranks of the player's group, its three prizes and the time left. A challenge run starts from here.
class ChallengeRankUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ChallengeRankUI>& fields);
  /// Opens nothing once the player has left the challenge list.
  static void Show();

  void Refresh();
  void OnClose();
  void OnClickStartChallenge();
  bool OnPressedUp() override;
  bool OnPressedDown() override;

  static inline engine::Ref<ChallengeRankUI> instance;
  std::array<ChallengeRewardShow, 3> m_ChallengeReward;
  engine::Ref<engine::Label> textTimeCountDown;
  std::vector<engine::Ref<ChallengeRankUIItem>> m_ChallengeRankList;
  engine::Ref<engine::SceneObject> objChallengeRankItemTemplate;
  engine::Ref<engine::UiRect> transItemFather;
  engine::Vector3 m_StartPos;
  float m_HeightAdd = 110;
  /// Before the countdown first shows.
  float waitTime = 1;

 private:
  void WhenCreated() override { instance = this; }
  void Step() override;
  void RefreshRankReward();
  void RefreshRank();

  float interval = 0;
};

}  // namespace tamber
