#pragma once

#include <vector>

#include "engine/animation/motion.h"
#include "engine/ui/picture.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// The home screen, in front of the showcase.
class MainUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<MainUI>& fields);
  static inline engine::Ref<MainUI> instance;

  static void Show(bool isShowModel);
  /// Seats the current role on the showcase.
  static void RefreshModel();
  /// What the player's world-cup roles and shoes are worth in diamonds, now that the event is over.
  static int WorldCupRefund();

  void Refresh();
  void CheckLoginBtn();
  void PlayLogoAnim();

  void OnClickStartGameEndLess();
  void OnClickPlantingTreeBtn();
  void OnClickCompetitionBtn();
  void OnClickAthleticsBtn();
  void OnClickChestBtn();
  void OnClickActivityBtn();
  void OnClickVipBtn();
  void OnClickMoreGameBtn();
  void OnClickServiceBtn();
  void OnClickSetBtn();
  void OnClickMusicBtn();
  void OnClickHelpBtn();
  void OnClickAboutBtn();
  void OnClickRedPacketBtn();
  void OnClickShareBtn();
  void OnClickLoginBtn();
  /// No platform shows this button.
  void OnClickDataRecoverBtn() {}
  /// Quits, on Android.
  void OnClose();

  /// The settings drawer.
  engine::Ref<engine::SceneObject> objSetContent;
  /// A New Year picture and the sprite it would take; the menu's logo changes by its own component instead.
  engine::Ref<engine::Picture> ResourceImage;
  engine::SpritePtr newYearSprite;
  engine::SpritePtr m_MusicOff, m_MusicOn;
  engine::Ref<engine::Picture> imgMusic;
  /// The challenge button moves to the right when the championship's shows.
  engine::Ref<engine::SceneObject> objAthleticsBtn, objAthleticsRightBtn, objCompeteBtn;
  engine::Ref<engine::SceneObject> objRedPackageBtn, objPlantingTreeBtn, objOnCloseBtn, objMoreGameBtn,
      objDataRecoverBtn;
  engine::Ref<engine::SceneObject> objQihooLoginBtn, objAnZhiLoginBtn;
  std::vector<engine::Ref<engine::Motion>> m_LOGOAnims;

 private:
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;
  void WhenStarted() override;
  void CheckIosHandle();
  void RefreshMusicButton();
  static void CheckWorldCupReward();
};

}  // namespace tamber
