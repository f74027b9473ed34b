/*
 * Builds and drives the in-run display: lives, score, prop buttons, the start-fly offer, pausing
 * and the remote's keys. Show creates or reveals the panel and then calls Refresh, which reads the
 * role and pet, settles the opening flight and sets up awards and challenges. Step then polls the
 * run each frame and hands over to the award and challenge steps. Button presses and the confirm
 * key meet in UseProp, driven by the kProps table. Pausing hides the panel, and switching it on
 * again passes through WhenEnabled without Refresh, so the progress of the run is kept.
 */
#include "gameflow/hud/game_ui.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/scene/registry.h"
#include "events/worldcup/ui_power_meter.h"
#include "foundation/game_event.h"
#include "gameflow/flow_steps.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/hud/pause_ui.h"
#include "gameflow/master.h"
#include "gameflow/stored_value.h"
#include "gameflow/tamber_ui_inf.h"
#include "player/gesture.h"
#include "progression/inventory/item.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/prop_manager.h"
#include "progression/prop_type.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/skill_manager.h"
#include "roads/triggers/guide_triggers.h"
#include "shop/adverts/video_services.h"
#include "shop/panels/shop_ui.h"
#include "ui/game_helper.h"
#include "ui/iptv_panel.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(GameUI)

namespace {

/// A prop with a button and a bar on the HUD.
struct HudProp {
  PropType type;
  int itemId;
  const char* logName;
  // Pointers to members let one row name the flag, the use method and the widgets of a prop, so
  // the same few functions serve every row.
  bool PropUseState::*inForce;
  bool (PropManager::*use)(bool isFree, bool showBuy);
  Ref<Label> GameUI::*count;
  Ref<Slider> GameUI::*bar;
  Ref<SceneObject> GameUI::*barHolder;
};

/// In the order in which the remote's confirm key tries them.
constexpr HudProp kProps[] = {
    {PropType::DoubleCoin, ItemID::DoubleCoin, "双倍金币按钮", &PropUseState::isDoubleCoin,
     &PropManager::UseDoubleCoin, &GameUI::textDouble, &GameUI::m_DoubleProgress, &GameUI::objDoubleProgress},
    {PropType::Shield, ItemID::Shield, "护盾按钮", &PropUseState::isShield, &PropManager::UseShield,
     &GameUI::textShield, &GameUI::m_ShieldProgress, &GameUI::objShieldProgress},
    {PropType::Magnet, ItemID::Magnet, "吸铁石按钮", &PropUseState::isMagent, &PropManager::UseMagnet,
     &GameUI::textMagnet, &GameUI::m_MagnetProgress, &GameUI::objMagnetProgress},
};

constexpr const char* kPage = "游戏界面";
// Holds 0 until the first run's guide is done and 1 afterwards.
constexpr CodedValue<int> kGuideDone{"isGuide"};

// Null for a type without a row. The two bar setters accept that and do nothing, but PressProp and
// UseProp dereference the result at once, so they may be given only types listed in kProps.
const HudProp* FindProp(PropType type) {
  const HudProp* found = std::ranges::find(kProps, type, &HudProp::type);
  return found == std::end(kProps) ? nullptr : found;
}

bool Steer(Gesture gesture) {
  RunInf()->PlayerMove(gesture);
  return true;
}

void Pulse(SceneObject& button) {
  button.SetLocalScale(Vector3::kOne * 0.9f);
  ScaleTo(button, Vector3::kOne * 1.2f, 0.5f).Yoyo(6).Then([&button] {
    // The swing runs between 0.9 and 1.2, neither of which is the resting size, so the end has to
    // put it back.
    button.SetLocalScale(Vector3::kOne);
  });
}

}  // namespace

