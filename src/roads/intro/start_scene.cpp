/*
 * Plays the intro and hands over to the run. StartVideo puts the chosen role into the cast and
 * starts BromErStart, a timed routine that sends the runners off, removes them and starts the
 * game. From then on Step draws the scene camera towards the chase camera until EndHandOver
 * switches between them. Each runner has a StartPlayerCtrl that follows a spline and reacts to the
 * trigger named "shoot".
 */
#include "roads/intro/start_scene.h"

#include "engine/animation/spline_follower.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "player/camera/camera_follow.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(StartScene)
ENGINE_COMPONENT(StartPlayerCtrl)

namespace {

bool PlaysAntagonist() { return PlayerControl::self && PlayerControl::self->IsRoleLomas(); }

/// These roles are the second lead, who cannot also run beside itself.
bool PlaysSecondLead() {
  const int role = GameInf() ? GameInf()->GetRoleId() : 0;
  return role == 1 || role == 10 || role == 11;
}

}  // namespace

void StartScene::Describe(Fields<StartScene>& fields) {
  fields.Add("sceneCamera", &StartScene::sceneCamera);
  fields.Add("spline", &StartScene::spline);
  fields.Add("spline2", &StartScene::spline2);
  fields.Add("spline3", &StartScene::spline3);
  fields.Add("bromDa", &StartScene::bromDa);
  fields.Add("bromEr", &StartScene::bromEr);
  fields.Add("korvuLomas", &StartScene::korvuLomas);
}

void StartScene::StartVideo() {
  // Without the menus the intro still runs, with the cast as it stands in the scene.
  if (GameInf()) CastChosenRole();
  Run(BromErStart());
  sceneCamera->SetActive(true);
}

void StartScene::CastChosenRole() {
  TamberGameInf& menus = *GameInf();
  const Ref<SceneObject> model = menus.CreateRole();
  if (model && PlaysAntagonist()) {
    // The role takes over the body of `korvuLomas`, so its own model goes first. This has to be
    // done before SetSplineRun is called on that object, which looks up the clip player among its
    // children.
    if (const Ref<SceneObject> ownModel = korvuLomas->Child(0)) ownModel->DestroyNow();
    model->SetParent(korvuLomas, Keep::LocalPose);
    model->SetLocalPosition(Vector3::kZero);
    model->SetLocalRotation(Quaternion::kIdentity);
    model->SetActive(true);
  } else if (model) {
    // Under the piece, it goes with it should the run be left before the intro has ended.
    bromDa = model;
    bromDa->SetParent(Object());
    bromDa->SetActive(true);
    // This runner sets off at once; the other two wait for BromErStart.
    bromDa->Add<StartPlayerCtrl>()->SetSplineRun(spline);
  }
  if (bromDa) menus.SetShoesShowAndHide(bromDa, menus.IsShoesUnlock());
  menus.SetShoesShowAndHide(bromEr, false);
  menus.SetShoesShowAndHide(korvuLomas, false);
}

Routine StartScene::BromErStart() {
  // Counted from StartVideo, the steps fall at 0.8, 1.6, 4.6 and 8.1 seconds, and the camera
  // hand-over ends at 9.6 at the latest.
  co_await Seconds(0.8f);
  PlaysSecondLead() ? bromEr->SetActive(false) : bromEr->Find<StartPlayerCtrl>()->SetSplineRun(spline2);
  MusicManager::PlaySkedda();

  co_await Seconds(0.8f);
  korvuLomas->Find<StartPlayerCtrl>()->SetSplineRun(spline3);

  co_await Seconds(3);
  bromEr->SetActive(false);
  // There is none when the player's role took the place of `korvuLomas` and the scene supplies no
  // other.
  if (bromDa) bromDa->Destroy();

  co_await Seconds(3.5f);
  StartRun();

  co_await Seconds(1.5f);
  // Step may have finished the hand-over already; the flag keeps it from being done twice.
  if (tweenCamera) EndHandOver();
}

