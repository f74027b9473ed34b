#include "gameflow/data_controller.h"
#include "playtest/panels/panel_cases.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/achievement_ui.h"
#include "progression/panels/fragment_widgets.h"
#include "progression/panels/pet_food_panels.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/panels/shoes_ui.h"
#include "progression/pets/pet_manager.h"
#include "ui/game_helper.h"

namespace tamber {
namespace {

using engine::Ref;
using engine::SceneObject;
using enum HatchState;

void Own(int itemId, int level = 1) {
  ItemManager::instance->SetItemCount(itemId, 1);
  ItemManager::instance->UpgradeItemTo(itemId, level);
}

/// The first page, with its two pets in these states.
void ShowPets(HatchState upper, HatchState lower, int lowerLevel = 1) {
  Own(31, upper == 确认孵化完成升级阶段 ? 3 : 1);
  Own(32, lowerLevel);
  PetManager& pets = *PetManager::instance;
  pets.SavePetHatchState(31, upper);
  pets.SavePetHatchState(32, lower);
  pets.SavePetStartHatchTime(32);
  pets.SavePetHatchHoneyNum(31, 2);
  PetUI::Show(0);
}

/// As the menu's start button does, which leaves the role panel alone over the showcase.
void ShowRoles(int roleId) {
  GameHelper::HidePanelCustom(UIPanelNames::MAINUI, false);
  RoleUI::Show(roleId);
}

/// With the first so many offers and places on. Each of the two groups may hold from four to seven, by the
/// platform, the advert positions served, the events on and the day's videos.
void ShowRolesWith(int offers, int places) {
  ShowRoles(100);
  const Ref<SceneObject> body = ShownPanel("currentUI/RoleUI")->FindDescendant("Body");
  for (const auto& [group, count] : {std::pair{"Offers", offers}, {"Places", places}}) {
    const std::vector<Ref<SceneObject>> buttons = body->FindChild(group)->Children();
    for (int i = 0; i < std::ssize(buttons); ++i) buttons[i]->SetActive(i < count);
  }
}

const PanelCases kCases{
    {"RoleUI", [](Playtest&) { ShowRoles(100); }},
    {"RoleUI.locked", [](Playtest&) { ShowRoles(103); }},
    // With a fifth place to go, for the time of the winter party.
    {"RoleUI.party",
     [](Playtest&) {
       DataController::instance->isOpenWinterParty = true;
       ShowRoles(100);
       DataController::instance->isOpenWinterParty = false;
     }},
    // The tallest model, a goalkeeper.
    {"RoleUI.keeper", [](Playtest&) { ShowRoles(114); }},
    // The daily video watched to its end, which brings the other video offers out.
    {"RoleUI.daily",
     [](Playtest& test) {
       ShowRoles(100);
       // The iPhone's videos pay out only in the editor.
       if (DataController::IsIos()) return;
       Operate(test, "currentUI/RoleUI", "ZentraobjDailyVideoBtn");
       // The editor plays a video to its end at once, without a page.
       if (!engine::Env().IsEditor()) Operate(test, "currentUI/SimulatedPage", "First");
       test.Wait(1);
     }},
    {"RoleUI.offers", [](Playtest&) { ShowRolesWith(7, 4); }},
    {"RoleUI.places", [](Playtest&) { ShowRolesWith(4, 7); }},
    {"RoleUI.crowded", [](Playtest&) { ShowRolesWith(7, 7); }},
    {"RoleUpgradeUI", [](Playtest&) { RoleUpgradeUI::Show(100); }},
    {"RoleUpgradeUI.footballer", [](Playtest&) { Own(112, 3), RoleUpgradeUI::Show(112); }},
    {"ShoesUI", [](Playtest&) { ShoesUI::Show(0); }},
    {"ShoesUI.owned", [](Playtest&) { Own(1505, 3), ShoesUI::Show(5); }},
    {"PetUI", [](Playtest&) { PetUI::Show(0); }},
    {"PetUI.eggs", [](Playtest&) { ShowPets(正在孵化第二阶段, 正在孵化第一阶段); }},
    {"PetUI.hatched", [](Playtest&) { ShowPets(确认孵化完成升级阶段, 确认孵化完成升级阶段, 5); }},
    {"GetPetEggShowUI", [](Playtest&) { GetPetEggShowUI::Show(33); }},
    {"PetFoodShopUI", [](Playtest&) { PetFoodShopUI::Show(); }},
    {"PetGiftPanel", [](Playtest& test) { PetGiftUI::Show(), test.Wait(4); }},
    {"FragmentBuyTipUI",
     [](Playtest&) {
       FragmentBuyTipUI::Show({ItemIDCustom::SnowMan, 107, 3});
     }},
    {"AchievementUI", [](Playtest&) { AchievementUI::Show(); }},
    {"AchievementUI.banner",
     [](Playtest&) {
       AchievementUI::Show();
       const AchievementManager& achievements = *AchievementManager::instance;
       AchievementTipsUI::instance->ShowTips(
           {achievements.GetAchievementAttr(1), achievements.GetAchievementAttr(2)});
     }},
    {"AchievementRewardUI",
     [](Playtest&) {
       for (int row = 0; row < 14; ++row) AchievementManager::instance->missionComplete(row);
       AchievementManager::SaveGetReward(0);
       AchievementRewardUI::Show();
     }},
};

}  // namespace
}  // namespace tamber
