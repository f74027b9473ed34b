/*
 * Declares the object that answers the run's questions and requests to the menus: opening panels,
 * role and fairy details, props, survival, and the box and puzzle checks. It declares no fields of
 * its own. Four operations are answered inline through another member of the class, so a change to
 * that member also reaches callers of the inline one.
 */
#pragma once

#include "gameflow/tamber_game_inf.h"

namespace tamber {

/// The menus' side of the bridge. Each operation does nothing, or answers no, while what it forwards to is
/// absent.
class TamberGameInfimpl : public TamberGameInf {
 public:
  void LoadSceneAsset() override;
  void ShowMainUI() override;
  void ShowGameRunUI() override;
  void ShowStartGameUI() override;
  void LevelInit() override;
  bool PauseUIActiveSelf() override;

  Object CreateRole() override;
  int GetRoleId() override;
  bool IsMonkeyKing() override;
  // The life figure is the role's level: at level 3 this answers 3.
  int GetCurLife() override { return GetCurLevel(); }
  int GetCurLevel() override;
  bool InitFairy(LoadModelCallback callback) override;
  bool IsChangeBody() override;
  Object GetSkill(const std::string& skillTag) override;
  bool IsShoesUnlock() override;
  bool IsShoesUnlock(int shoesId) override;
  Object GenerateShoeEffect() override;
  bool IsCurShoesCanShowOnce() override;
  void GetShoesShowTip() override;
  void SetShoesShowAndHide(Object model, bool isShow) override;

  bool IsGuide() override;
  void SetIsGuideValue(bool isGuide) override;
  void GuideUIShow(Gesture gesture) override;
  void GuideUISetData(int type, int targetPath) override;
  void GuideUIHide() override;

  bool IsHelmet() override;
  bool IsFairyHelmet() override;
  bool IsMagnet() override;
  bool IsDoubleCoin() override;
  // Play has no doubling rule of its own. The answer is worked out again at each call, not
  // remembered from the start of the run.
  bool IsPlaytimeDoubleCoin() override { return IsDoubleCoin(); }
  float GetPropTime(PropType type) override;
  void GetProp(PropType type) override;
  // Takes the same path as a direct GetProp call with Magnet, so the two ways of starting a magnet
  // cannot drift apart.
  void StartMagnet() override { GetProp(PropType::Magnet); }
  void StartDoubleCoin() override;
  // Passes the StartFlyer prop type, so GetProp must keep handling that value for this call to
  // have an effect.
  void StartFlyer() override { GetProp(PropType::StartFlyer); }
  void UseHelmetProp() override;
  void DestroyHelmet() override;
  void DisableAll() override;
  void ShowMagnetHint() override;
  void ShowHelmetHint() override;
  void StopHelmetHint() override;

  void OnHurt() override;
  bool IsSurrection() override;
  void OnSusuivalSuccuss() override;
  void AddSusuivalCount() override;
  void SetSingleSurvivalCount(int count) override;
  void ShowPreDieUI(bool isShowCount) override;
  void ShowDieUI(bool isShowCount) override;
  void ResumeGame() override;

  void DefeatBoss() override;
  void KickAnimal() override;
  void PlayScoreAni() override;
  void playPathTween(Object target) override;

  bool IsDropBox() override;
  bool IsCreatePuzzle() override;
  void PlayBoxAni() override;
  bool IsShowSnowMan() override;
  bool IsShowWater() override;
  bool IsShowFertilize() override;
  void PlayerGetSnowMan() override;
  void PlayerGetWater() override;
  void PlayerGetFertilize() override;
  bool isJoinCompetition() override;
  bool IsCompetitionMode2() override;
  void showLimitTime(float secondsLeft) override;
};

}  // namespace tamber
