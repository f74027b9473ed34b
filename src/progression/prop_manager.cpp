/*
 * Charges for the power-ups of a run, switches them on and times them out. InitData fixes the
 * durations for the run; a use then zeroes the prop's elapsed time and sets its flag, and Step
 * advances the flagged props until their time is up. The HUD bars and the shield effect are
 * updated along the way, and both are skipped when their target does not exist.
 */
#include "progression/prop_manager.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/master.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "shop/panels/shop_ui.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(PropManager)

namespace {

/// Advances a prop that is on. True in the frame in which its time runs out.
bool RunsOut(bool& active, float& elapsed, float duration) {
  // For a duration of 10, an elapsed 9.99 plus a frame of 0.02 switches the prop off and returns
  // true. The next call stops here, so the end is reported once per use.
  if (!active) return false;
  elapsed += engine::DeltaTime();
  if (elapsed < duration) return false;
  active = false;
  elapsed = 0;
  return true;
}

void ShowBar(PropType type, bool shown) {
  if (GameUI::instnce) GameUI::instnce->IsShowPropProgress(type, shown);
}

/// The same for a prop whose time the HUD shows.
bool RunsOut(PropType bar, bool& active, float& elapsed, float duration) {
  // The prop is advanced before the bar is drawn, so the last frame hides the bar instead of
  // setting it below zero. After 2.5 of 10 seconds it shows 0.75.
  const bool over = RunsOut(active, elapsed, duration);
  if (over) ShowBar(bar, false);
  if (active && GameUI::instnce) GameUI::instnce->SetPropProgress(bar, 1 - elapsed / duration);
  return over;
}

void ShowShield(bool shown) {
  if (RunInf()) RunInf()->IsShowShieldParticle(shown);
}

}  // namespace

void PropManager::WhenCreated() {
  if (!instance) instance = this;
}

void PropManager::InitData() {
  // Assigning a whole new state also clears the flags and use counts that are not named here. The
  // elapsed times stay as they are, since starting a prop zeroes its own.
  m_PropUseState = {.m_StartFlyTime = GetPropTime(PropType::StartFlyer),
                    .m_MagnetTime = GetPropTime(PropType::Magnet),
                    .m_ShieldTime = GetPropTime(PropType::Shield),
                    .m_DoubleTime = GetPropTime(PropType::DoubleCoin)};
  ShowShield(false);
}

void PropManager::StopAll() {
  InitData();
  i_StartFlyTime = i_MagnetTime = i_ShieldTime = i_DoubleTime = 0;
  for (const PropType bar : {PropType::Magnet, PropType::DoubleCoin, PropType::Shield}) ShowBar(bar, false);
}

// Bonuses are fractions of the base time: 0.2 makes the magnet's 10 seconds 12. The opening flight
// has no base here and lasts as long as its bonus says; types without a time give 0.
float PropManager::GetPropTime(PropType type) const {
  const AdditionManager& additions = *AdditionManager::instance;
  switch (type) {
    case PropType::Magnet:
      return MaxMagnetTime * (1 + additions.GetPropTimeAddition(AdditionType::吸铁石时间));
    case PropType::DoubleCoin:
      return MaxDoublecoinTime * (1 + additions.GetPropTimeAddition(AdditionType::双倍金币时间));
    case PropType::Shield:
      return MaxHelmetTime * (1 + additions.GetPropTimeAddition(AdditionType::护盾时间));
    case PropType::StartFlyer:
      return additions.GetStartFlyTimeAddition(AdditionType::开场飞行时间);
    default:
      return 0;
  }
}

bool PropManager::UseMagnet(bool isFree, bool showBuy) {
  PropUseState& state = m_PropUseState;
  if (!isFree && !PayFor(ItemID::Magnet, state.m_MagnetUseCount, m_MagnetMaxUseCount, showBuy)) return false;
  // A use while the magnet is on restarts its time and does not add to it: 6 seconds into 10, the
  // player has 10 left, not 14. The shield and double coins work the same way.
  i_MagnetTime = 0;
  state.isMagent = true;
  if (isFree) ShowBar(PropType::Magnet, true);
  return true;
}

