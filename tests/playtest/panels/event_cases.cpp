
/*
 * Opens the event panels in fixed states, each under a name in one static table, where a suffix
 * after the dot tells apart the states of one panel. Cases that need particular item counts or
 * saved progress write them before the panel opens; what belongs to the panel itself is changed
 * through its instance afterwards. The helpers above the table hold the set-up that several cases
 * share.
 */
#include "events/daily/lottery_ui.h"
#include "events/daily/pound_egg_ui.h"
#include "events/daily/puzzle_ui.h"
#include "events/drops/item_drop_mgr.h"
#include "events/drops/item_tip_ui.h"
#include "events/planting/home_visits.h"
#include "events/planting/planting_shops.h"
#include "events/planting/planting_tree_panel.h"
#include "events/redpackets/prize_hubs.h"
#include "events/redpackets/red_packet_ui.h"
#include "events/winterparty/winter_party_ui.h"
#include "gameflow/common_define.h"
#include "playtest/panels/panel_cases.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"
#include "ui/widgets/time_manager.h"

namespace tamber {

namespace {

// Derives the whole tree state from the level, so that the saved values agree with each other:
// level 0 gives an energy of 0 and stage 1, level 3 gives 300 and stage 7.
void ShowTree(int level) {
  ItemManager::instance->SetItemCount(ItemIDCustom::Water, 12);
  CommonDefine::PlantingTreeLevel.Set(level);
  CommonDefine::PlantingTreeEnergyPot.Set(100.f * float(level));
  CommonDefine::TreeAnimationStage.Set(2 * level + 1);
  PlantingTreePanel::Show();
}

void ShowHome(int kind) {
  VisitOtherPlayerHomePanel::Show();
  VisitOtherPlayerHomePanel& home = *VisitOtherPlayerHomePanel::instance;
  // `kind` indexes the panel's own list of animation names without a check. The cases below pass 0
  // to 3, so the list needs at least four entries.
  home.tree->Play(home.treeAnimName[kind], true);
}

// Returns only once the packets can be chosen, so a caller may press one of the panel's buttons
// straight away.
RedPacketUI& ShowPackets(Playtest& test) {
  ItemManager::instance->SetItemCount(ItemIDCustom::whiteCard, 8);
  ItemManager::instance->SetItemCount(ItemIDCustom::RedCard, 3);
  RedPacketUI::Show();
  test.WaitFor("the packets", [] { return RedPacketUI::instance->IsShowing(RedPacketUI::kChoose); });
  return *RedPacketUI::instance;
}

// Writes the outcome into the panel's item before choosing and opening the right packet, so the
// case asks for a given reward instead of leaving it to a draw.
void ShowPacketResult(Playtest& test, int pushId) {
  RedPacketUI::IsRedPacketGuided.Set(true);  // the guide's pools are too small for five rewards
  RedPacketUI& panel = ShowPackets(test);
  panel.myItem.pushId = pushId;
  panel.myItem.getNumRight = 5;
  // A `pushId` of 108 or 1500 sets 0 here, and a `pushId` of 0 sets 100.
  panel.myItem.doubleRandom = pushId > 0 ? 0 : 100;
  panel.OnButtonRight();
  panel.OnOpen();
}

const PanelCases kCases{
    {"ItemTipUI", [](Playtest&) { ItemTipUI::Show(BoxRewardType::PEACH); }},
    {"LotteryUI.odds",
     [](Playtest&) {
       GameHelper::ShowPanelCustom<LotteryUI>(UIPanelNames::LOTTERYUI, 0)->OnClickShowProbabilityPanel();
     }},
    {"LotteryUI", [](Playtest&) { GameHelper::ShowPanelCustom(UIPanelNames::LOTTERYUI, 0); }},
    {"LotteryUI_IOS", [](Playtest&) { LotteryUI_IOS::Show(); }},
    {"IosBuyLotteryTicketUI", [](Playtest&) { IosBuyLotteryTicketUI::Show(); }},
    {"PoundEggUI", [](Playtest&) { PoundEggUI::Show(); }},
    {"PoundEggUI.broken",
     [](Playtest&) {
       PoundEggUI::Show();
       // The click goes through the instance, so the panel has to be shown first.
       PoundEggUI::instance->OnClickEggLeft();
     },
     /*stays=*/true},
    {"PuzzleUI",
     [](Playtest&) {
       // Each number splits into a group of four and a place in it: 7 becomes group 1, place 3,
       // and 9 becomes group 2, place 1. Group 0 is thus complete, group 1 has two cards and group
       // 2 has one.
       for (const int card : {0, 1, 2, 3, 4, 7, 9}) ItemDropMgr::SetCard(card / 4, card % 4, 1);
       PuzzleUI::Show();
     }},
    {"TreasureChestUI", [](Playtest&) { TreasureChestUI::Show(); }},
    {"ToyRewardUI", [](Playtest&) { ToyRewardUI::Show(); }},
    {"RedPacketUI", [](Playtest& test) { ShowPackets(test); }},
    {"RedPacketUI.paid", [](Playtest& test) { ShowPackets(test).OnButtonLeft(); }},
    {"RedPacketUI.result", [](Playtest& test) { ShowPacketResult(test, 0); }},
    {"RedPacketUI.role", [](Playtest& test) { ShowPacketResult(test, 108); }},
    {"RedPacketUI.shoes", [](Playtest& test) { ShowPacketResult(test, 1500); }},
    {"PlantingTreePanel", [](Playtest&) { ShowTree(0); }},
    {"PlantingTreePanel.cooling",
     [](Playtest&) {
       CommonDefine::VisitFriendTime.Set(2);
       // Stamped with the present moment, so the last visit is just as recent on whatever day the
       // case runs.
       CommonDefine::LastVisitFriendTime.Set(TimeManager::ConvertDateTimeToString(engine::DateTime::Now()));
       ShowTree(2);
     }},
    {"PlantingTreePanel.grown", [](Playtest&) { ShowTree(3); }},
    {"PlantingLoadingPanel", [](Playtest&) { PlantingLoadingPanel::Show(false); }, false},
    {"PlantingBuyUI", [](Playtest&) { PlantingBuyUI::Show(ItemIDCustom::Fertilize); }},
    {"WateringShopUI", [](Playtest&) { WateringShopUI::Show(); }},
    {"VisitOtherPlayerHomePanel", [](Playtest&) { ShowHome(0); }},
    {"VisitOtherPlayerHomePanel.blossom", [](Playtest&) { ShowHome(2); }},
    {"VisitOtherPlayerHomePanel.golden", [](Playtest&) { ShowHome(3); }},
    {"VisitOtherPlayerHomePanel.orchard", [](Playtest&) { ShowHome(1); }},
    {"WinterPartyUI",
     [](Playtest& test) {
       ItemManager::instance->SetItemCount(ItemIDCustom::SnowMan, 42);
       WinterPartyUI::Show();
       test.Wait(2);
     }},
    {"WinterPartyUI.once_only",
     [](Playtest& test) {
       // Gives the three positions different values: 8, 9 and 10.
       for (const int pos : {0, 1, 2}) WinterPartyUI::StoreRow(pos, 8 + pos);
       WinterPartyUI::Show();
       test.Wait(2);
     }},
};

}  // namespace

}  // namespace tamber
