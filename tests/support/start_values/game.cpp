/*
 * Puts static fields of the game back between tests that share a process, through two functions
 * registered during static initialisation. StartValues::RestoreAll calls them after
 * engine::Shutdown and before the stored preferences are removed, so they must not count on live
 * scene objects. A field missing here keeps what the last test left in it.
 */
#include "events/drops/item_drop_mgr.h"
#include "gameflow/cards/card_manager.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/master.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/revive/death.h"
#include "gameflow/revive/resurrection_ui.h"
#include "obstacles/hazards/monkey_jump.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "player/camera/camera_follow.h"
#include "progression/panels/pet_ui.h"
#include "roads/loading/quality_manager.h"
#include "shop/payment/pay_listeners.h"
#include "support/start_values.h"
#include "ui/game_helper.h"

namespace tamber::test {
namespace {

void RestoreRun() {
  // An unanswered question for the last toy card ends here, as the screen that asked is gone.
  ItemDropMgr::ServerCallback(false);
  ItemDropMgr::LevelInit();
  ItemDropMgr::InitActivity(0);
  MonkeyJump::isReady = false;
  QualityManager::isLow = false;
  CameraTarget::height = CameraTarget::kUsualHeight;
}

void RestoreMenus() {
  Master::gameMode = GameMode::NormalRun;
  Master::preGameMode = GameMode::None;
  Master::gameState = Master::preGameState = GameState::Pause;
  Master::is_Swim_Guide = false;
  // Forgets the cached guide state; the stored preferences are cleared after this.
  GameUI::SetIsGuide(false);
  UIGuideManager::UI_IsGuide = true;
  CardManager::items.clear();
  ResurrectionUI::compareRank = 0;
  Death::Settle();
  ResultUI::is_ShowRunGetPetEgg = false;
  CommonDefine::CurrentOpenPetUICount = 0;
  DataController::hasVideoPos.clear();
  DataController::isAlreadyRelive = DataController::s_Is_LoginSuccess = DataController::Is_ShowCommentView =
      false;
  PetUI::Is_CanClick = true;
  CompetitionUI::Is_JoinCompetition = false;
  CompetitionUI::m_CompetitionTitle.clear();
  ChallengeManager::groupId = ChallengeManager::highScore = 0;
}

// Within this file `run` registers before `menus`, but the order against other files' lists is
// unspecified, so no list may rely on another. Lists() builds its vector on first use, so
// registering works however early this runs.
const StartValues run{RestoreRun}, menus{RestoreMenus};

}  // namespace
}  // namespace tamber::test
