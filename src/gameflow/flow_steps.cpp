#include "gameflow/flow_steps.h"

#include "engine/render/camera.h"
#include "gameflow/data_controller.h"
#include "gameflow/master.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/panels/role_ui.h"
#include "ui/music_manager.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"

namespace tamber {

using namespace engine;

void LogClick(const std::string& page, const std::string& button) {}

void Click(const std::string& page, const std::string& button) {
  MusicManager::PlayButtonClick();
  LogClick(page, button);
}

void ContinueRun() {
  Master::gameState = GameState::Running;
  if (Master::preGameMode == GameMode::BossFly) Master::gameMode = GameMode::BossFly;
  MusicManager::ContinueBackMusic();
}

void LeaveRun() {
  const Ref<Camera> camera = DataController::instance->m_MainCamera;
  if (camera) camera->Object().SetActive(false);
  DataController::instance->BackTOUI();
}

void LeaveRunForMenu() {
  LeaveRun();
  DemoSceneManager::instance()->CameraMoveFar();
  MainUI::Show(true);
}

GAME_TYPE ChosenRunKind() { return RoleUI::instance ? RoleUI::instance->CurrentModel() : GAME_TYPE::EndLess; }

bool InChallenge() { return false; }
bool InVersus() { return false; }
bool InGroupChallenge() { return false; }
void ClearVersusSignUp() {}

bool InChampionship() { return false; }

}  // namespace tamber
