// A day of the winter party spent on every event, and the morning after.

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "events/daily/login_manager.h"
#include "events/daily/lottery_ui.h"
#include "events/planting/home_visits.h"
#include "events/planting/planting_tree_panel.h"
#include "events/redpackets/red_packet_ui.h"
#include "events/rules.h"
#include "events/winterparty/winter_party_manager.h"
#include "events/winterparty/winter_party_ui.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "playtest/run/autopilot.h"
#include "playtest/steps.h"
#include "playtest/world_cup.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "progression/roles/role_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

using Panels = UIPanelNames;
using namespace ItemIDCustom;

// The save starts with exactly this many coins, so off iOS it pays for one spin and no more.
constexpr int kSpinPrice = 2000;
constexpr int kAllTutorialsDone = 3;
/// One short of the first offer's price.
constexpr int kSavedSnowmen = 14;

int Count(int itemId) { return ItemManager::CountOf(itemId); }

// Runs before StartToMainMenu, so that the game starts from this date and these stocks. Noon keeps
// the session well away from midnight, when the day's counters would begin again.
void PrepareSave(Playtest& test) {
  SetCalendar(DateTime::From(2018, 12, 24, 12));
  SkipGuides(test);
  PlayerUtils::Save("PlayEndlessTimer", kAllTutorialsDone);  // nobody can die in one
  Prefs().SetInt("isFirstOpenWinterParty", 1);
  // The stocks fit the steps that follow: one fertiliser for the single fertilising, and 14
  // snowmen, so that a run must bring at least one more before the first offer can be bought.
  for (const auto& [itemId, count] : {std::pair<int, int>{Coin, kSpinPrice},
                                      {Diamond, 500},
                                      {whiteCard, 30},
                                      {RedCard, 30},
                                      {Fertilize, 1},
                                      {SnowMan, kSavedSnowmen},
                                      {WorldCupTicket, 3}}) {
    Item item(itemId);
    item.SetCount(count);
    item.Save();
  }
}

// Works from the main menu or with the role panel already up. The start button belongs to the main
// menu, so it is clicked only when the role panel isn't showing.
void OpenRolePanel(Playtest& test) {
  if (!ShownPanel(Panels::ROLEUI)) Operate(test, Panels::MAINUI, "OnClickStartGameEndLess");
  CloseAllOver(test, Panels::ROLEUI);
}

// Whatever lies over the role panel is closed first, so that Escape leaves the role panel itself.
void BackToMainMenu(Playtest& test) {
  CloseAllOver(test, Panels::ROLEUI);
  test.Press(Key::Escape);
  CloseAllOver(test, Panels::MAINUI);
}

// Goes one role at a time and reads the shown id afresh after each click and a two-second wait.
// This relies on the next button leading to higher ids and the previous button to lower ones.
void BrowseTo(Playtest& test, int roleId) {
  for (int shown; (shown = RoleManager::instance->cur_RoleId()) != roleId; test.Wait(2)) {
    Operate(test, Panels::ROLEUI, shown < roleId ? "OnClickNextRole" : "OnClickPreRole");
  }
}

/// On Android the wheel has no button: now and then it consoles a player who has turned a purchase down.
void DeclineUntilTheWheel(Playtest& test) {
  constexpr int kMostTries = 25;
  BrowseTo(test, Role3);  // he costs more coins than the save has
  // Chance decides when the wheel comes, so the tries are bounded: 25 purchases may be declined,
  // and the scenario fails if the wheel is still missing after the last.
  for (int tries = 0; !ShownPanel(Panels::LOTTERYUI); ++tries) {
    test.Require(tries < kMostTries, "a declined purchase brings the wheel up");
    Operate(test, Panels::ROLEUI, "OnClickBuyBtn");
    // Escape is pressed once a second until the payment has ended, since the next click on the buy
    // button needs the role panel free.
    for (test.Wait(1); GameHelper::s_isInPay; test.Wait(1)) test.Press(Key::Escape);
  }
}

