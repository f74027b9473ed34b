#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/motion.h"
#include "engine/core/clock.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "foundation/callbacks.h"
#include "foundation/game_event.h"
#include "gameflow/master.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/prop_type.h"
#include "ui/iptv_panel.h"

namespace tamber {

class RoleAttr;
class UIPowerMeter;
struct ChallengeUserInfo;

/// What the run gives at its next milestone.
enum class RunAwardType {
  宠物,      ///< the pet egg
  开场飞行,  ///< a start flyer
  吸铁石,    ///< a magnet
  护盾,      ///< a shield
  金币,      ///< coins of the run
  宝箱,      ///< boxes
  苹果,      ///< an apple
  蜂蜜,      ///< honey
  排行,      ///< nothing; the revive offer shows the player's standing instead
};
ENGINE_ENUM(RunAwardType, 宠物, 开场飞行, 吸铁石, 护盾, 金币, 宝箱, 苹果, 蜂蜜, 排行)

/// The HUD. It lives for one run: the pause and the death screens only hide it.
class GameUI : public IptvPanel {
 public:
  /// Metres to the first pet's egg.
  static constexpr int kPetEggDistance = 2800;

  static void Describe(engine::Fields<GameUI>& fields);
  static inline engine::Ref<GameUI> instnce;

  static void Show();
  /// The first run's guide is still to be done.
  static bool is_Guide();
  /// False records it as done; true does nothing.
  static void SetIsGuide(bool pending);
  static bool Is_Swim_Guide() { return Master::is_Swim_Guide; }

  // Props. Only the magnet, double coins and the shield have a bar.
  void IsShowPropProgress(PropType type, bool show);
  void SetPropProgress(PropType type, float value);
  void OnClickDoubleCoin() { PressProp(PropType::DoubleCoin); }
  void OnClickShield() { PressProp(PropType::Shield); }
  void OnClickMagnet() { PressProp(PropType::Magnet); }
  void OnClickPushStartFlyBtn();
  void OnClickPause();

  // The remote steers the runner instead of a focus.
  bool OnPressedLeft() override;
  bool OnPressedRight() override;
  bool OnPressedUp() override;
  bool OnPressedDown() override;
  bool OnPressedConfirm() override;

  // Hints and flashes.
  /// The score has no flourish.
  void PlayScoreAni() {}
  void PlayMagnetAnim();
  void PlayShieldAnim();
  void StopHelmetHint();
  void GetShoesShowTip();
  void onHurt();

  // Pickups and the championship (game_ui_awards.cpp).
  /// The item that an award adds to, or ItemID::None.
  static int ItemOf(RunAwardType award);
  void PlayBoxAnim();
  void PlayerGetSnowMan();
  void PlayerGetWater();
  void PlayerGetFertilize();
  void ShowCompetitionCountDown(float seconds);

  // The football shooting (game_ui_world_cup.cpp).
  void ShowEnergyProgress(bool isShow);
  void ShowGuideEnergyProgress(CallBack_Void callback);
  float GetEnergyRatio() const;
  /// Counts a shot, and gives whether the match goes on.
  bool RoleShootChance(bool scored);
  void ShowTheShootResult();
  void Endless_ShowWorldCupWin();
  void UpdateShootTimes();
  void RefreshTitle();

  GAME_TYPE cur_Game_type = GAME_TYPE::EndLess;
  /// The prompt to buy the opening flight is up.
  bool is_PushStartFly = false;
  // The skills at work in this run.
  bool is_PetSkillStartFly = false, is_RoleSkillStartFly = false, is_PetSkillShield = false,
       is_PetSkillGetBox = false;
  RunAwardType m_RunAwardType = RunAwardType::宠物;
  int m_RunAwardCount = 0, m_RunAwardDistance = 0;
  /// The challenger passed last, if any.
  std::shared_ptr<const ChallengeUserInfo> prePassTarget;
  int m_ShootIn_Times = 0;
  CallBack_Void _callBackGuide;

