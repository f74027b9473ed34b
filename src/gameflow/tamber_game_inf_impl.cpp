/*
 * Answers the run's calls by handing each to the menu side: the HUD, the managers of roles, pets,
 * shoes and props, and the death flow. It keeps no state of its own here, so answers are read
 * afresh from those singletons. Many of them may be absent, and calls to the HUD, the prop manager
 * or the guide are then dropped or answered with a default; the role, pet and achievement managers
 * and the data controller are used unchecked and must exist first. A death enters through the
 * pre-death or the death screen, which choose between an offer and the results, and a revived run
 * comes back through the resume call.
 */
#include "gameflow/tamber_game_inf_impl.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "events/drops/item_drop_mgr.h"
#include "events/winterparty/winter_party_manager.h"
#include "foundation/game_data_manager.h"
#include "foundation/game_data_types.h"
#include "foundation/path_tween.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/hud/pause_ui.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "gameflow/revive/death.h"
#include "gameflow/revive/resurrection_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "player/gesture.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_model_animation_control.h"
#include "progression/pets/pet_manager.h"
#include "progression/prop_manager.h"
#include "progression/prop_type.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "roads/triggers/guide_triggers.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/models/game_model_helper.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

namespace {

constexpr int kMonkeyKing = ItemID::Role4;
constexpr int kWingedHorse = 37;
constexpr int kPetReviveSkill = 2;
/// Past this many automatic revivals a death ends the run without an offer.
constexpr int kMostRevivals = 30, kMostChampionshipRevivals = 9;

// Calls a GameUI method if the HUD exists and otherwise drops the call. The identity type keeps
// the arguments out of deduction, so their types come from the method pointer alone and what the
// caller passes is converted to them.
template <class... Arguments>
void TellHud(void (GameUI::*operation)(Arguments...), std::type_identity_t<Arguments>... arguments) {
  if (GameUI::instnce) (*GameUI::instnce.*operation)(arguments...);
}

// Logs when there is no prop manager but still returns null, so callers must test the result.
PropManager* PropsOrComplain() {
  if (!PropManager::instance) LogError("wrong");
  return PropManager::instance.Get();
}

// Takes the flag as a pointer to member, so one null check serves every prop. Without a manager
// each prop reads as off.
bool IsPropOn(bool PropUseState::*prop) {
  const PropManager* props = PropsOrComplain();
  return props && props->m_PropUseState.*prop;
}

// The category is the first item id of a kind, such as Role1 or Pet1, and picks the loader. Null
// when that category has no loader.
Ref<SceneObject> LoadModel(int category, int itemId, bool isGame) {
  const Ref<GameModelHelper> loader = GameModelHelper::getGameModelHelperByItemIDStart(category);
  return loader ? loader->loadModle(itemId, false, 0, isGame).modelObj : nullptr;
}

int CurrentShoes() { return RoleManager::instance->CurrentRole().shoesID; }

}  // namespace

// Loads nothing itself: it tells the loading screen, if there is one, that loading is complete.
void TamberGameInfimpl::LoadSceneAsset() {
  if (LoadingUI::instance) LoadingUI::instance->OnLoadComplete();
}

void TamberGameInfimpl::ShowMainUI() {
  DemoSceneManager::instance()->CameraMoveFar();
  MainUI::Show(true);
}

void TamberGameInfimpl::ShowGameRunUI() { GameUI::Show(); }

void TamberGameInfimpl::ShowStartGameUI() {
  if (GameUI::instnce) GameUI::instnce->is_PushStartFly = true;
}

void TamberGameInfimpl::LevelInit() { ItemDropMgr::LevelInit(); }

bool TamberGameInfimpl::PauseUIActiveSelf() {
  return PauseUI::instance && PauseUI::instance->Object().IsActiveInTree();
}

Ref<SceneObject> TamberGameInfimpl::CreateRole() {
  return LoadModel(ItemID::Role1, RoleManager::instance->cur_RoleId(), true);
}