// Predicts the whole inventory from the sector under the needle and compares it with what the game
// holds. Starts and ends on the role panel.
void SpinTheWheel(Playtest& test) {
  OpenRolePanel(test);
  const bool ios = DataController::IsIos();
  if (ios) {
    Operate(test, Panels::ROLEUI, "OnClickLotteryBtn");
  } else {
    DeclineUntilTheWheel(test);
  }
  const char* path = ios ? Panels::LOTTERYUI_IOS : Panels::LOTTERYUI;
  const Ref<LuckyWheel> wheel = WaitForPanel(test, path)->Find<LuckyWheel>();
  // Taken with the wheel open but not yet started, so that the differences found later come from
  // the spin alone.
  std::map<int, int> expected;
  for (const auto& item : ItemManager::instance->getItems()) expected[item->itemId] = item->Count();

  Operate(test, path, "OnClickStartBtn");
  test.Require(wheel->IsTurning(), "the wheel turns");
  test.WaitFor(
      "the needle to stop", [&] { return !wheel->IsTurning(); }, 10);
  test.Wait(0.5f);
  test.Shot("wheel");

  // The two platforms keep their prizes in different classes, but the sector number indexes either
  // list. It is read only after the wheel has stopped.
  const auto& awards = ios ? wheel.As<LotteryUI_IOS>()->iosAwards : wheel.As<LotteryUI>()->awards;
  const ItemAmount won = ParseItemAmounts(awards[wheel->SectorUnderNeedle()]).at(0);
  // A prize the player didn't own before starts from zero here. Prize and price may be the same
  // item: with 2000 coins and a prize of 500, the expected count is 2000 + 500 - 2000 = 500.
  expected[won.itemID] += won.count;
  expected[ios ? LotteryTicket : Coin] -= ios ? 1 : kSpinPrice;
  // Items that the spin shouldn't touch are compared too, so a stray change to another stock also
  // fails.
  for (const auto& [itemId, count] : expected) {
    test.Require(Count(itemId) == count, "the spin takes its price and gives what the needle shows");
  }
  CloseAllOver(test, Panels::ROLEUI);
  // Off iOS the panel still shows Role3 from the declined purchases.
  BrowseTo(test, Role1);
}

// The choice has to be showing before a side is clicked; after a closed result it may take a
// moment to return.
void ChoosePacket(Playtest& test, bool left) {
  test.WaitFor(
      "the packets", [] { return RedPacketUI::instance->IsShowing(RedPacketUI::kChoose); }, 5);
  Operate(test, Panels::REDPACKETUI, left ? "OnButtonLeft" : "OnButtonRight");
}

// Uses up the day's packets, left and right in turn, then tries one more that must be refused.
void OpenRedPackets(Playtest& test) {
  Operate(test, Panels::ROLEUI, "OnClickRedPacketBtn");
  for (int opened = 0; opened < kTriesADay; ++opened) {
    ChoosePacket(test, opened % 2 == 0);
    // The gift can be any item, so the whole inventory is compared as text. It is read between
    // choosing and opening, which leaves only the opening to explain a difference.
    const std::string before = ItemManager::instance->GetItemDataString();
    Operate(test, Panels::REDPACKETUI, "OnOpen");
    test.Require(ItemManager::instance->GetItemDataString() != before, "a packet gives something");
    test.Wait(0.3f);
    if (opened == 0) test.Shot("packet");
    Operate(test, Panels::REDPACKETUI, "OnCloseResult");
  }
  // At least two cards must be left, so that the refusal is due to the day's limit and not to a
  // lack of cards. Neither the cards nor the day's count may move.
  const int cards = Count(whiteCard);
  ChoosePacket(test, true);
  test.Shot("packets_used_up");
  test.Require(cards >= 2 && Count(whiteCard) == cards && RedPacketUI::OpenedToday() == kTriesADay,
               "the packet after the day's last is refused");
  CloseAllOver(test, Panels::ROLEUI);
}

void WaitForTree(Playtest& test) {
  test.WaitFor(
      "the tree to rest", [] { return !PlantingTreePanel::instance->isOperating; }, 15);
}

