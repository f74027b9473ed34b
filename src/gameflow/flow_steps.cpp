/*
 * Small shared steps around a run: logging a click, resuming or leaving the run, and telling what
 * kind of match is on. Nothing is stored here; the state belongs to Master, the hub, the challenge
 * manager and the panels. The hub and the challenge manager are used without a null check, so they
 * must exist before these steps are called.
 */
#include "gameflow/flow_steps.h"

#include "engine/render/camera.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/master.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/logs/log_sender.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "progression/panels/role_ui.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

void LogClick(const std::string& page, const std::string& button) {
  LogSender::SendPageLog(false, page, button, "");
}

void Click(const std::string& page, const std::string& button) {
  MusicManager::PlayButtonClick();
  LogClick(page, button);
}

void ContinueRun() {
  Master::gameState = GameState::Running;
  // Only BossFly is put back from preGameMode; after any other mode gameMode stays as it is.
  if (Master::preGameMode == GameMode::BossFly) Master::gameMode = GameMode::BossFly;
  MusicManager::ContinueBackMusic();
}

void LeaveRun() {
  // The camera may be absent. When present it goes off before the teardown, ahead of whichever
  // menu opens next.
  const Ref<Camera> camera = DataController::instance->m_MainCamera;
  if (camera) camera->Object().SetActive(false);
  DataController::instance->BackTOUI();
}

void LeaveRunForMenu() {
  // The teardown opens no menu itself, so the main menu is shown here once it is done.
  LeaveRun();
  DemoSceneManager::instance()->CameraMoveFar();
  MainUI::Show(true);
}

bool RunIsOnTheRoad() { return RunInf() && RunInf()->GetCurMap(); }

GAME_TYPE ChosenRunKind() {
  if (RoleUI::instance) return RoleUI::instance->CurrentModel();
  // A revive from the world cup's bracket destroys the role panel as its match begins.
  return GameUI::instnce ? GameUI::instnce->cur_Game_type : GAME_TYPE::EndLess;
}

bool InChallenge() { return ChallengeManager::instance->m_ChallengeType != ChallengeType::无; }

bool InVersus() { return ChallengeManager::instance->IsSinglePK(); }

bool InGroupChallenge() { return ChallengeManager::instance->IsRanked(); }

void ClearVersusSignUp() {
  ChallengeManager& challenges = *ChallengeManager::instance;
  // Resets just the sign-up of the current challenge type, so a match for coins leaves the diamond
  // sign-up standing.
  if (challenges.m_ChallengeType == ChallengeType::对战赢金币) challenges.WinCoinSignType.Set(0);
  if (challenges.m_ChallengeType == ChallengeType::对战赢钻石) challenges.WinDiamondSignType.Set(0);
}

bool InChampionship() { return CompetitionUI::Is_JoinCompetition; }

}  // namespace tamber