int TamberGameInfimpl::GetRoleId() { return RoleManager::instance->cur_RoleId() - ItemID::Role1; }

bool TamberGameInfimpl::IsMonkeyKing() { return RoleManager::instance->cur_RoleId() == kMonkeyKing; }

int TamberGameInfimpl::GetCurLevel() { return ItemManager::LevelOf(RoleManager::instance->cur_RoleId()); }

// The callback runs before this returns true, and never runs when it returns false. That happens
// with no pet chosen (an id of 0 or less), a pet below the equip level, or a model that fails to
// load.
bool TamberGameInfimpl::InitFairy(LoadModelCallback callback) {
  const int petId = PetManager::instance->cur_PetId();
  if (petId <= 0 || ItemManager::LevelOf(petId) < PetManager::m_PetEquipLevel) return false;
  const Object model = LoadModel(ItemID::Pet1, petId, false);
  if (!model) return false;
  callback(std::to_string(petId), model);
  return true;
}

// Looks at the level of item 37 itself, whichever pet is chosen at the moment.
bool TamberGameInfimpl::IsChangeBody() {
  return ItemManager::LevelOf(kWingedHorse) >= DataController::instance->horseChangeLevel;
}

// The tag is ignored; each call creates a new object named "obj".
Ref<SceneObject> TamberGameInfimpl::GetSkill(const std::string&) { return SceneObject::Create("obj"); }

bool TamberGameInfimpl::IsShoesUnlock() { return IsShoesUnlock(CurrentShoes()); }

bool TamberGameInfimpl::IsShoesUnlock(int shoesId) { return ItemManager::Owns(shoesId); }

Ref<SceneObject> TamberGameInfimpl::GenerateShoeEffect() {
  return ShoesManager::instance->GetShoesEffect(CurrentShoes());
}

// Owned shoes answer no at once, without asking the shoes manager.
bool TamberGameInfimpl::IsCurShoesCanShowOnce() {
  return !IsShoesUnlock() && ShoesManager::instance->IsShoeCanShowOnce();
}

void TamberGameInfimpl::GetShoesShowTip() { TellHud(&GameUI::GetShoesShowTip); }

void TamberGameInfimpl::SetShoesShowAndHide(Object model, bool isShow) {
  if (const auto control = model ? model->Find<RoleModelAnimationControl>() : nullptr)
    control->IsShowShoes(isShow);
}

bool TamberGameInfimpl::IsGuide() { return GameUI::is_Guide(); }

void TamberGameInfimpl::SetIsGuideValue(bool isGuide) { GameUI::SetIsGuide(isGuide); }

void TamberGameInfimpl::GuideUIShow(Gesture gesture) { GuideUI::Show(gesture); }

void TamberGameInfimpl::GuideUISetData(int type, int targetPath) {
  if (GuideUI::instance) GuideUI::instance->SetData(type, targetPath);
}

void TamberGameInfimpl::GuideUIHide() {
  if (GuideUI::instance) GuideUI::instance->HidePage();
}

bool TamberGameInfimpl::IsHelmet() { return IsPropOn(&PropUseState::isShield); }

bool TamberGameInfimpl::IsFairyHelmet() { return GameUI::instnce && GameUI::instnce->is_PetSkillShield; }

bool TamberGameInfimpl::IsMagnet() { return IsPropOn(&PropUseState::isMagent); }

bool TamberGameInfimpl::IsDoubleCoin() { return IsPropOn(&PropUseState::isDoubleCoin); }

// Zero comes back only for DoubleCoin while none of the five flags is set. With just the shield
// on, even DoubleCoin is passed to the prop manager. Without a manager, every type gets the
// longest double coin time.
float TamberGameInfimpl::GetPropTime(PropType type) {
  if (!PropManager::instance) return PropManager::MaxDoublecoinTime;
  const PropUseState& state = PropManager::instance->m_PropUseState;
  const bool anyOn =
      state.isDoubleCoin || state.isStartFly || state.isFreeShield || state.isShield || state.isMagent;
  return type == PropType::DoubleCoin && !anyOn ? 0 : PropManager::instance->GetPropTime(type);
}