// Three cares raise the tree by a level each, then it is shaken and its drops are swept up. The
// tree panel stays open, which is where VisitAHome begins.
void GrowAndHarvest(Playtest& test) {
  Operate(test, Panels::MAINUI, "OnClickPlantingTreeBtn");
  for (const char* care : {"OnClickWatering", "OnClickFertilizing", "OnClickWatering"}) {
    WaitForTree(test);
    Operate(test, Panels::PLANTINGTREEPANEL, care);
    // Read right after the click, while the tree still has its old level. The level has to rise
    // during the four pictures, 4 x 0.7 = 2.8 seconds in all, for the check below to hold.
    const int level = CommonDefine::PlantingTreeLevel();
    for (int moment = 0; moment < 4; ++moment) {
      test.Wait(0.7f);
      test.Shot(fmt::format("tree_{}_{}", level, moment));
    }
    test.Require(CommonDefine::PlantingTreeLevel() == level + 1, "each watering adds a level");
  }
  const PlantingTreePanel& panel = *PlantingTreePanel::instance;
  const auto dropsAreGone = [&] { return panel.dropParent->ChildCount() == 0; };
  // The growth leaves drops under the same parent as the harvest. They have to be gone before the
  // counts are taken, or the two would mix.
  test.WaitFor("the growth's drops to fade", dropsAreGone);

  const int coins = Count(Coin), apples = Count(Apple);
  Operate(test, Panels::PLANTINGTREEPANEL, "swingButton");
  // The button is pressed about four times a second for as long as the tree is operating, so the
  // game decides when the shaking ends. The picture comes with the fifth press.
  for (int shake = 0; panel.isOperating; ++shake) {
    Operate(test, panel.swingButton->Object());
    test.Wait(0.25f);
    if (shake == 4) test.Shot("tree_shaken");
  }
  test.Wait(2);
  test.Shot("tree_harvested");
  const Vector3 foot = panel.dropParent->Position();
  // The swipe crosses the canvas just below the drops' parent, from 300 units left of the middle
  // to 300 right of it, to gather what lies there.
  test.Swipe(CanvasToScreen({-300, foot.y - 60}), CanvasToScreen({300, foot.y - 60}), 30);
  test.Wait(0.2f);
  test.Shot("tree_swept");
  test.WaitFor("the harvest to be gathered", dropsAreGone);
  test.Require(Count(Coin) > coins && Count(Apple) > apples, "the harvest reaches the inventory");
  test.Require(CommonDefine::PlantingTreeLevel() == 0, "the tree starts again");
  test.Report("harvest_coins", Count(Coin) - coins);
}

void VisitAHome(Playtest& test) {
  // The loading panel covers the way out and the way back, and clicks have to wait until it is
  // gone.
  const auto waitForClouds = [&] {
    test.WaitFor("the clouds to part", [] { return !ShownPanel(Panels::PLANTINHLOADINGPANEL); });
  };
  Operate(test, Panels::PLANTINGTREEPANEL, "OnClickVisiting");
  waitForClouds();
  // Counted after the arrival and before the click, so that only the neighbour's tree can account
  // for the gain.
  const int water = Count(Water);
  Operate(test, Panels::VISITOTHERPLAYERHOMEPANEL, "OnVisitButtonClick");
  test.Wait(1.5f);
  test.Shot("visit");
  test.Require(Count(Water) > water, "the neighbour's tree gives water");
  Operate(test, Panels::VISITOTHERPLAYERHOMEPANEL, "OnBackButtonClick");
  waitForClouds();
  test.Require(ShownPanel(Panels::PLANTINGTREEPANEL) && !PlantingTreePanel::instance->canVisit,
               "the next visit has to wait");
  CloseAllOver(test, Panels::MAINUI);
}

