// The remote's arrows on the TV screens that a player meets most.

#include "engine/core/environment.h"
#include "engine/ui/controls.h"
#include "gameflow/flow_test.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/result/result_ui.h"
#include "progression/panels/role_ui.h"
#include "support/input_steps.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

/// A press of an arrow and the control it leads to, by its name or, for a name shared by several, its text.
struct Step {
  Key key;
  std::string control;
};

class Remote : public FlowTest {
 protected:
  void SetUp() override {
    Env().tv = true;
    Env().screenSize = {1280, 720};
  }

  static void Walk(const std::vector<Step>& steps) {
    for (const auto& [key, control] : steps) {
      PressKey(key);
      const Ref<Control> focused = IptvManager::Instance->Focused();
      ASSERT_TRUE(focused) << control;
      const Ref<Label> label = focused->Object().FindInChildren<Label>();
      EXPECT_TRUE(focused->Object().name == control || (label && label->text == control))
          << "expected " << control << ", got " << focused->Object().Path();
    }
  }
};

TEST_F(Remote, TheArrowsRunAlongTheRowsOfTheMainMenu) {
  Boot();
  MainUI::Show(true);
  StepFrames(1);
  Walk({{Key::Up, "Chest"},
        {Key::Right, "Activity"},
        {Key::Right, "objOnCloseBtn"},
        {Key::Left, "Activity"},
        {Key::Left, "Chest"},
        {Key::Left, "objPlantingTreeBtn"},
        {Key::Left, "Vip"},
        {Key::Left, "Diamonds"},
        {Key::Right, "Vip"},
        {Key::Right, "objPlantingTreeBtn"},
        {Key::Down, "Play"},
        {Key::Left, "Settings"},
        {Key::Up, "Coins"},
        {Key::Down, "Settings"},
        {Key::Right, "Play"},
        {Key::Right, "Service"},
        {Key::Right, "Share"},
        {Key::Up, "objOnCloseBtn"}});
}

TEST_F(Remote, TheRolePanelsUpgradeLeadsUpToTheOffersAndThePlacesAboveIt) {
  Boot();
  RoleUI::Show();
  StepFrames(1);
  Walk({{Key::Up, "objUpgradeBtn"},
        {Key::Up, "objVipBtn"},
        {Key::Up, "奖品"},
        {Key::Left, "跑鞋"},
        {Key::Down, "objRoleGiftBtn"},
        {Key::Right, "objVipBtn"},
        {Key::Down, "objUpgradeBtn"},
        {Key::Left, "arrow"},
        {Key::Right, "objUpgradeBtn"},
        {Key::Down, "btnStart"}});
}

TEST_F(Remote, EveryButtonOfTheResultCanBeReachedAndPressed) {
  BootIntoRun();
  ResultUI::Show();
  StepFrames(1);
  // The counts and the drops only explain themselves, so the remote passes them by. Offline no gift is
  // offered.
  Walk({{Key::Left, "Share"},
        {Key::Left, "Rank"},
        {Key::Left, "objUpgradeBtn"},
        {Key::Up, "Back"},
        {Key::Right, "Coins"},
        {Key::Right, "Diamonds"},
        {Key::Down, "Restart"},
        {Key::Down, "Restart"},
        {Key::Left, "Share"},
        {Key::Up, "Coins"},
        {Key::Left, "Back"},
        {Key::Down, "objUpgradeBtn"}});
  PressKey(Key::RemoteCenter);
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUPGRADEUI));
}

}  // namespace
}  // namespace tamber