  // The template's parts: figures and props.
  engine::Ref<engine::Label> textGetCoinNum, textScoreNum, textDouble, textShield, textMagnet, textShieldTips;
  std::vector<engine::Ref<engine::SceneObject>> m_RoleBlood;
  engine::Ref<engine::Slider> m_DoubleProgress, m_ShieldProgress, m_MagnetProgress;
  engine::Ref<engine::SceneObject> objDoubleProgress, objShieldProgress, objMagnetProgress, objMagnetBtn,
      objShieldBtn;
  engine::Ref<engine::SceneObject> objPushStartFly, imgGetShoesTip;
  float m_PushStartFlyTime = 3;
  engine::Ref<engine::Picture> imgHurt;
  engine::Ref<engine::Motion> m_GetShoesAnim;
  engine::Ref<engine::SceneObject> objProps, objInf, objBottom1, objBottom2, objRoleLife, objRoleChance;

  // The egg, boxes and event goods.
  engine::Ref<engine::SceneObject> objPetEgg, objPetEggTexts, transPetEggModel;
  engine::Ref<engine::SceneObject> objBox, objWater, objFertilize, objSnowMan, objSnowManCount;
  engine::Ref<engine::Label> textPetEggDistance, textBoxCount, textSnowMan;
  engine::Vector3 m_PetEggEndPos, m_BoxStartPos, m_SnowManStartPos;
  float m_PetEggMoveTime = 1, m_BoxMoveTime = 2, m_SnowManMoveTime = 2;
  engine::Ref<engine::Motion> m_BoxImageScaleAnim, m_SnowManImageScaleAnim;
  float m_GetBoxMinCDTime = 20;
  bool isShowSnow = true;

  // Challenges and the championship.
  engine::Ref<engine::SceneObject> objChallengeGroup, objDefeat;
  engine::Ref<engine::Label> textTitle, textEnemyName, textChallengeScore, textCompetitionCountDown;
  engine::Ref<engine::Picture> imgEnemyIcon;
  engine::Ref<engine::Motion> m_IconAnim;
  engine::Vector3 m_ChallengeGroupStartPos, m_ChallengeGroupEndPos;

  // The world cup.
  engine::Ref<engine::Label> m_shootTime, m_requireNum;
  engine::Ref<engine::SceneObject> objRequireNum;
  std::vector<engine::Ref<engine::SceneObject>> m_RoleShootBall;
  /// Shots left and goals needed, by stage.
  std::vector<int> cur_RoleShootTimes, require_ShootIn;
  engine::Ref<UIPowerMeter> m_powerMeter;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDestroyed() override;
  void WhenPaused(bool paused) override;
  void Step() override;

  void Refresh();
  void ApplyPetSkills();
  bool CheckIsPushStartFly();
  void ShowLives(int lives);
  void RefreshPropCounts();
  void OnItemCountChange(const std::any& sender, const GameEvent& event);
  void PressProp(PropType type);
  /// Free to use: the first-run guide lends its helmet.
  static bool IsLent(PropType type);
  bool UseProp(PropType type, bool isFree, bool showBuy);
  void OpenShopUICallBack();
  static bool MayPause();
  void Pause();
  engine::Routine doHurt();

  void InitAwards();
  void StepAwards();
  void SetNextReward();
  void GetNextReward();
  void GetPetEgg();
  void RollBoxInterval();
  void CheckWinterParty();
  void ResetFlights();
  engine::Routine FlyBox();
  engine::Routine FlySnowMan();
  void FlyToBoxCounter(engine::SceneObject& icon) const;
  void RefreshBoxCount();
  void RefreshSnowManCount();

  void InitChallegeGroup();
  void StepChallenge();
  void StepVersus();
  void StepGroupChallenge();
  const ChallengeUserInfo* nextTarget() const;
  void ShowTargetPortrait();
  void PlayPassAnimation();

  void EnterWorldCupLayout();
  engine::Routine ShowShotsLeft(int shotsLeft);

  static inline int m_GetGuideState = -1;

  const RoleAttr* cur_RoleAttr = nullptr;
  /// Lives on show.
  int cur_RoleBlood = 0;
  float i_PushStartFlyTime = 0;
  /// When the program went to the background.
  engine::DateTime pauseDuration;

  bool is_ShowPetEgg = false;
  int m_CurPlayerDistance = 0;
  bool is_CanPlayBoxAnim = true, is_CanPlaySnowManAnim = true;
  float m_GetBoxCDTime = 0, i_GetBoxTime = 0;

  int m_PlayerScore = 0;
  /// The others of the group, lowest score first.
  std::vector<std::shared_ptr<const ChallengeUserInfo>> m_ChallengeUsersInfo;
  int nextTargetIndex = -1;
};

}  // namespace tamber
