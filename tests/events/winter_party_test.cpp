/*
 * Exercises the winter party from both ends: the manager's choice of pickups during a run, and the
 * panel where they are exchanged. The panel has three slots, each backed by a stored row id, so
 * ShowOffers writes the rows before it shows the panel and Offers reads back what the slots then
 * hold. Take clicks a slot and steps time on until the exchange has settled. Item counts are set
 * before each exchange and compared after it.
 */
#include <set>

#include "engine/io/resources.h"
#include "events/events_test.h"
#include "events/winterparty/winter_party_manager.h"
#include "events/winterparty/winter_party_ui.h"
#include "gameflow/common_define.h"
#include "gameflow/menu/main_ui.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "shop/payment/pay_records.h"
#include "shop/payment/payment_sdk.h"
#include "support/fake_payment.h"
#include "ui/dialog_ui.h"

namespace tamber {
namespace {

using namespace testing;
using namespace ItemIDCustom;

class WinterParty : public EventsTest {
 protected:
  static WinterPartyUI& Panel() { return *WinterPartyUI::instance; }
  static void ShowOffers(std::array<int, 3> stored) {
    for (int pos = 0; pos < 3; ++pos) WinterPartyUI::StoreRow(pos, stored[pos]);
    WinterPartyUI::Show();
    engine::StepSeconds(2.1f);
  }
  static std::vector<int> Offers() {
    std::vector<int> ids;
    // A slot without an offer reads as -1, the same value that the tests store for an empty slot.
    for (const auto& offer : Panel().m_ExchangeItemObjList)
      ids.push_back(offer ? offer->m_ExchangeData->id : -1);
    return ids;
  }
  static void Take(int pos) {
    Panel().m_ExchangeItemObjList[pos]->OnClickExchangeBtn();
    engine::StepSeconds(1.2f);
  }
};

TEST_F(WinterParty, PickupsKeepToTheirRatesAndLimits) {
  WinterPartyManager& party = *WinterPartyManager::instance;
  // Gives the letters of the pickups that would be laid at this roll. The roll is set anew before
  // each question, so that all three kinds meet the same one.
  const auto laid = [&](int roll) {
    std::string kinds;
    for (const auto& [kind, ask] : {std::pair{'s', &WinterPartyManager::IsShowSnowMan},
                                    {'w', &WinterPartyManager::IsShowWater},
                                    {'f', &WinterPartyManager::IsShowFertilize}}) {
      NextRollIs(roll);
      if ((party.*ask)()) kinds += kind;
    }
    return kinds;
  };
  BeginRun();
  SetCount(SnowMan, party.m_SnowManCountToSecondRate);
  party.InitStartGame();
  Hub().isOpenWinterParty = false;
  EXPECT_EQ(laid(0), "");
  Hub().isOpenWinterParty = true;
  CommonDefine::MaxPlantingTreeItemOneDay.Set(25);
  // A roll below 50 lays a pickup, so 49 passes and 50 does not.
  EXPECT_EQ(laid(49), "swf");
  EXPECT_EQ(laid(50), "");

  // One snowman over the threshold cuts the snowman's own rate from 50 to 10; water and fertilizer
  // stay at 50.
  ItemManager::instance->AddItem(SnowMan, 1);
  party.InitStartGame();
  EXPECT_EQ(laid(9), "swf");
  EXPECT_EQ(laid(10), "wf");

  ChallengeManager::instance->m_ChallengeType = ChallengeType::全民抢金币;
  EXPECT_EQ(laid(0), "");
  ChallengeManager::instance->m_ChallengeType = ChallengeType::无;
  CompetitionUI::Is_JoinCompetition = true;
  EXPECT_EQ(laid(0), "");
  CompetitionUI::Is_JoinCompetition = false;

  // Ten in a run is the limit for snowmen and water. Fertilizer depends on the day's figure
  // instead: 25 still lets it through and 26 stops it.
  party.m_GetWaterCountInGame = party.m_GetSnowManCountInGame = 10;
  EXPECT_EQ(laid(0), "f");
  CommonDefine::MaxPlantingTreeItemOneDay.Set(26);
  EXPECT_EQ(laid(0), "");
}

TEST_F(WinterParty, AnExchangePaysOnceAndBringsAnotherOffer) {
  SetCount(SnowMan, 30);
  SetCount(DoubleCoin, 0);
  ShowOffers({7, 6, 3});
  // This click is followed by another before any time passes. Only one may count: 30 snowmen less
  // one price of 15 leave 15.
  Panel().m_ExchangeItemObjList[0]->OnClickExchangeBtn();
  Take(0);
  EXPECT_EQ(Count(DoubleCoin), 2);
  EXPECT_EQ(Panel().textFragmentNum->text, "15");
  EXPECT_THAT(Offers(), ElementsAre(Not(AnyOf(7, 6, 3, -1)), 6, 3));
  EXPECT_EQ(WinterPartyUI::StoredRow(0), Offers()[0]);
  EXPECT_THAT(Panel().m_undisplayItemDataList, Contains(7));

  // The 15 snowmen left do not cover row 6, so a prompt appears and the offer keeps its slot.
  Take(1);
  EXPECT_TRUE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));
  EXPECT_EQ(Offers()[1], 6);
}