// Ties names to members and messages to handlers. The strings are what the outside refers to, so
// renaming a member must leave its string alone.
void GameUI::Describe(Fields<GameUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textGetCoinNum", &GameUI::textGetCoinNum);
  fields.Add("textScoreNum", &GameUI::textScoreNum);
  fields.Add("textDouble", &GameUI::textDouble);
  fields.Add("textShield", &GameUI::textShield);
  fields.Add("textMagnet", &GameUI::textMagnet);
  fields.Add("textShieldTips", &GameUI::textShieldTips);
  fields.Add("m_RoleBlood", &GameUI::m_RoleBlood);
  fields.Add("m_DoubleProgress", &GameUI::m_DoubleProgress);
  fields.Add("m_ShieldProgress", &GameUI::m_ShieldProgress);
  fields.Add("m_MagnetProgress", &GameUI::m_MagnetProgress);
  fields.Add("objDoubleProgress", &GameUI::objDoubleProgress);
  fields.Add("objShieldProgress", &GameUI::objShieldProgress);
  fields.Add("objMagnetProgress", &GameUI::objMagnetProgress);
  fields.Add("objMagnetBtn", &GameUI::objMagnetBtn);
  fields.Add("objShieldBtn", &GameUI::objShieldBtn);
  fields.Add("objPushStartFly", &GameUI::objPushStartFly);
  fields.Add("imgGetShoesTip", &GameUI::imgGetShoesTip);
  fields.Add("m_PushStartFlyTime", &GameUI::m_PushStartFlyTime);
  fields.Add("imgHurt", &GameUI::imgHurt);
  fields.Add("m_GetShoesAnim", &GameUI::m_GetShoesAnim);
  fields.Add("objProps", &GameUI::objProps);
  fields.Add("objInf", &GameUI::objInf);
  fields.Add("objBottom1", &GameUI::objBottom1);
  fields.Add("objBottom2", &GameUI::objBottom2);
  fields.Add("objRoleLife", &GameUI::objRoleLife);
  fields.Add("objRoleChance", &GameUI::objRoleChance);
  fields.Add("objPetEgg", &GameUI::objPetEgg);
  fields.Add("objPetEggTexts", &GameUI::objPetEggTexts);
  fields.Add("transPetEggModel", &GameUI::transPetEggModel);
  fields.Add("objBox", &GameUI::objBox);
  fields.Add("objWater", &GameUI::objWater);
  fields.Add("objFertilize", &GameUI::objFertilize);
  fields.Add("objSnowMan", &GameUI::objSnowMan);
  fields.Add("objSnowManCount", &GameUI::objSnowManCount);
  fields.Add("textPetEggDistance", &GameUI::textPetEggDistance);
  fields.Add("textBoxCount", &GameUI::textBoxCount);
  fields.Add("textSnowMan", &GameUI::textSnowMan);
  fields.Add("m_PetEggEndPos", &GameUI::m_PetEggEndPos);
  fields.Add("m_BoxStartPos", &GameUI::m_BoxStartPos);
  fields.Add("m_SnowManStartPos", &GameUI::m_SnowManStartPos);
  fields.Add("m_PetEggMoveTime", &GameUI::m_PetEggMoveTime);
  fields.Add("m_BoxMoveTime", &GameUI::m_BoxMoveTime);
  fields.Add("m_SnowManMoveTime", &GameUI::m_SnowManMoveTime);
  fields.Add("m_BoxImageScaleAnim", &GameUI::m_BoxImageScaleAnim);
  fields.Add("m_SnowManImageScaleAnim", &GameUI::m_SnowManImageScaleAnim);
  fields.Add("m_GetBoxMinCDTime", &GameUI::m_GetBoxMinCDTime);
  fields.Add("isShowSnow", &GameUI::isShowSnow);
  fields.Add("objChallengeGroup", &GameUI::objChallengeGroup);
  fields.Add("objDefeat", &GameUI::objDefeat);
  fields.Add("textTitle", &GameUI::textTitle);
  fields.Add("textEnemyName", &GameUI::textEnemyName);
  fields.Add("textChallengeScore", &GameUI::textChallengeScore);
  fields.Add("textCompetitionCountDown", &GameUI::textCompetitionCountDown);
  fields.Add("imgEnemyIcon", &GameUI::imgEnemyIcon);
  fields.Add("m_IconAnim", &GameUI::m_IconAnim);
  fields.Add("m_ChallengeGroupStartPos", &GameUI::m_ChallengeGroupStartPos);
  fields.Add("m_ChallengeGroupEndPos", &GameUI::m_ChallengeGroupEndPos);
  fields.Add("m_shootTime", &GameUI::m_shootTime);
  fields.Add("m_requireNum", &GameUI::m_requireNum);
  fields.Add("objRequireNum", &GameUI::objRequireNum);
  fields.Add("m_RoleShootBall", &GameUI::m_RoleShootBall);
  fields.Add("cur_RoleShootTimes", &GameUI::cur_RoleShootTimes);
  fields.Add("require_ShootIn", &GameUI::require_ShootIn);
  fields.Add("m_powerMeter", &GameUI::m_powerMeter);
  fields.Message("OnClickDoubleCoin", &GameUI::OnClickDoubleCoin);
  fields.Message("OnClickShield", &GameUI::OnClickShield);
  fields.Message("OnClickMagnet", &GameUI::OnClickMagnet);
  fields.Message("OnClickPushStartFlyBtn", &GameUI::OnClickPushStartFlyBtn);
  fields.Message("OnClickPause", &GameUI::OnClickPause);
  // Closing the panel counts as pressing pause, so it obeys the same conditions.
  fields.Message("OnClose", &GameUI::OnClickPause);
}

