/*
 * Runs the hints and tutorials of a first run. ShowGuide puts up its hint on entry and then checks
 * in Step, frame by frame, whether the player has answered it. The other triggers only pass a
 * start or an end on to shared state, the map manager or the menus.
 */
#include "roads/triggers/guide_triggers.h"

#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ShowGuide)
ENGINE_COMPONENT(TutorialStart)
ENGINE_COMPONENT(TutorialEnd)
ENGINE_COMPONENT(StopHelmetHint)

void ShowGuide::Describe(Fields<ShowGuide>& fields) {
  fields.Add("gestrue", &ShowGuide::gestrue);
  fields.Add("targetPath", &ShowGuide::targetPath);
  fields.Add("type", &ShowGuide::type);
}

void ShowGuide::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  constexpr float kRunUp = 10;
  isActive = true;
  if (GameInf()) ShowHint(player.curPath);
  // The point lies 10 units behind the runner: at z 250, facing along +z, he revives at z 240 and
  // has a run-up to the same spot.
  player.surrectionPoint = player.Object().Position() - player.Object().Forward() * kRunUp;
  player.surrectionPath = player.curPath;
}

// With kReachLane, targetPath 0 and the runner in lane 1, the hint is needed and shows left, since
// 0 is less than 1. In lane 0 it is hidden instead.
void ShowGuide::ShowHint(int lane) const {
  TamberGameInf& menus = *GameInf();
  const bool inLane = lane == targetPath;
  bool needed = true;
  if (type == kReachLane || type == kOutsideLane) needed = !inLane;
  if (type == kFollowedInLane || type == kInLane) needed = inLane;
  const Gesture towardsLane = targetPath < lane ? Gesture::left : Gesture::right;

  needed ? menus.GuideUIShow(type == kReachLane ? towardsLane : gestrue) : menus.GuideUIHide();
  if (type == kReachLane || type == kFollowedInLane) menus.GuideUISetData(type, targetPath);
}

void ShowGuide::Step() {
  // An answer does not count while the game is paused or not running; the hint simply goes on
  // waiting.
  if (!isActive || !GameInf() || GameInf()->PauseUIActiveSelf() || !Master::IsRunning()) return;
  PlayerControl& player = *PlayerControl::self;
  // kReachLane asks for the lane, not the gesture, so a runner already in it answers at the next
  // check. A helmet hint is also answered by having the helmet on.
  const bool answered = (gestrue == Gesture::Helmet && GameInf()->IsHelmet()) ||
                        (type == kReachLane ? player.curPath == targetPath : player.m_gestureId == gestrue);
  if (!answered) return;
  isActive = false;
  player.UnLockAction();
  GameInf()->GuideUIHide();
}

void TutorialStart::Describe(Fields<TutorialStart>& fields) { fields.Add("type", &TutorialStart::type); }

void TutorialStart::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  if (type == TutorialType::荡绳子教学) MapManager::Instance()->isRunRopeTutorial = true;
  if (type == TutorialType::游泳教学) Master::is_Swim_Guide = true;
}

void TutorialEnd::WhenRunnerEnters(PlayerControl&, SceneObject&) { MapManager::Instance()->EndTutorial(); }

void StopHelmetHint::WhenTriggered(Collider&) {
  if (GameInf()) GameInf()->StopHelmetHint();
}

}  // namespace tamber