bool PropManager::UseShield(bool isFree, bool showBuy) {
  PropUseState& state = m_PropUseState;
  if (!isFree && !PayFor(ItemID::Shield, state.m_ShieldUseCount, m_ShieldMaxUseCount, showBuy)) return false;
  i_ShieldTime = 0;
  state.isShield = true;
  if (isFree) state.isFreeShield = true;
  ShowShield(true);
  return true;
}

bool PropManager::UseDoubleCoin(bool isFree, bool showBuy) {
  PropUseState& state = m_PropUseState;
  if (!isFree && !PayFor(ItemID::DoubleCoin, state.m_DoubleCoinUseCount, m_DoubleMaxUseCount, showBuy))
    return false;
  i_DoubleTime = 0;
  state.isDoubleCoin = true;
  if (isFree) ++state.m_DoubleCoinUseCount;
  return true;
}

// Ownership is checked before the limit, and the count and the item change only after both checks
// pass, so a refused use costs nothing. `useCount` refers to the counter in the run's state.
bool PropManager::PayFor(int itemId, int& useCount, int limit, bool showBuy) {
  if (!ItemManager::Owns(itemId)) {
    if (showBuy && GameHelper::isGame()) {
      // Opening the shop still ends in false. What is bought there does not start the prop; it has
      // to be used again after the run resumes.
      Master::preGameState = std::exchange(Master::gameState, GameState::Pause);
      ShopUI::Show({this, &PropManager::OpenShopUICallBack}, false);
    }
    return false;
  }
  // With a limit of 30, the use that finds a count of 29 passes and the next is refused. IPTV has
  // no limit.
  if (!GameHelper::IsIptv() && useCount >= limit) {
    GameHelper::Tip(fmt::format("此道具每局限制使用{}次", limit));
    return false;
  }
  ++useCount;
  ItemManager::instance->AddItem(itemId, -1);
  AchievementManager::instance->useItem();
  return true;
}

void PropManager::OnStartFly() {
  constexpr float kClimbSpeed = 50;
  constexpr float kGravity = 40;
  constexpr int kOpeningFlyer = 2;
  // Tests and sets the flag in one step, so a second call during the flight neither restarts its
  // time nor launches it again.
  if (std::exchange(m_PropUseState.isStartFly, true)) return;
  i_StartFlyTime = 0;
  MusicManager::PlayFly();
  RunInf()->StartFly(kClimbSpeed, kGravity, GetPropTime(PropType::StartFlyer), kOpeningFlyer);
}

void PropManager::OnDestroyShield() {
  m_PropUseState.isShield = m_PropUseState.isFreeShield = false;
  i_ShieldTime = 0;
  ShowShield(false);
  ShowBar(PropType::Shield, false);
  if (GameUI::instnce) GameUI::instnce->is_PetSkillShield = false;
}

// Ends the pause made by PayFor. The state becomes Running whatever was saved in preGameState,
// while the boss flight mode is put back if it was the earlier mode.
void PropManager::OpenShopUICallBack() {
  Master::gameState = GameState::Running;
  if (Master::preGameMode == GameMode::BossFly) Master::gameMode = GameMode::BossFly;
  MusicManager::ContinueBackMusic();
}

void PropManager::Step() {
  // Elapsed time stands still unless the run is running, so a pause or a visit to the shop uses up
  // no prop time.
  if (!Master::IsRunning()) return;
  PropUseState& state = m_PropUseState;
  RunsOut(PropType::DoubleCoin, state.isDoubleCoin, i_DoubleTime, state.m_DoubleTime);
  if (RunsOut(PropType::Magnet, state.isMagent, i_MagnetTime, state.m_MagnetTime)) state.isFreeShield = false;
  // The helper hides the bar, but the shield's particles are separate and must be switched off
  // here.
  if (RunsOut(PropType::Shield, state.isShield, i_ShieldTime, state.m_ShieldTime)) ShowShield(false);
  // The opening flight has no bar, so it uses the plain version.
  RunsOut(state.isStartFly, i_StartFlyTime, state.m_StartFlyTime);
}

}  // namespace tamber