bool GameUI::is_Guide() {
  // -1 means not read yet. The stored value is fetched once and then answered from the cache,
  // which is static and so outlives any single HUD; this matters because the check is made on many
  // presses.
  if (m_GetGuideState == -1) m_GetGuideState = kGuideDone();
  return m_GetGuideState == 0;
}

void GameUI::SetIsGuide(bool pending) {
  if (pending) return;
  // Dropping the cache makes the next is_Guide read the stored 1 and answer false; with the old 0
  // left in place the guide would seem pending until the program ends.
  m_GetGuideState = -1;
  kGuideDone.Set(1);
}

void GameUI::Show() {
  const Ref<GameUI> hud = GameHelper::ShowPanelCustom<GameUI>(UIPanelNames::GAMEUI, 0);
  // A run starts with the HUD alone: no menu stays open beneath it, nor above it to take the back key.
  UIManager::instance->HideBelow(hud->Object());
  // Needs cur_Game_type, which WhenCreated sets. It belongs to the start of a run only: repeating
  // it on a resume would spend another start flyer and draw the awards afresh.
  hud->Refresh();
  // Decides whether the snowman counter shows; ResetFlights later relies on that visibility.
  hud->CheckWinterParty();
}

void GameUI::WhenCreated() {
  instnce = this;
  // The kind is settled once, since the HUD lasts for a single run.
  cur_Game_type = ChosenRunKind();
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &GameUI::OnItemCountChange});
}

void GameUI::WhenDestroyed() {
  // Must name the same object and method as the registration in WhenCreated, or the dispatcher
  // would keep a listener to a destroyed HUD.
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &GameUI::OnItemCountChange});
}

void GameUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // A resumed HUD is only switched on, and must hear the back key again.
  UIManager::instance->AddStack(Object());
  ResetFlights();
  imgHurt->Object().SetActive(false);
  const bool endless = cur_Game_type == GAME_TYPE::EndLess;
  objRoleLife->SetActive(endless);
  objRoleChance->SetActive(!endless);
  // Each kind other than endless takes this layout, not just the world cup.
  if (!endless) EnterWorldCupLayout();
}

void GameUI::Refresh() {
  // The world cup has no role skills, props or milestones to set up, so everything below is
  // skipped.
  if (cur_Game_type == GAME_TYPE::WorldCup) return objChallengeGroup->SetActive(false);
  imgGetShoesTip->SetActive(false);
  imgHurt->Object().SetActive(false);
  textCompetitionCountDown->Object().SetActive(false);
  textBoxCount->text = "0";
  // Has to come before CheckIsPushStartFly, which reads the role's skill; ApplyPetSkills must
  // likewise run before it, to raise the pet's start-fly flag.
  cur_RoleAttr = &RoleManager::instance->CurrentRole();
  ApplyPetSkills();
  RefreshPropCounts();
  // The level of the role's item serves as the first number of lives. Step replaces it as soon as
  // the run reports a different one.
  ShowLives(ItemManager::LevelOf(cur_RoleAttr->itemId));

  is_PushStartFly = CheckIsPushStartFly();
  objPushStartFly->SetActive(is_PushStartFly);
  // With no offer up, either a skill grants the flight or a flyer has just been spent on it. The
  // guide also yields no offer, but must not fly, hence the second test.
  if (!is_PushStartFly && !is_Guide()) PropManager::instance->OnStartFly();

  InitAwards();
  for (const HudProp& prop : kProps) IsShowPropProgress(prop.type, false);
  InitChallegeGroup();
}

void GameUI::ApplyPetSkills() {
  const int petId = PetManager::instance->cur_PetId();
  // An id of zero or below means no pet is chosen, and the flags then stay down.
  const PetAttr* pet = petId > 0 ? PetManager::instance->GetPetAttribute(petId) : nullptr;
  if (!pet) return;
  for (const int skill : pet->GetPetCanUseSkillIdList()) {
    // Each flag is only ever raised here, so a later skill in the list can't undo an earlier one.
    is_PetSkillStartFly |= skill == SkillID::StartFly;
    is_PetSkillGetBox |= skill == SkillID::GetBox;
    is_PetSkillShield |= skill == SkillID::Shield;
  }
  if (is_PetSkillShield) {
    PropUseState& props = PropManager::instance->m_PropUseState;
    // With isShield set, UseProp refuses to spend the player's own shield while the pet's is in
    // force.
    props.isShield = props.isFreeShield = true;
  }
  // Without this first draw the waiting time would be 0 and StepAwards would hand out a box in its
  // first frame.
  if (is_PetSkillGetBox) RollBoxInterval();
}

