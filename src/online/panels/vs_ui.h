#pragma once

#include <array>

#include "ui/iptv_panel.h"

namespace engine {
class Motion;
}

namespace tamber {

struct ChallengeUserInfo;

/// The versus panel, which shows ChallengeManager's `vsUIState`. Before the run a reel of portraits stops on
/// the opponent and the run starts; after it the outcome is shown, and a win is paid.
class VSUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<VSUI>& fields);
  static void Show();

  void Refresh();
  void OnHide();

  static inline engine::Ref<VSUI> instance;
  engine::Ref<engine::Picture> imgPlayerIcon, imgReward, imgWinReward;
  engine::Ref<engine::Label> textPlayerName, textFightValue, textOtherPlayerName, textOtherPlayerFightValue,
      textReward, textWinReward;
  /// The reel. The first ends on the opponent.
  std::array<engine::Ref<engine::Picture>, 3> m_EnemyIcons;
  engine::Ref<engine::SceneObject> objOtherPlayerFightValue, objImageDesc, objImageVS, objImageEffect,
      objImageEffect2, objRewardInfo, objWinInfo, objLoseInfo, objWaitInfo, objSureBtn;
  engine::Ref<engine::Motion> ImageEffectAnim, ImageEffect2Anim;
  int m_RotateCount = 30;
  /// Of the reel's fast steps together.
  float m_ToltalTime = 3;
  /// Between two faces of the reel.
  float m_Gap = 160;

 private:
  void WhenCreated() override { instance = this; }
  void OnBackKey();

  void RefreshPage();
  void RefreshMatch();
  void RefreshReward();
  void RefreshWin();
  void RefreshLose() { ShowNoWin(*objLoseInfo); }
  void RefreshWait() { ShowNoWin(*objWaitInfo); }
  void ShowNoWin(engine::SceneObject& outcome);
  void ShowOpponent();
  void SetEnemyInfo();
  static void SetRandomImageIcon(engine::Ref<engine::Picture> image);

  engine::Routine IconAnim();
  engine::Routine TurnReel(int incoming, float seconds, float stopAt);
  engine::Routine StartGame();
};

/// After a ranked run that overtook someone: the two rank markers change places.
class RankChangeUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<RankChangeUI>& fields);
  /// For the challenger that the run's HUD saw passed last.
  static void Show();
  static void Show(const ChallengeUserInfo& overtaken);

  void Refresh(const ChallengeUserInfo& overtaken);
  void Test() { Run(StartAnim()); }
  void OnClose();

  static inline engine::Ref<RankChangeUI> instance;
  engine::Ref<engine::Label> textPlayerName, textPlayerScore, textPlayerRank, textOtherName, textOtherScore,
      textOtherRank;
  engine::Ref<engine::Picture> imgPlayerIcon, imgOtherIcon;
  engine::Ref<engine::SceneObject> transPlayerRank, transOtherRank;

 private:
  void WhenCreated() override { instance = this; }
  engine::Routine StartAnim();

  engine::Vector3 m_PlayerLocalPos, m_OtherLocalPos;
};

}  // namespace tamber