void CollectAndExchange(Playtest& test) {
  const WinterPartyManager& party = *WinterPartyManager::instance;
  StartRun(test);
  Autopilot pilot(test);
  // A snowman is needed to reach the offer's price, 14 + 1 = 15, and water or fertiliser to move
  // the day's counter, which is checked here and again at the end of PlayEvents.
  pilot.PlayUntil(
      "a snowman, and water or fertiliser",
      [&] {
        return party.m_GetSnowManCountInGame > 0 &&
               party.m_GetWaterCountInGame + party.m_GetFertilizeCountInGame > 0;
      },
      400);
  pilot.LetGo();
  test.Shot("party_run");
  // Once the autopilot has let go nobody steers, so the runner is left to die. Either of the two
  // revive panels counts as the death.
  test.WaitFor(
      "a death", [] { return ShownPanel(Panels::RESURRECTIONUI) || ShownPanel(Panels::CLICKRESURRECTIONUI); },
      400);
  DeclineRevive(test);
  // Read after the revive is declined, because that ends the run and banks its snowmen.
  const int snowmen = Count(SnowMan);
  test.Require(snowmen == kSavedSnowmen + party.m_GetSnowManCountInGame, "the run's snowmen are banked");
  test.Require(CommonDefine::MaxPlantingTreeItemOneDay() > 0,
               "the run's water and fertiliser count for the day");
  test.Report("snowmen", party.m_GetSnowManCountInGame);
  test.Wait(3);
  test.Press(Key::Escape);
  CloseAllOver(test, Panels::ROLEUI);

  Operate(test, Panels::ROLEUI, "OnClickWinterPartyBtn");
  test.Wait(3);
  const auto offer = WinterPartyUI::instance->m_ExchangeItemObjList[0];
  // Held from before the purchase: another offer takes the slot afterwards, and the checks need
  // the price, item and count of the one bought.
  const FragmentExchangeData& row = *offer->m_ExchangeData;
  const int owned = Count(row.itemID);
  Operate(test, offer->Object().FindChild("btnExchange"));
  test.Wait(2);
  test.Shot("party_exchange");
  test.Require(Count(SnowMan) == snowmen - row.exchangePrice && Count(row.itemID) == owned + row.rewardCount,
               "snowmen buy the offer");
  test.Require(WinterPartyUI::StoredRow(0) != row.id, "another offer takes its place");
  CloseAllOver(test, Panels::ROLEUI);
}

// Runs after the restart, with the calendar a day on. The day's counters and the visit's cool-down
// must be cleared, while the harvested tree must be kept.
void CheckNextMorning(Playtest& test) {
  StartToMainMenu(test);
  // The login day counts from zero, so 1 is the second day.
  test.Require(LoginManager::instance->m_LogInDay == 1, "it is the second day");
  test.Require(CommonDefine::LastVisitFriendTime() == "0", "yesterday's visit no longer counts");
  for (const auto& [what, count] : {std::pair{"red packets", RedPacketUI::OpenedToday()},
                                    {"spins", LoginManager::m_TodayLottertTimes()},
                                    {"visits", CommonDefine::VisitFriendTime()},
                                    {"finds", CommonDefine::MaxPlantingTreeItemOneDay()}}) {
    test.Require(count == 0, fmt::format("the day's {} are reset", what));
  }
  Operate(test, Panels::MAINUI, "OnClickPlantingTreeBtn");
  test.Require(PlantingTreePanel::instance->canVisit, "the cool-down is over");
  test.Require(CommonDefine::TreeAnimationStage() == PlantingTreePanel::kHarvested,
               "the tree is as it was left");
}

// The steps hand over the screen: the wheel and the packets share the role panel, the tree starts
// from the main menu, and the visit starts from the tree and ends on the main menu. Stage() is
// above zero after the restart, which leads to the morning's checks.
void PlayEvents(Playtest& test) {
  if (test.Stage() > 0) return CheckNextMorning(test);
  PrepareSave(test);
  StartToMainMenu(test);
  if (test.options.only == "worldcup") return PlayWorldCup(test);
  SpinTheWheel(test);
  OpenRedPackets(test);
  BackToMainMenu(test);
  GrowAndHarvest(test);
  VisitAHome(test);
  CollectAndExchange(test);
  PlayWorldCup(test);
  // Without this the zeros expected in the morning would prove nothing, since the counters might
  // never have moved.
  test.Require(RedPacketUI::OpenedToday() == kTriesADay && CommonDefine::VisitFriendTime() > 0 &&
                   CommonDefine::MaxPlantingTreeItemOneDay() > 0,
               "the day has used its counters");
  // The date moves before the restart, so that the next start already falls on the new day.
  SetCalendar(DateTime::Now() + TimeSpan::FromDays(1));
  test.Restart();
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"events",
     "the wheel, red packets, the tree, a visit, the winter party and the world cup, then the next day",
     PlayEvents});

}  // namespace

}  // namespace tamber