// More than a question: it may spend a start flyer, so call it once per run. With one flyer owned
// and no flying skill, UseItem takes it and the answer is false, so Refresh starts the flight;
// with none owned the answer is true and the offer goes up.
bool GameUI::CheckIsPushStartFly() {
  if (is_Guide()) return false;
  is_RoleSkillStartFly = cur_RoleAttr->skillId == SkillID::StartFly;
  // A skill gives the flight for nothing, so this must return before UseItem can take a flyer.
  if (is_RoleSkillStartFly || is_PetSkillStartFly) return false;
  return !ItemManager::instance->UseItem(ItemIDCustom::StartFly, 1);
}

void GameUI::Step() {
  TamberUIInf& run = *RunInf();
  // The runner scores while the start-fly offer is up, and the pause panel says so.
  textGetCoinNum->text = std::to_string(run.GetPlayCoin());
  textScoreNum->text = std::to_string(FloorToInt(run.GetGameScore()));
  // While the offer is up, the early return holds back lives, awards and challenges. It lasts
  // m_PushStartFlyTime seconds, 3 unless the template sets another figure.
  if (is_PushStartFly) {
    i_PushStartFlyTime += DeltaTime();
    if (i_PushStartFlyTime < m_PushStartFlyTime) return;
    is_PushStartFly = false;
    return objPushStartFly->SetActive(false);
  }
  if (run.GetLife() != cur_RoleBlood) ShowLives(run.GetLife());
  // Milestones and challenges belong to endless runs; other kinds need only the lives and figures
  // above.
  if (cur_Game_type != GAME_TYPE::EndLess) return;
  StepAwards();
  if (InChallenge()) StepChallenge();
}

void GameUI::ShowLives(int lives) {
  cur_RoleBlood = lives;
  // With 2 lives and 3 icons, icons 0 and 1 light up and icon 2 goes dark. More lives than icons
  // simply light them all.
  for (int icon = 0; icon < std::ssize(m_RoleBlood); ++icon) m_RoleBlood[icon]->SetActive(icon < lives);
}

void GameUI::RefreshPropCounts() {
  for (const HudProp& prop : kProps)
    (this->*prop.count)->text = std::to_string(ItemManager::CountOf(prop.itemId));
}

// All the counts are read again whichever item changed, so the event's contents are not needed.
void GameUI::OnItemCountChange(const std::any&, const GameEvent&) { RefreshPropCounts(); }

void GameUI::IsShowPropProgress(PropType type, bool show) {
  if (const HudProp* prop = FindProp(type)) (this->*prop->barHolder)->SetActive(show);
}

void GameUI::SetPropProgress(PropType type, float value) {
  if (const HudProp* prop = FindProp(type)) (this->*prop->bar)->SetValue(value);
}

void GameUI::PressProp(PropType type) {
  // The click is heard and recorded before UseProp decides, so a refused press is logged too. The
  // remote's key logs only a prop that started.
  Click(kPage, FindProp(type)->logName);
  UseProp(type, IsLent(type), true);
}

bool GameUI::IsLent(PropType type) {
  // The guide's helmet lesson is for players who own no helmet yet, on either screen.
  return type == PropType::Shield && is_Guide();
}

bool GameUI::UseProp(PropType type, bool isFree, bool showBuy) {
  const HudProp& prop = *FindProp(type);
  PropManager& props = *PropManager::instance;
  // A prop already in force is refused before its use method runs, so a repeated press costs
  // nothing.
  if (!Master::IsRunning() || props.m_PropUseState.*prop.inForce) return false;
  const bool started = (props.*prop.use)(isFree, showBuy);
  // The bar appears only for a prop that really started, and the result lets the confirm key move
  // on to the next row.
  if (started) IsShowPropProgress(type, true);
  return started;
}

bool GameUI::OnPressedLeft() { return Steer(Gesture::left); }

bool GameUI::OnPressedRight() { return Steer(Gesture::right); }

bool GameUI::OnPressedUp() { return Steer(Gesture::up); }

bool GameUI::OnPressedDown() { return Steer(Gesture::down); }

