/*
 * Decides what a shot at goal leads to, in two forms that fill in the hooks of ShootBallBase.
 * ShootPenalty repeats: it lines the runner up, shows an obstacle course and spends a shot at the
 * kick or through SetGameOver. Whether that was the last shot is kept in isGameOver, which
 * OnFinish reads to choose between a fresh attempt behind the white screen and the match result.
 * ShootGoal allows one attempt, then ends the scene and gives the controls back.
 */
#include "events/worldcup/shoot_variants.h"

#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/registry.h"
#include "events/worldcup/white_screen_ui.h"
#include "events/worldcup/world_cup_manager.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "obstacles/obstacle_group.h"
#include "player/camera/camera_follow.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/loading/asset_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;

ENGINE_COMPONENT(ShootPenalty)
ENGINE_COMPONENT(ShootGoal)

namespace {

constexpr float kMatchSkinWidth = 0.08f;

/// Spends a shot, and gives whether it was the match's last. Without a HUD nobody counts.
bool SpendShot(bool scored) { return GameUI::instnce && !GameUI::instnce->RoleShootChance(scored); }

}  // namespace

void ShootPenalty::Describe(engine::Fields<ShootPenalty>& fields) {
  fields.Extends<ShootBallBase>();
  fields.Add("playerSpeed", &ShootPenalty::playerSpeed);
  fields.Add("startPoint", &ShootPenalty::startPoint);
  fields.Add("obstaclesTamberEasy", &ShootPenalty::obstaclesTamberEasy);
  fields.Add("obstaclesTamberMedium", &ShootPenalty::obstaclesTamberMedium);
  fields.Add("obstaclesTamberHard", &ShootPenalty::obstaclesTamberHard);
  fields.Add("obstaclesLomasEasy", &ShootPenalty::obstaclesLomasEasy);
  fields.Add("obstaclesLomasMedium", &ShootPenalty::obstaclesLomasMedium);
  fields.Add("obstaclesLomasHard", &ShootPenalty::obstaclesLomasHard);
}

Ref<ShootPenalty> ShootPenalty::Current() {
  const Part road = AssetManager::self ? AssetManager::self->worldCupRoad : nullptr;
  return road ? road->Find<ShootPenalty>() : nullptr;
}

void ShootPenalty::OnEnter() {
  PlayerControl& runner = *PlayerControl::self;
  runner.CreateFootball();
  runner.curSpeed = playerSpeed;
  runner.controller->skinWidth = kMatchSkinWidth;
  MapManager::Instance()->SetWorldCupDribbleMode();
  // With startPoint directly under the piece at scale 1, this brings it to the world's origin:
  // unrotated, a local position of (0, 0, 5) puts the piece at (0, 0, -5). It must precede LineUp,
  // which places the runner on startPoint.
  Object().SetPosition(-(Object().Rotation() * startPoint->LocalPosition()));
  if (GameUI::instnce) GameUI::instnce->ShowEnergyProgress(false);

  // Saves the local poses of the ball bone and up to two parents before the first attempt, for
  // ResetGame to put back.
  ballBones.clear();
  // The clips pose the ball bone itself too, and may leave it turned when an attempt ends.
  for (Part bone = runner.ballPoint; bone && ballBones.size() < 3; bone = bone->Parent())
    ballBones.push_back({bone, bone->LocalPosition(), bone->LocalRotation()});
  MusicManager::PlayWorldCupBackMusic();
  LineUp();
}

void ShootPenalty::LineUp() {
  PlayerControl& runner = *PlayerControl::self;
  runner.tr->SetPosition(startPoint->ExactPosition());
  runner.curPath = runner.shiftDirect = 0;
  runner.curOffX = 0;
  runner.isGrounded = true;
  runner.isJump = false;
  runner.SetGestureId(Gesture::none);
  // A side step or a jump that a tackle cut short would otherwise start the run clip, or hold it back.
  runner.Model().StopAllRoutines();
  runner.Model().Play("Idle");
  Master::gameState = GameState::Start;
  CameraFollow::self->Init();
  ShowObstacle();
}

