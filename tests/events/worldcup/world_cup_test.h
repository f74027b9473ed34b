/*
 * Drives the real game through its own panels for the World Cup tests. Boot brings up the role
 * panel, Choose picks a role there, KickOff starts the match and stores it in match, and Dribble
 * then steers the runner to the ball. They are called in this order; match is empty before
 * KickOff.
 */
#pragma once

#include "app/game.h"
#include "engine/core/environment.h"
#include "events/worldcup/dribbler.h"
#include "events/worldcup/shoot_variants.h"
#include "events/worldcup/world_cup_result_ui.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/roles/role_manager.h"
#include "support/input_steps.h"
#include "ui/game_helper.h"

namespace tamber {

using engine::IsNear;
using engine::Ref;
using engine::StepFrames;
using engine::StepSeconds;
using engine::StepUntil;
using engine::Vector3;

/// The whole game, on whatever the test has stored before it boots.
class WorldCupTest : public testing::Test {
 protected:
  static constexpr int kTicket = ItemIDCustom::WorldCupTicket;

  /// As far as the role panel.
  static void Boot(bool tv = false) {
    // Written before StartGame, in the engine's preferences as well as the game's own store, so
    // the game boots with the flag in both.
    engine::Prefs().SetInt("isGuide", 1);
    PlayerUtils::Save("isGuide", 1);
    if (tv) {
      engine::Env().tv = true;
      engine::Env().screenSize = {1280, 720};
    }
    StartGame({});
    ASSERT_TRUE(StepUntil([] { return IsShown(UIPanelNames::MAINUI); }));
    RoleUI::Show();
    // Walks a copy of the pool, so the loop holds even if hiding a panel changes the pool itself.
    for (const auto& [name, panel] : std::map(UIManager::instance->PanelsPool)) {
      if (panel.Get() != &RoleUI::instance->Object()) UIManager::instance->HidePanel(name, false);
    }
  }

  static void SkipLessons() {
    MapManager::SetIsWorldCupTutorial(false);
    MapManager::SetIsShootGoalTutorial(false);
  }

  static void Choose(int role) {
    ItemManager::instance->AddItem(role, 1);
    RoleManager::instance->SetCurRoleId(role);
    RoleUI::Show(role);
  }

  /// Until the runner sets off in plain view.
  void KickOff() {
    DataController::IsOnWorldCupGame.Set(1);
    RoleUI::instance->m_currentModel = GAME_TYPE::WorldCup;
    RoleUI::instance->OnClickStartGame();
    match = ShootPenalty::Current();
    StepSeconds(1.7f);
    ASSERT_TRUE(Master::IsRunning());
  }

  /// False when the runner is tackled before the ball.
  static bool Dribble(bool intoThem = false) {
    // The result of StepUntil is dropped on purpose: only the mode tells whether the ball was
    // reached, so running out of time gives false just as a tackle does.
    StepUntil([&] {
      if (const Gesture move = DribbleMove(intoThem); move != Gesture::none)
        PlayerControl::self->SetGestureId(move);
      return Master::gameState == GameState::Die || Master::gameMode == GameMode::FIFA;
    });
    return Master::gameMode == GameMode::FIFA;
  }

  static bool IsShown(const char* panel) {
    // Before the game has built its UI there is no manager to ask, and the answer is plainly no.
    const auto object = UIManager::instance ? GameHelper::GetPanelCustom(panel) : nullptr;
    return object && object->IsActiveInTree();
  }
  static void Tap() { engine::TapAt({0, 0}); }
  static Vector3 Where() { return PlayerControl::self->tr->Position(); }

  Ref<ShootPenalty> match;
};

}  // namespace tamber