void TamberGameInfimpl::GetProp(PropType type) {
  if (!PropManager::instance) return;
  PropManager& props = *PropManager::instance;
  switch (type) {
    case PropType::Magnet:
      props.UseMagnet(true, true);
      return TellHud(&GameUI::IsShowPropProgress, type, true);
    case PropType::DoubleCoin:
      props.UseDoubleCoin(true, true);
      return TellHud(&GameUI::IsShowPropProgress, type, true);
    case PropType::Helmet:
      // A helmet on the road is only the cue to put on one of the player's own.
      props.UseShield(false, true);
      // The flag is read after UseShield, so the progress display follows whether a shield is
      // really on. It is shown under Shield, not under the Helmet type that was picked up.
      return TellHud(&GameUI::IsShowPropProgress, PropType::Shield, props.m_PropUseState.isShield);
    case PropType::StartFlyer:
      return props.OnStartFly();
    default:
      return;
  }
}

void TamberGameInfimpl::StartDoubleCoin() {
  if (PropManager* props = PropsOrComplain()) props->UseDoubleCoin(true, true);
}

// During the guide the click goes through even if the player owns no shield. Without a HUD nothing
// happens, not even the tip to buy one.
void TamberGameInfimpl::UseHelmetProp() {
  if (!GameUI::instnce) return;
  if (ItemManager::Owns(ItemID::Shield) || GameUI::is_Guide()) return GameUI::instnce->OnClickShield();
  GameHelper::Tip("请购买安全帽!");
}

void TamberGameInfimpl::DestroyHelmet() {
  if (PropManager::instance) PropManager::instance->OnDestroyShield();
}

void TamberGameInfimpl::DisableAll() {
  if (PropManager::instance) PropManager::instance->StopAll();
}

void TamberGameInfimpl::ShowMagnetHint() { TellHud(&GameUI::PlayMagnetAnim); }

void TamberGameInfimpl::ShowHelmetHint() { TellHud(&GameUI::PlayShieldAnim); }

void TamberGameInfimpl::StopHelmetHint() { TellHud(&GameUI::StopHelmetHint); }

void TamberGameInfimpl::OnHurt() { TellHud(&GameUI::onHurt); }

// True when the chosen pet's usable skills include skill 2; no pet, or one without attributes,
// means no.
bool TamberGameInfimpl::IsSurrection() {
  const int petId = PetManager::instance->cur_PetId();
  const PetAttr* pet = petId > 0 ? PetManager::instance->GetPetAttribute(petId) : nullptr;
  return pet && std::ranges::count(pet->GetPetCanUseSkillIdList(), kPetReviveSkill) > 0;
}

// Raises two counters: the one ShowDieUI holds against the revival limits, and the Resurrect_Count
// total. AddSusuivalCount alone leaves the limits untouched.
void TamberGameInfimpl::OnSusuivalSuccuss() {
  ++DataController::instance->singleSurvivalCount;
  AddSusuivalCount();
}

void TamberGameInfimpl::AddSusuivalCount() { GameDataManager::addVal(G_DataType::Resurrect_Count, 1); }

void TamberGameInfimpl::SetSingleSurvivalCount(int count) {
  DataController::instance->singleSurvivalCount = count;
}

// Opens the death, then picks the first screen. The click offer needs its switch on, no successful
// payment of its charge so far, a role above level 1 and the gift box check to pass; otherwise
// ShowDieUI takes over the same death.
void TamberGameInfimpl::ShowPreDieUI(bool isShowCount) {
  Death::Begin();
  DataController& hub = *DataController::instance;
  hub.isShowNewResurrectionUI = hub.isOpenClickResurrection() &&
                                PaymentManager::GetPaySuccessTimes(ClickResurrectionUI::kOfferCharge) == 0;
  if (!hub.isShowNewResurrectionUI || GetCurLevel() <= 1 ||
      !hub.IsShowDeadGiftBox(hub.newReeurrectionTimes)) {
    return ShowDieUI(isShowCount);
  }
  GameHelper::HidePanelCustom(UIPanelNames::GAMEUI, false);
  ClickResurrectionUI::Show();
}