TEST_F(WinterParty, OnceOnlyOffersNeverReturnAndOwnedOnesAreFree) {
  SetCount(SnowMan, 80);
  SetCount(36, 1);
  ShowOffers({8, 9, 0});
  // The item of row 9 is owned already, so taking it costs no snowmen and adds no second copy. Row
  // 8 then takes all 80.
  Take(1);
  EXPECT_EQ(std::pair(Count(SnowMan), Count(36)), std::pair(80, 1));
  Take(0);
  EXPECT_EQ(std::pair(Count(SnowMan), Count(1509)), std::pair(0, 1));
  // Replacements are drawn at random, hence ten rounds. Each must fill all three slots with
  // different rows and bring back neither 8 nor 9.
  for (int round = 0; round < 10; ++round) {
    ShowOffers({-1, 77, 2});
    const std::vector<int> offers = Offers();
    EXPECT_THAT(std::set(offers.begin(), offers.end()),
                AllOf(SizeIs(3), Each(AllOf(Ge(0), Not(AnyOf(8, 9))))));
  }
}

TEST_F(WinterParty, AnOfferPaidInDiamondsBuysTheShortfallWithMoneyFirst) {
  const auto till = std::make_shared<FakePaymentService>();
  PaymentService::current = till;
  const FragmentExchangeData& row = *FragmentExchangeManager::instance->GetFragmenrExchangeData(10);
  ASSERT_EQ(row.fragmentID, ItemID::Diamond);
  // The player is 30 diamonds short; a price of 100 would leave 70 in hand.
  SetCount(ItemID::Diamond, row.exchangePrice - 30);
  SetCount(row.itemID, 0);
  ShowOffers({10, 0, 1});

  Take(0);
  if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
  engine::StepFrames(2);
  EXPECT_EQ(Count(row.itemID), 0);
  ASSERT_EQ(till->charges.size(), 1u) << "the missing diamonds are bought";
  PaymentService::Answer(PaymentResultCode::PAYMENT_SUCCESS);
  engine::StepFrames(2);
  // The balance is read after the purchase, since the diamonds bought may exceed the shortfall.
  const int diamonds = Count(ItemID::Diamond);
  ASSERT_GE(diamonds, row.exchangePrice);
  EXPECT_EQ(Offers()[0], 10) << "buying diamonds exchanges nothing yet";

  Take(0);
  EXPECT_EQ(std::pair(Count(row.itemID), Count(ItemID::Diamond)), std::pair(1, diamonds - row.exchangePrice));
  EXPECT_EQ(FragmentExchangeManager::GetExchangeTimes(10), 1);
  EXPECT_THAT(Offers(), Not(Contains(10)));
}

TEST_F(WinterParty, ASlotStaysEmptyWhenThePoolHasRunDry) {
  // Two free rows make up the whole pool: row 0 can be repeated, and row 1 can be taken once.
  engine::DefineResource("data/FragmentExchangeConfig.xml", R"(<ArrayOfFragmentExchangeData>
    <FragmentExchangeData><id>0</id><itemID>2</itemID><rewardCount>1</rewardCount><fragmentID>1041</fragmentID>
      <exchangePrice>0</exchangePrice><isOnce>0</isOnce><unlockPayconfigId>0</unlockPayconfigId></FragmentExchangeData>
    <FragmentExchangeData><id>1</id><itemID>3</itemID><rewardCount>1</rewardCount><fragmentID>1041</fragmentID>
      <exchangePrice>0</exchangePrice><isOnce>1</isOnce><unlockPayconfigId>0</unlockPayconfigId></FragmentExchangeData>
    </ArrayOfFragmentExchangeData>)");
  FragmentExchangeManager::instance->Initialize();
  ShowOffers({0, 1, -1});
  Take(0);
  Take(1);
  // Row 0 returns to its slot because nothing else is left to offer, while row 1 is used up. A row
  // never fills two slots, so the others stay empty.
  EXPECT_THAT(Offers(), ElementsAre(0, -1, -1));
  ShowOffers({-1, -1, -1});
  EXPECT_THAT(Offers(), ElementsAre(0, -1, -1));
}

TEST_F(WinterParty, GoingToCollectLeavesChallengesAndTheChampionshipAlsoWithTheMenuGone) {
  for (const bool menu : {true, false}) {
    SCOPED_TRACE(menu);
    // The second pass has no main menu to return to; the challenge and the championship must be
    // left all the same.
    menu ? MainUI::Show(false) : GameHelper::HidePanelCustom(UIPanelNames::MAINUI, true);
    engine::StepFrames(1);
    ChallengeManager::instance->m_ChallengeType = ChallengeType::全民抢金币;
    CompetitionUI::Is_JoinCompetition = true;
    WinterPartyUI::Show();
    Panel().GoSelectedReward();
    EXPECT_EQ(ChallengeManager::instance->m_ChallengeType, ChallengeType::无);
    EXPECT_FALSE(CompetitionUI::Is_JoinCompetition);
    EXPECT_FALSE(IsShown(UIPanelNames::WINTERPARTYUI));
    if (menu) {
      EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
    }
  }
}

}  // namespace
}  // namespace tamber
