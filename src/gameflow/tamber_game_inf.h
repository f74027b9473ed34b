#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "gameflow/bridge_holder.h"
#include "progression/item_type.h"
#include "progression/prop_type.h"

namespace engine {
class SceneObject;
}

namespace tamber {

enum class Gesture;

using LoadModelCallback =
    std::function<void(const std::string& modelId, engine::Ref<engine::SceneObject> model)>;

/// What the run tells and asks the menus. Every operation does nothing and answers no by default, so an
/// implementation overrides only those that it has a use for.
class TamberGameInf {
 public:
  using Object = engine::Ref<engine::SceneObject>;

  virtual ~TamberGameInf() = default;

  // Loading, and the start of a run.
  virtual void LoadSceneAsset() {}
  virtual void ShowMainUI() {}
  virtual void ShowGameRunUI() {}
  virtual void InitGameRunUIData() {}
  virtual void ShowStartGameUI() {}
  virtual void LevelInit() {}
  virtual void ResetPlayInfo() {}
  virtual void SetAwardDis(int /*distance*/) {}
  virtual bool PauseUIActiveSelf() { return false; }

  // The role, its shoes and its pet.
  virtual Object CreateRole() { return {}; }
  /// The role's item id less 100.
  virtual int GetRoleId() { return 0; }
  virtual bool IsMonkeyKing() { return false; }
  virtual int GetCurLife() { return 0; }
  virtual int GetCurLevel() { return 0; }
  virtual void AddCurRoleLife() {}
  /// Calls back at once with the pet's model; false without a pet.
  virtual bool InitFairy(LoadModelCallback /*callback*/) { return false; }
  /// Whether the winged horse has reached its second form.
  virtual bool IsChangeBody() { return false; }
  virtual Object GetSkill(const std::string& /*skillTag*/) { return {}; }
  virtual bool IsShoesUnlock() { return false; }
  virtual bool IsShoesUnlock(int /*shoesId*/) { return false; }
  virtual std::string ShoesTransName() { return {}; }
  virtual std::string ShoesTransNameOld() { return {}; }
  virtual Object GenerateShoeEffect() { return {}; }
  virtual bool IsCurShoesCanShowOnce() { return false; }
  virtual void GetShoesShowTip() {}
  virtual void SetShoesShowAndHide(Object /*model*/, bool /*isShow*/) {}
  virtual void SetShoesInGameId() {}

  // The first run's guide.
  virtual bool IsGuide() { return false; }
  virtual void SetIsGuideValue(bool /*isGuide*/) {}
  virtual void GuideUIShow(Gesture /*gesture*/) {}
  virtual void GuideUISetData(int /*type*/, int /*targetPath*/) {}
  virtual void GuideUIHide() {}
  virtual void ShowPanelGuideUI() {}

  // Props.
  virtual bool IsHelmet() { return false; }
  virtual bool IsFairyHelmet() { return false; }
  virtual bool IsMagnet() { return false; }
  virtual bool IsDoubleCoin() { return false; }
  virtual bool IsPlaytimeDoubleCoin() { return false; }
  virtual float GetPropTime(PropType /*type*/) { return 0; }
  /// The runner picked one up on the road.
  virtual void GetProp(PropType /*type*/) {}
  virtual void CollectProp(PropType /*type*/) {}
  virtual void StartMagnet() {}
  virtual void StartDoubleCoin() {}
  virtual void StartFlyer() {}
  virtual void UseHelmetProp() {}
  virtual void DestroyHelmet() {}
  virtual void DisableAll() {}
  virtual void ShowMagnetHint() {}
  virtual void ShowHelmetHint() {}
  virtual void StopHelmetHint() {}

  // Hits, death and revival.
  virtual void OnHurt() {}
  virtual void AddDeadNum() {}
  /// Whether the pet revives the runner.
  virtual bool IsSurrection() { return false; }
  virtual void OnSusuivalSuccuss() {}
  virtual void AddSusuivalCount() {}
  virtual void SetSingleSurvivalCount(int /*count*/) {}
  virtual void ShowPreDieUI(bool /*isShowCount*/) {}
  virtual void ShowDieUI(bool /*isShowCount*/) {}
  virtual void ResumeGame() {}

  // Deeds on the road.
  virtual void DefeatBoss() {}
  virtual void KickAnimal() {}
  virtual void AttackObstacle(ItemType /*type*/) {}
  virtual void AddSlideObstacle() {}
  virtual void ScenePassed(int /*themeId*/) {}
  virtual void SetGameDistances() {}
  virtual void PlayScoreAni() {}
  virtual void GetHighScoreItem(int /*type*/) {}
  virtual void AddLotteryNum(int /*count*/) {}
  virtual void AddPlayerRedEnvelope(int /*count*/) {}
  virtual void playPathTween(Object /*target*/) {}

  // Drops, events and the championship.
  virtual bool IsDropBox() { return false; }
  virtual bool IsCreatePuzzle() { return false; }
  virtual void PlayBoxAni() {}
  virtual void activtyActivity() {}
  virtual bool IsShowSnowMan() { return false; }
  virtual bool IsShowWater() { return false; }
  virtual bool IsShowFertilize() { return false; }
  virtual void PlayerGetSnowMan() {}
  virtual void PlayerGetWater() {}
  virtual void PlayerGetFertilize() {}
  virtual bool isJoinCompetition() { return false; }
  virtual bool IsCompetitionMode2() { return false; }
  virtual void showLimitTime(float /*secondsLeft*/) {}
};

using TamberGameManager = BridgeHolder<TamberGameInf>;

/// Null while the game scene runs without the menus.
inline TamberGameInf* GameInf() { return TamberGameManager::getInstance().mInf.get(); }

}  // namespace tamber