void TamberGameInfimpl::ShowDieUI(bool isShowCount) {
  // A death already begun by ShowPreDieUI and still undecided is carried on; a new one begins only
  // when the current one has been settled.
  if (!Death::IsUndecided(Death::Current())) Death::Begin();
  GameHelper::HidePanelCustom(UIPanelNames::GAMEUI, false);
  const int revivals = DataController::instance->singleSurvivalCount;
  // In the championship isShowCount ends the run at once, and so does a count of 10, while 9 still
  // gets the offer. Elsewhere isShowCount has no effect: 30 revivals still get the offer, 31 go to
  // the results.
  const bool over =
      InChampionship() ? isShowCount || revivals > kMostChampionshipRevivals : revivals > kMostRevivals;
  over ? Death::ShowResults() : ResurrectionUI::Show();
}

// Switches the HUD object on again before the run continues, since the death screens hide that
// panel.
void TamberGameInfimpl::ResumeGame() {
  if (GameUI::instnce) GameUI::instnce->Object().SetActive(true);
  ContinueRun();
}

void TamberGameInfimpl::DefeatBoss() { AchievementManager::instance->defeatBoss(); }

void TamberGameInfimpl::KickAnimal() { AchievementManager::instance->kickAnimal(); }

void TamberGameInfimpl::PlayScoreAni() { TellHud(&GameUI::PlayScoreAni); }

void TamberGameInfimpl::playPathTween(Object target) {
  if (const Ref<Path_tween> path = target ? target->Find<Path_tween>() : nullptr) path->startPathDuration(1);
}

bool TamberGameInfimpl::IsDropBox() { return ItemDropMgr::IsDropBox(); }

// With 10 map pieces or fewer the answer is no and nothing is rolled. From 11 on, rolls of 0 to 5
// succeed, about six in a hundred if the rolls are even.
bool TamberGameInfimpl::IsCreatePuzzle() {
  constexpr int kPiecesWithout = 10, kHighestRoll = 5;
  return RunInf() && RunInf()->GetTotalMapCount() > kPiecesWithout && Random().Int(0, 100) <= kHighestRoll;
}

void TamberGameInfimpl::PlayBoxAni() { TellHud(&GameUI::PlayBoxAnim); }

bool TamberGameInfimpl::IsShowSnowMan() {
  return WinterPartyManager::instance && WinterPartyManager::instance->IsShowSnowMan();
}

bool TamberGameInfimpl::IsShowWater() {
  return WinterPartyManager::instance && WinterPartyManager::instance->IsShowWater();
}

bool TamberGameInfimpl::IsShowFertilize() {
  return WinterPartyManager::instance && WinterPartyManager::instance->IsShowFertilize();
}

void TamberGameInfimpl::PlayerGetSnowMan() { TellHud(&GameUI::PlayerGetSnowMan); }

void TamberGameInfimpl::PlayerGetWater() { TellHud(&GameUI::PlayerGetWater); }

void TamberGameInfimpl::PlayerGetFertilize() { TellHud(&GameUI::PlayerGetFertilize); }

// Narrower than IsCompetitionMode2: the championship run must also be of the endless kind.
bool TamberGameInfimpl::isJoinCompetition() {
  return InChampionship() && ChosenRunKind() == GAME_TYPE::EndLess;
}

bool TamberGameInfimpl::IsCompetitionMode2() { return InChampionship(); }

void TamberGameInfimpl::showLimitTime(float secondsLeft) {
  TellHud(&GameUI::ShowCompetitionCountDown, secondsLeft);
}

}  // namespace tamber
