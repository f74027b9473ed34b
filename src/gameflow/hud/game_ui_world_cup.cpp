/*
 * Runs the football part of the HUD: shots left, goals against the number the stage needs, the
 * power meter and the hand-over to the result panel. RoleShootChance() books a kick and answers
 * whether play goes on, and UpdateShootTimes() shows what is left and starts the routine that sets
 * the ball up and lets the run begin. Shots and needed goals are looked up by Stage(), while
 * m_ShootIn_Times holds the goals scored.
 */
#include "gameflow/hud/game_ui.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "events/worldcup/ui_power_meter.h"
#include "events/worldcup/world_cup_result_ui.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/master.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/tamber_game_inf.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

namespace {

// In the shot counter's space: where a ball goes to be kicked, and where the goal text comes to rest.
constexpr Vector3 kPenaltySpot{230, -730, 0}, kTitleCorner{430, -10, 0};

int Stage() { return DataController::WorldCupPromotionLevel(); }

}  // namespace

void GameUI::EnterWorldCupLayout() {
  for (const Ref<SceneObject>& group : {objProps, objInf, objBottom1, objBottom2, objPetEgg})
    group->SetActive(false);
  LogError("world enable");
  RefreshTitle();
  UpdateShootTimes();
  // Drops a callback kept from an earlier guide.
  _callBackGuide = {};
}

void GameUI::RefreshTitle() {
  m_requireNum->text = fmt::format("目标进球数：{} / {}", m_ShootIn_Times, require_ShootIn.at(Stage()));
}

void GameUI::UpdateShootTimes() {
  if (cur_Game_type != GAME_TYPE::WorldCup) return;
  // The stored count includes the ball about to be kicked, so 5 gives "4 left"; at 0 the floor
  // prevents -1.
  const int shotsLeft = std::max(0, cur_RoleShootTimes.at(Stage()) - 1);
  GameHelper::Tip(fmt::format("还有{}次机会！", shotsLeft));
  m_shootTime->text = fmt::format("还有{}次机会", shotsLeft);
  // A routine still waiting from the last kick would go on hiding its ball and could start the run
  // early.
  StopRoutines("shots");
  Run(ShowShotsLeft(shotsLeft), "shots");
}

Routine GameUI::ShowShotsLeft(int shotsLeft) {
  const int balls = int(m_RoleShootBall.size());
  // The one at `shotsLeft` is the ball about to be kicked.
  for (int ball = 0; ball < balls; ++ball) {
    // With 5 balls and 3 shots left, balls 0 to 2 are shown, ball 4 is hidden, and ball 3 is left
    // for the move below.
    if (ball != shotsLeft) m_RoleShootBall[ball]->SetActive(ball < shotsLeft);
  }
  // Stays null when the count has no matching ball; the wait and the start of the run still take
  // place.
  const Ref<SceneObject> kicked = shotsLeft >= 0 && shotsLeft < balls ? m_RoleShootBall[shotsLeft] : nullptr;
  if (kicked) MoveTo(*kicked, kPenaltySpot, 1);
  // Adds up frame time only while the pause panel is down, so a pause does not eat into the 1.3
  // seconds. The ball's move takes 1 second and thus ends first.
  for (float waited = 0; waited < 1.3f;) {
    co_await NextFrame();
    if (!GameInf()->PauseUIActiveSelf()) waited += DeltaTime();
  }
  if (kicked) kicked->SetActive(false);
  MoveTo(*objRequireNum, kTitleCorner, 1);
  // This also runs on coming back from the pause, and must not raise a runner who has been tackled since.
  if (Master::gameState != GameState::Start) co_return;
  Master::gameState = GameState::Running;
  MusicManager::PlayStartShootBall();
}

void GameUI::ShowEnergyProgress(bool isShow) {
  m_powerMeter->isGuide = false;
  m_powerMeter->Object().SetActive(isShow);
}

void GameUI::ShowGuideEnergyProgress(CallBack_Void callback) {
  // Has to come before the flag is set, because ShowEnergyProgress() clears isGuide.
  ShowEnergyProgress(true);
  m_powerMeter->isGuide = true;
  _callBackGuide = std::move(callback);
}

float GameUI::GetEnergyRatio() const { return m_powerMeter->Ratio(); }

// Books the kick first and judges afterwards. With 2 shots left and 1 goal of 3, a goal leaves 1
// shot and 2 goals, so the answer is true; the next kick uses the last shot and gives false
// whether it scores or not.
bool GameUI::RoleShootChance(bool scored) {
  const int shotsLeft = --cur_RoleShootTimes.at(Stage());
  if (scored) ++m_ShootIn_Times;
  return shotsLeft > 0 && m_ShootIn_Times < require_ShootIn.at(Stage());
}

void GameUI::ShowTheShootResult() {
  // Both numbers are taken before LeaveRun(), so the result does not depend on what leaving the
  // run changes.
  const int goals = m_ShootIn_Times, needed = require_ShootIn.at(Stage());
  LeaveRun();
  DemoSceneManager::instance()->CameraMoveFar();
  WorldCupUI::Show();
  WorldCupResultUI::Show();
  WorldCupResultUI& result = *WorldCupResultUI::instance;
  result.ShowTheResultScore(goals, needed);
  goals >= needed ? result.WinResultUI() : result.LoseResultUI();
}

void GameUI::Endless_ShowWorldCupWin() {
  if (Random().Int(0, 2) == 0) {
    ItemManager::instance->AddItem(ItemIDCustom::WorldCupTicket, 1);
    GameHelper::Tip("恭喜获得世界杯门票一张");
  } else {
    ItemManager::instance->AddItem(ItemID::Coin, 500);
    GameHelper::Tip("恭喜获得500金币");
  }
}

}  // namespace tamber