void StartScene::StartRun() {
  MusicManager::PlayBackgroundMusic();
  CameraFollow::self->Init();
  // Lets Step begin, so the follow camera must have been set up by now.
  tweenCamera = true;
  Master::gameState = GameState::Running;
  if (!GameInf()) return;
  GameInf()->ShowGameRunUI();
  GameInf()->InitGameRunUIData();
}

void StartScene::Step() {
  constexpr float kTopSpeed = 40, kGrowth = 1.05f, kCloseEnough = 2;
  if (!tweenCamera) return;
  // Grows by 5% a frame, not by time, and may end slightly above the limit: 39 becomes 40.95 and
  // then stays.
  if (tweenSpeed < kTopSpeed) tweenSpeed *= kGrowth;
  const SceneObject& chase = CameraFollow::self->Object();
  const float share = DeltaTime() * tweenSpeed;
  sceneCamera->SetPosition(Lerp(sceneCamera->Position(), chase.Position(), share));
  sceneCamera->SetRotation(Lerp(sceneCamera->Rotation(), chase.Rotation(), share));
  if (Distance(sceneCamera->Position(), chase.Position()) < kCloseEnough) EndHandOver();
}

void StartScene::EndHandOver() {
  tweenCamera = false;
  sceneCamera->SetActive(false);
  CameraFollow::self->cam->Object().SetActive(true);
}

void StartPlayerCtrl::Describe(Fields<StartPlayerCtrl>& fields) {
  fields.Add("isKorvu", &StartPlayerCtrl::isKorvu);
  fields.Add("isBromEr", &StartPlayerCtrl::isBromEr);
}

void StartPlayerCtrl::SetSplineRun(Ref<SplineFollower> path) {
  splineCtrl = path;
  // Looked up here rather than at creation, so the model must already be in place. Step does
  // nothing until a path is set.
  ani = Object().FindInChildren<ClipPlayer>();
}

void StartPlayerCtrl::Step() {
  constexpr float kTurnRate = 80;
  if (!splineCtrl || isPause) return;
  // Stands still during a pause, so the runner goes on from the point where it stopped.
  playTime += DeltaTime();
  Object().SetPosition(splineCtrl->PointAtTime(playTime));
  // With `isKorvu` the path's rotation is taken outright; the others close part of the gap, 0.8 of
  // it in a frame of 0.01 seconds.
  Object().SetRotation(
      Lerp(Object().Rotation(), splineCtrl->RotationAtTime(playTime), isKorvu ? 1 : DeltaTime() * kTurnRate));
  AnimationExtensions::PlayByName(ani, isBromEr ? "Tamber2Run" : "Run");
}

void StartPlayerCtrl::WhenTriggered(Collider& other) {
  if (other.Object().name != "shoot") return;
  // Halts the run and also keeps Step from playing the run clip over the shot. PlayShoot lifts the
  // pause.
  if (isKorvu) isPause = true;
  Run(PlayShoot());
}

Routine StartPlayerCtrl::PlayShoot() {
  constexpr float kAimSeconds = 0.8f;
  const ClipState* shot = AnimationExtensions::PlayByName(ani, "Start");
  const float length = shot ? shot->Length() : 0;
  co_await Seconds(kAimSeconds);
  MusicManager::PlayGunShoot();
  // Waits out the rest of the clip: for one of 2 seconds, 1.2 more after the sound.
  co_await Seconds(length - kAimSeconds);

  isPause = false;
  // The runner must stand somewhere below the StartScene for this to find the camera.
  const Ref<SceneObject> camera = Object().FindInParents<StartScene>()->sceneCamera;
  AnimationExtensions::PlayByName(camera->Find<ClipPlayer>(), "sceneCamera2");
  // Only when the player has that role does the figure vanish, shortly after the camera clip has
  // begun.
  if (!PlaysAntagonist()) co_return;
  co_await Seconds(0.3f);
  Object().SetActive(false);
}

}  // namespace tamber
