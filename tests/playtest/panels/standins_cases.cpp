/*
 * Opens the simulated pages that stand in for a platform's own, either directly or by the SDK
 * calls and panel buttons that lead to them. The direct cases pass the page's content or a
 * callback themselves. The cases that go through TovarinSDK or the competition panel name Android
 * as their platform, and wait where the page does not come at once.
 */
#include "engine/io/native.h"
#include "online/panels/competition_ui.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "playtest/panels/panel_cases.h"
#include "progression/inventory/item_manager.h"
#include "standins/maker/maker_pages.h"
#include "standins/simulated_page.h"

namespace tamber {
namespace {

const PanelCases kCases{
    {"SimulatedPage",
     [](Playtest&) {
       standins::ShowSimulatedPage({"邮箱", "暂时没有新邮件。"});
     }},
    {"SimulatedPage.advert", [](Playtest&) { standins::ShowSimulatedAdvert([](bool) {}); }},
    // The maker's pages, as the menus open them.
    // The page waits for the game's answer whether its offer may be shown.
    {"SimulatedPage.activity",
     [](Playtest& test) {
       TovarinSDK::showActivityPage(true);
       test.Wait(1);
     },
     false,
     true,
     {engine::Platform::Android}},
    {"SimulatedPage.rewards",
     [](Playtest&) { TovarinSDK::openOldRank("", "reward"); },
     false,
     true,
     {engine::Platform::Android}},
    {"SimulatedPage.rules",
     [](Playtest& test) {
       // The rules page is opened by the panel's own handler, so the panel is shown and given a
       // second before its instance is used.
       CompetitionUI::Show();
       test.Wait(1);
       CompetitionUI::instance->onRuleClick();
     },
     false,
     true,
     {engine::Platform::Android}},
    {"SimulatedPage.ranks",
     [](Playtest&) { TovarinSDK::ShowSDKRank(1); },
     false,
     true,
     {engine::Platform::Android}},
    {"SimulatedPage.mail",
     [](Playtest&) { TovarinSDK::showMailDialogT("normal"); },
     false,
     true,
     {engine::Platform::Android}},
    // A coin draw: its price and its prize are told in the same frame.
    {"SimulatedPage.draw",
     [](Playtest& test) {
       // Adds exactly the price of one draw, the same constant that the page and the deduction
       // below use, so the deduction is covered whatever the save held.
       ItemManager::instance->AddItem(ItemID::Coin, standins::pages::kLotteryCoins);
       standins::ShowSimulatedPage(standins::pages::Lottery(standins::pages::kLotteryCoins, 20, [] {}));
       // The deduction is posted before the prize, and no step runs between the two messages.
       engine::PostNativeMessage(TovarinManager::kObjectName, "reduceUserItems",
                                 fmt::format("2_{}", standins::pages::kLotteryCoins));
       engine::PostNativeMessage(TovarinManager::kObjectName, "AddItem",
                                 R"({"status": 1, "data": ["1_2_300"]})");
       // Lets the simulation run on after both messages, so that their effect can show in the
       // picture.
       test.Wait(0.6f);
     }},
};

}  // namespace
}  // namespace tamber