bool GameUI::OnPressedConfirm() {
  // There the key holds the rope.
  if (Master::gameMode == GameMode::RopeFlap) return true;
  // At the goal that key shoots, and a match has no props.
  if (cur_Game_type == GAME_TYPE::WorldCup || Master::gameMode == GameMode::FIFA) return true;
  // One press starts one prop at most. If double coins are already in force and the shield starts,
  // the shield is logged and the magnet is left for another press.
  for (const HudProp& prop : kProps) {
    if (!UseProp(prop.type, IsLent(prop.type), false)) continue;
    LogClick(kPage, prop.logName);
    break;
  }
  return true;
}

void GameUI::OnClickPushStartFlyBtn() {
  MusicManager::PlayButtonClick();
  if (ItemManager::instance->UseItem(ItemIDCustom::StartFly, 1)) {
    // A second tap would spend another flyer on the same flight.
    i_PushStartFlyTime = m_PushStartFlyTime;
    // The timer has just been filled, so the next Step clears is_PushStartFly and lets the rest of
    // the HUD go on.
    objPushStartFly->SetActive(false);
    return PropManager::instance->OnStartFly();
  }
  // The state is saved before it is overwritten; the other way round, Pause itself would be saved.
  Master::preGameState = Master::gameState;
  Master::gameState = GameState::Pause;
  ShopUI::Show({this, &GameUI::OpenShopUICallBack}, false);
}

void GameUI::OpenShopUICallBack() { ContinueRun(); }

// Shared by the pause button and the return from the background. Both guides and a request to hold
// bar the pause, as does a run that is not under way.
bool GameUI::MayPause() {
  return !is_Guide() && !Is_Swim_Guide() && !GuideUI::IsAskingToHold() && Master::IsRunning();
}

void GameUI::OnClickPause() {
  if (!MayPause()) return;
  MusicManager::PlayButtonClick();
  if (!is_PushStartFly) Pause();
  // A FlyBox stopped halfway never reaches its last line, so without the reset that follows
  // is_CanPlayBoxAnim would stay false and no later box would fly.
  StopAllRoutines();
  // Whatever those routines were showing would stay on the screen.
  ResetFlights();
  imgHurt->Object().SetActive(false);
  ZentraSDKAssist::AndroidPlayVideo(2);
  IosFreeVideoManager::PlayVideo(0);
}

// Leaving only notes the time; the pause panel opens on the return. An absence of 0.3 seconds is
// ignored, while one of 2 seconds pauses the run if MayPause allows it and no start-fly offer is
// up.
void GameUI::WhenPaused(bool paused) {
  constexpr double kShortestAbsence = 0.5;
  if (paused) {
    pauseDuration = DateTime::Now();
  } else if ((DateTime::Now() - pauseDuration).TotalSeconds() >= kShortestAbsence && MayPause() &&
             !is_PushStartFly) {
    Pause();
  }
}

// Makes no checks of its own, so callers ask MayPause first.
void GameUI::Pause() {
  GameHelper::HidePanelCustom(UIPanelNames::GAMEUI, false);
  MusicManager::PauseBackMusic();
  Master::gameState = GameState::Pause;
  PauseUI::Show();
}

void GameUI::onHurt() {
  // A second hit starts the flash over. Two routines at once would both darken the same colour,
  // and the first to end would switch the picture off under the other.
  StopRoutines("doHurt");
  Run(doHurt(), "doHurt");
}

Routine GameUI::doHurt() {
  constexpr int kFrames = 30;
  imgHurt->Object().SetActive(true);
  // Far above opaque, so that the flash holds for most of its frames before it fades.
  imgHurt->color.a = 255;
  for (int frame = 0; frame < kFrames; ++frame) {
    // From 255 the alpha is still about 1.2 after 24 steps and drops below 1 at the 25th, so only
    // the last few frames visibly fade. It ends near 0.3, and the picture is then switched off.
    imgHurt->color.a *= 0.8f;
    co_await NextFrame();
  }
  imgHurt->Object().SetActive(false);
}

void GameUI::PlayMagnetAnim() { Pulse(*objMagnetBtn); }

void GameUI::PlayShieldAnim() {
  // The tip outlasts the pulse and stays until StopHelmetHint.
  textShieldTips->Object().SetActive(true);
  Pulse(*objShieldBtn);
}

void GameUI::StopHelmetHint() { textShieldTips->Object().SetActive(false); }

void GameUI::GetShoesShowTip() {
  imgGetShoesTip->SetActive(true);
  // Restarted rather than played on, so that another pair of shoes shows the motion from its
  // beginning.
  m_GetShoesAnim->Restart();
}

}  // namespace tamber
