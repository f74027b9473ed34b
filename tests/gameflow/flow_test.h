#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/tamber_game_inf.h"
#include "progression/fake_run.h"
#include "progression/inventory/item_manager.h"
#include "progression/prop_manager.h"
#include "support/scene_test.h"
#include "ui/game_helper.h"

namespace tamber {

class CountingRun : public FakeRun {
 public:
  void SurrectionPlayer() override {
    ++revivals;
    GameInf()->ResumeGame();
  }
  int GetLife() override { return lives; }
  void PlayerControlAddCoin(int value) override { coins += value; }
  int GetTotalMapCount() override { return pieces; }
  void StartVideo() override { ++videos; }

  int revivals = 0;
  int lives = 1;
  /// Road pieces laid in this run.
  int pieces = 0;
  int videos = 0;
};

/// The real start scene and panels, over a run whose figures the test sets.
class FlowTest : public testing::Test {
 protected:
  /// As far as the hub's set-up. The game scene is never loaded. `beforeFirstFrame` runs once the start
  /// scene's objects exist and before any of them has started.
  void Boot(const std::function<void()>& beforeFirstFrame = {}) {
    const auto start = engine::Instantiate(engine::LoadTemplate("scenes/start"));
    start->FindChild("Splash")->DestroyNow();
    TamberUIManager::getInstance().initialize(std::make_unique<CountingRun>());
    run = static_cast<CountingRun*>(RunInf());
    engine::SceneObject::Create("Props")->Add<PropManager>();
    UIManager::instance->PanelEvent += [](const std::string&, bool, const auto&) {
      if (LoadingUI::instance) LoadingUI::instance->SetEnabled(false);
    };
    if (beforeFirstFrame) beforeFirstFrame();
    engine::StepFrames(1);
    GameHelper::HidePanelCustom(UIPanelNames::LOADINGUI, true);
    engine::StepSeconds(0.2f);
  }

  /// With both guides done.
  void BootIntoRun() {
    Boot();
    GameUI::SetIsGuide(false);
    PlayerUtils::Save("GUIDE_RESURRECTION", 1);
    BeginRun();
  }

  void BeginRun() {
    PropManager::instance->InitData();
    GameUI::Show();
    Master::gameState = GameState::Running;
  }

  void Die(bool timeIsUp = false) {
    Master::gameState = GameState::Die;
    GameInf()->ShowPreDieUI(timeIsUp);
  }

  static bool IsShown(const char* panel) {
    const auto object = GameHelper::GetPanelCustom(panel);
    return object && object->IsActiveInTree();
  }
  static void Back() { UIManager::instance->GetTopPanel()->Send("OnClose"); }
  static int Count(int itemId) { return ItemManager::CountOf(itemId); }
  static void SetCount(int itemId, int count) { ItemManager::instance->SetItemCount(itemId, count); }
  static void Own(int itemId, int level) {
    SetCount(itemId, 1);
    ItemManager::instance->UpgradeItemTo(itemId, level);
  }
  static DataController& Hub() { return *DataController::instance; }

  CountingRun* run = nullptr;
};

}  // namespace tamber
