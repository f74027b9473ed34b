/*
 * Each trigger here turns the runner's entry into calls on the player, the map chain, the menus or
 * a loader. The base class filters the contact and hands over the player, so the handlers need not
 * look it up. Describe registers the fields under their names, while RoadChangeTrigger also goes
 * to and from a level record. Only CaiHongStatusScript remembers that it has acted; the others act
 * again on each entry.
 */
#include "roads/triggers/action_triggers.h"

#include "engine/animation/spline_follower.h"
#include "engine/io/preferences.h"
#include "engine/scene/registry.h"
#include "events/worldcup/white_screen_ui.h"
#include "gameflow/tamber_game_inf.h"
#include "leveldata/records/build_records.h"
#include "player/player_control.h"
#include "roads/box_records.h"
#include "roads/chain/map_manager.h"
#include "roads/loading/level_load_fade.h"
#include "roads/loading/scene_load_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ScriptPlayerAction)
ENGINE_COMPONENT(RoadChangeTrigger)
ENGINE_COMPONENT(ChangeGameMode)
ENGINE_COMPONENT(SwimRoadChange)
ENGINE_COMPONENT(CaiHongStatusScript)

namespace {

// Without menus this does nothing, and the steps that follow in its callers still run.
void CloseGuide() {
  if (!GameInf()) return;
  GameInf()->SetIsGuideValue(false);
  GameInf()->GuideUIHide();
}

// The preference is written and the actions are unlocked even when there are no menus, since only
// CloseGuide depends on them.
void EndFirstRunGuide(PlayerControl& player) {
  CloseGuide();
  player.preLocation = player.Object().Position();
  Prefs().SetInt("isGuide", 1);
  player.UnLockAction();
  MapManager::Instance()->SetPlayEndlessTimer(1);
}

}  // namespace

void ScriptPlayerAction::Describe(Fields<ScriptPlayerAction>& fields) {
  fields.Add("action", &ScriptPlayerAction::action);
  fields.Add("param", &ScriptPlayerAction::param);
}

// The runner's mount may count as the runner too, so one pass can run an action more than once. A
// value without a case of its own does nothing.
void ScriptPlayerAction::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  switch (action) {
    case PlayerAction::MoveLeft:
      return player.MoveLeft();
    case PlayerAction::MoveRight:
      return player.MoveRight();
    case PlayerAction::LockShift:
      return player.LockShiftPath(param);
    case PlayerAction::UnlockShift:
      return player.UnlockShift();
    case PlayerAction::DeletePath:
      return player.DeletePath(param);
    case PlayerAction::UnDeletePath:
      return player.UnDeletePath();
    case PlayerAction::StartBoss:
      return player.StartBoss(param);
    case PlayerAction::EndGuide:
      return EndFirstRunGuide(player);
    case PlayerAction::ShowStartUI:
      if (GameInf()) GameInf()->ShowStartGameUI();
      return;
    case PlayerAction::EndDriverTiger:
      return player.EndDriverTiger();
    case PlayerAction::LoadMap:
      return SceneLoadManager::self->ChangeScene(param);
    case PlayerAction::AddTranslateMap:
      return MapManager::Instance()->AddTranslateMap(param);
    case PlayerAction::HideGuide:
      if (GameInf()) GameInf()->GuideUIHide();
      return;
    case PlayerAction::EndWorldCup:
      // The end of the scene is handed over as an object and a method, not called here, so the
      // white screen decides when it runs.
      return WhiteScreenUI::Cover({MapManager::Instance().Get(), &MapManager::EndWorldCupScene});
    case PlayerAction::EndWorldCupTutorial:
      CloseGuide();
      return MapManager::Instance()->WorldCupTutorialEnd();
    default:
      return;
  }
}

void RoadChangeTrigger::Describe(Fields<RoadChangeTrigger>& fields) {
  fields.Add("swipeDir", &RoadChangeTrigger::swipeDir);
}

RoadChangeData RoadChangeTrigger::Serialize() const {
  auto data = RecordBox<RoadChangeData>(Object());
  // The gesture is stored as its number, so reordering the values of Gesture would change what
  // stored levels mean.
  data.swipeDir = int(swipeDir);
  return data;
}

void RoadChangeTrigger::Deserialize(const RoadChangeData& data) {
  swipeDir = Gesture(data.swipeDir);
  PlaceBox(Object(), data, Layer::Obstacle, true);
}

void RoadChangeTrigger::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  player.SetGestureId(swipeDir);
}

void ChangeGameMode::Describe(Fields<ChangeGameMode>& fields) { fields.Add("mode", &ChangeGameMode::mode); }

void ChangeGameMode::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  LogError("ChangeGameMode:" + EnumName(mode));
  // The mode is static, so it outlives this trigger and its piece and holds until something else
  // writes it.
  Master::gameMode = mode;
  // Clears any turn relative to the parent, so a tilt from the mode before does not carry over.
  if (player.role) player.role->SetLocalRotation(Quaternion::kIdentity);
}

void SwimRoadChange::Describe(Fields<SwimRoadChange>& fields) { fields.Add("type", &SwimRoadChange::type); }

void SwimRoadChange::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // An exit trigger needs its type set, because the default is 进入.
  type == SwimRoadType::进入 ? player.StartSwimRoadMode() : player.ExitSwimRoadMode();
}

void CaiHongStatusScript::Describe(Fields<CaiHongStatusScript>& fields) {
  fields.Add("status", &CaiHongStatusScript::status);
  fields.Add("fadeTime", &CaiHongStatusScript::fadeTime);
  fields.Add("delayTime", &CaiHongStatusScript::delayTime);
  fields.Add("roadRoot", &CaiHongStatusScript::roadRoot);
}

void CaiHongStatusScript::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // The exchange yields the old value: the first entry sees false and goes on, and later ones
  // return until WhenEnabled clears the flag.
  if (std::exchange(isTriggerOver, true)) return;
  if (status == CaiHongStatus::CAIHONG_END) {
    player.SetSplineController(false, nullptr);
    player.EndCaiHong();
  } else if (status == CaiHongStatus::FIFA_END) {
    player.EndFIFA();
  } else {
    // Both fade statuses end here and return early, so the road stays under the runner while the
    // screen fades.
    return LevelLoadFade::FadeAndLoadLevel(Color::kWhite, fadeTime, delayTime);
  }
  // Only the end statuses get this far. The road goes last, after the runner has been taken off
  // it.
  if (roadRoot) roadRoot->Destroy();
}

}  // namespace tamber
