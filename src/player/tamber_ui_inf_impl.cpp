/*
 * Carries out the calls of TamberUIInf by handing them to the singletons that hold the run: the
 * runner, the road chain, the camera, the assets and the boss. Most are plain forwards that use
 * the singleton at once, so the run's objects must exist before they are called. StartGame1() sets
 * up a whole run in one of two ways, OnMenu() clears it again, and PlayerMove() lets a gesture
 * through only in states that accept it.
 */
#include "player/tamber_ui_inf_impl.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "obstacles/bosses/boss_manager.h"
#include "player/camera/camera_follow.h"
#include "player/companions/fairy_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/intro/start_scene.h"
#include "roads/loading/asset_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

namespace {

// Does not test for null: a caller needs a living runner, or must check PlayerControl::self first
// as IsShowShieldParticle() does.
PlayerControl& Player() { return *PlayerControl::self; }
MapManager& Map() { return *MapManager::Instance(); }

void StartEndlessRun() {
  Map().Init();
  CameraFollow::self->Init();
  MusicManager::PlayOpenDoor();
  Player().StartGame();
}

// Takes neither its road nor its start from the endless path: AssetManager builds the road, and
// StartGame() is not called here. Without menus the match is still set up, only its run screen is
// left out.
void StartWorldCupMatch() {
  if (TamberGameInf* menus = GameInf()) {
    menus->ShowGameRunUI();
    menus->InitGameRunUIData();
  }
  CameraFollow::self->cam->Object().SetActive(true);
  Player().Init();
  Player().InitRole();
  AssetManager::self->CreateWorldCupRoad();
}

}  // namespace

void TamberUIInfImpl::StartGame1(GAME_TYPE type) {
  type == GAME_TYPE::WorldCup ? StartWorldCupMatch() : StartEndlessRun();
  // Written for both modes, so a match leaves no flag behind for the next endless run. It comes
  // after the start function, which therefore still sees the former value.
  Map().isWorldCupScene = type == GAME_TYPE::WorldCup;
}

// Looks the start piece up by name on each call and does nothing if the object or its StartScene
// is absent.
void TamberUIInfImpl::StartVideo() {
  const Ref<SceneObject> startPiece = engine::FindObject("startScene");
  if (const Ref<StartScene> intro = startPiece ? startPiece->Find<StartScene>() : nullptr)
    intro->StartVideo();
}

void TamberUIInfImpl::OnMenu() {
  Map().DestroyAll();
  Player().DestroyAll();
  CameraFollow::self->Init();
}

// Drops a gesture rather than keeping it for later. In the guide it passes whatever the state or
// mode; otherwise the game must be running and not be on the single plank bridge.
void TamberUIInfImpl::PlayerMove(Gesture gesture) {
  if ((Master::IsRunning() && !InMode(GameMode::SinglePlankBridge)) || InGuide())
    Player().SetGestureId(gesture);
}

void TamberUIInfImpl::IsShowShieldParticle(bool isShow) {
  if (PlayerControl::self) Player().IsShowShieldParticle(isShow);
}

void TamberUIInfImpl::StartFly(float speed, float gravity, float time, int type) {
  Player().StartFly(speed, gravity, time, type);
}

void TamberUIInfImpl::ChangeLayer(Ref<SceneObject> target, const std::string& layerName) {
  FairyControl::ChangeLayer(target, layerName);
}

void TamberUIInfImpl::StartGame() { Player().StartGame(); }
void TamberUIInfImpl::MapManagerInit() { Map().Init(); }
bool TamberUIInfImpl::IsShowStartScene() { return AssetManager::self->isShowStartScene; }
void TamberUIInfImpl::EndBoss() { BossManager::self->EndBoss(); }

float TamberUIInfImpl::GetGameScore() { return Player().Score(); }
float TamberUIInfImpl::GetGameDistance() { return Player().Distance(); }
float TamberUIInfImpl::GetRunTime() { return Player().RunTime(); }
int TamberUIInfImpl::GetPlayCoin() { return Player().PlayCoin(); }
void TamberUIInfImpl::PlayerControlAddCoin(int value) { Player().AddCoin(value); }
int TamberUIInfImpl::GetGameRedEnvelope() { return Player().RedEnvelope(); }
int TamberUIInfImpl::GetLife() { return Player().life; }
// Takes one life away per call, so call it once for each life lost.
void TamberUIInfImpl::SetLife() { --Player().life; }
float TamberUIInfImpl::GetSpeed() { return Player().speed; }
float TamberUIInfImpl::GetSpeedMulti() { return Player().speedMulti(); }
float TamberUIInfImpl::GetDisCheck() { return Player().disCheck; }
void TamberUIInfImpl::AddDisCheck() { ++Player().disCheck; }
int TamberUIInfImpl::GetReachItem(int id) { return Player().GetReachItem(id); }

void TamberUIInfImpl::StartMagnet() { Player().StartMagnet(); }
void TamberUIInfImpl::StopMagnet() { Player().StopMagnet(); }
void TamberUIInfImpl::SurrectionPlayer() { Player().SurrectionPlayer(); }

Ref<SceneObject> TamberUIInfImpl::GetCurMap() { return Map().curMap; }
int TamberUIInfImpl::GetTotalMapCount() { return Map().totalMapCount; }
int TamberUIInfImpl::getPassedMapCount() { return Map().getPassedMapCount(); }
bool TamberUIInfImpl::IsAwardMap() { return Map().isAwardMap; }
bool TamberUIInfImpl::IsShowRoadName() { return AssetManager::self->isShowRoadName; }

}  // namespace tamber