void ShootPenalty::ShowObstacle() {
  const Courses* sets[] = {&obstaclesTamberEasy, &obstaclesTamberMedium, &obstaclesTamberHard,
                           &obstaclesLomasEasy,  &obstaclesLomasMedium,  &obstaclesLomasHard};
  for (const Courses* set : sets) {
    for (const Ref<ObstacleGroup>& group : *set) group->Object().SetActive(false);
  }
  const int stage = DataController::WorldCupPromotionLevel();
  const int difficulty = stage == WorldCupStage::QuarterFinal || stage == WorldCupStage::SemiFinal
                             ? stage
                             : WorldCupStage::Final;
  // Each role has three sets in a row, so Lomas starts at index 3: a difficulty of 1 picks
  // obstaclesLomasMedium. A stage other than the two named above counts as the final.
  const Courses& set = *sets[difficulty + (PlayerControl::self->IsRoleLomas() ? std::size(sets) / 2 : 0)];
  ShowObstacle(set, RoadSays(&MapManager::isWorldCupTutorial) ? 0 : engine::Random().Int(0, int(set.size())));
}

void ShootPenalty::ShowObstacle(const Courses& obstacles, int obstacleId) {
  // An empty set has no valid index, so no course is shown.
  if (obstacleId < 0 || obstacleId >= std::ssize(obstacles)) return;
  curObstacleGroup = obstacles[obstacleId];
  curObstacleGroup->Object().SetActive(true);
  curObstacleGroup->ShowObstacles();
}

void ShootPenalty::HideObstacle() {
  // Taking the group out of the field makes a second call do nothing.
  const Ref<ObstacleGroup> group = std::exchange(curObstacleGroup, {});
  if (!group) return;
  group->PutbackObstacles();
  group->Object().SetActive(false);
}

void ShootPenalty::OnStart() {
  // Draws the outcome, so it must come before the shot is spent.
  StartShootBall();
  isGameOver = SpendShot(isShootGoal);
}

void ShootPenalty::SetGameOver() {
  // In the tutorial the test stops at its left side and no shot is spent, so OnFinish starts
  // another attempt.
  isGameOver = !RoadSays(&MapManager::isWorldCupTutorial) && SpendShot(false);
}

void ShootPenalty::OnResult(bool) {
  if (GameUI::instnce) GameUI::instnce->RefreshTitle();
}

void ShootPenalty::OnFinish() {
  if (!isGameOver) return WhiteScreenUI::Cover({this, &ShootPenalty::ResetGame});
  GameUI::instnce->ShowTheShootResult();
}

void ShootPenalty::ResetGame() {
  HandBackToRunner();
  PlayerControl::self->ResetFootball();
  ShowTutorial();
  // Must come before LineUp, which picks the next course and overwrites curObstacleGroup.
  HideObstacle();
  AddActions();
  ResetGoalKeeper();
  LineUp();
  for (const BonePose& pose : ballBones) {
    pose.bone->SetLocalPosition(pose.position);
    pose.bone->SetLocalRotation(pose.rotation);
  }
}

void ShootPenalty::OnExit() {
  HideObstacle();
  const Ref<PlayerControl> runner = PlayerControl::self;
  // Undoes the width set in OnEnter, if the runner still exists.
  if (runner && runner->controller) runner->controller->skinWidth = runner->skinWidth;
}

void ShootGoal::OnResult(bool isSuccess) {
  if (isSuccess && GameUI::instnce) GameUI::instnce->Endless_ShowWorldCupWin();
}

void ShootGoal::OnFinish() { WhiteScreenUI::Cover({this, &ShootGoal::GameFinished}); }

// Called back by the white screen, after a miss as well as after a goal.
void ShootGoal::GameFinished() {
  MapManager::Instance()->EndWorldCupScene();
  HandBackToRunner();
}

}  // namespace tamber
