/*
 * Exercises month cards, gift panels, pushed offers and shop purchases, from the press of a button
 * to the goods that arrive. A purchase takes two steps: starting it adds a charge id to
 * service->charges, and Reply settles it, with 1 for paid and 2 for failed, so tests can look at
 * the state in between. Server parameters choose card tiers, price ranges and offers, and are set
 * before the code that reads them runs. Item 1, the diamonds, often serves as the measure of what
 * was granted.
 */
#include "engine/io/native.h"
#include "engine/io/resources.h"
#include "engine/ui/movie_picture.h"
#include "progression/rewards/vip_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/gifts/month_gift_panels.h"
#include "shop/gifts/video_gift_panels.h"
#include "shop/panels/buy_prompts.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/shop_test.h"
#include "ui/ui_manager.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using enum MonthGiftStatusType;

class MonthCards : public ShopTest {
 protected:
  // The carrier is chosen before Boot and the card is switched on before Initialize. Diamonds
  // start at zero, so later counts can be compared as absolute numbers.
  void BootWith(const char* sim) {
    service->sim = sim;
    Boot();
    SetParam("IsShowCMMonthlyGift", "1");
    MonthGiftMgr::instance->Initialize();
    SetCount(1, 0);
  }
  static MonthGiftStatusType Status() { return MonthGiftManager::MonthGiftStatus(); }
};

TEST_F(MonthCards, ACardGivesItsFirstDayThenOneRewardADayUntilTheServerEndsIt) {
  BootWith("CU");
  SetParam("MonthGiftPriceUse", "1");
  // A press without a network sends no charge, and a failed payment leaves the card unsubscribed
  // with nothing granted. Three presses therefore leave two charges of 102.
  service->network = false;
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  service->network = true;
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  Reply(2);
  EXPECT_EQ(std::tuple(Status(), Count(1)), std::tuple(未订购, 0));
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  Reply(1);
  EXPECT_THAT(service->charges, ElementsAre(102, 102));

  // The server now names another tier, but the card keeps paying by the one it was bought at: 160
  // on day 0 and 16 on each later day, which makes 176 after day 1 and 784 after day 39.
  SetParam("MonthGiftPriceUse", "2");
  for (int day = 0; day < 40; ++day, NextDay()) {
    EXPECT_EQ(Status(), day == 0 ? 已领取 : 可领取);
    MonthGiftManager::OnBuyMonthGiftButtonClick();
    // The second press falls on the same day and must add nothing.
    MonthGiftManager::OnBuyMonthGiftButtonClick();
    ASSERT_EQ(Count(1), 160 + 16 * day);
  }
  // Forty days have not ended this card by themselves; setting its bought tier to -1 does.
  MonthGiftManager::SetAlreadyBuyMontyGiftPriceType(-1);
  EXPECT_EQ(Status(), 未订购);
}

TEST_F(MonthCards, ATelecomCardEndsAfter31Claims) {
  BootWith("CT");
  MonthGiftManager::SetMonthGiftChargeId(MonthGiftTypeEnum::电信, 99);
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  Reply(1);
  // The purchase counts as the first claim. The day moves on before the status is read, so the
  // card pays on 30 further days and is not claimable on the next. The bound of 50 ends the loop
  // for a card that never runs out.
  int claims = 1;
  for (NextDay(); Status() == 可领取 && claims < 50; NextDay(), ++claims)
    MonthGiftManager::OnBuyMonthGiftButtonClick();
  EXPECT_EQ(claims, 31);
}

TEST_F(MonthCards, ACardsChargeAndTierKeepWithinTheirListsAndAnEndedCardCountsNoClaims) {
  BootWith("CU");
  using enum MonthGiftTypeEnum;
  // A tier is clamped into its list: with 21, 22 and 23, tier 5 gives 23 and tier -1 gives 21. An
  // empty list has nothing to clamp to and answers -1. A negative tier from the server is raised
  // to 0 in the same way.
  MonthGiftManager::SetMonthGiftChargeId(联通, std::vector{21, 22, 23});
  MonthGiftManager::SetMonthGiftChargeId(电信, std::vector<int>{});
  EXPECT_EQ(MonthGiftManager::GetMonthGiftChargeId(联通, 5), 23);
  EXPECT_EQ(MonthGiftManager::GetMonthGiftChargeId(联通, 1), 22);
  EXPECT_EQ(MonthGiftManager::GetMonthGiftChargeId(电信, 0), -1);
  SetParam("MonthGiftPriceUse", "-3");
  EXPECT_EQ(MonthGiftManager::MonthGiftPriceUse(), 0);
  EXPECT_EQ(MonthGiftManager::GetMonthGiftChargeId(联通, -1), 21);

  // The card is bought first so that it has a claim on record; ending it must then yield -1
  // instead of the old number.
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  Reply(1);
  ASSERT_EQ(Status(), 已领取);
  MonthGiftManager::SetAlreadyBuyMontyGiftPriceType(-1);
  EXPECT_EQ(std::pair(Status(), MonthGiftManager::GetMonthGiftGetTimes()), std::pair(未订购, -1));
}

TEST_F(MonthCards, TheUnicomCardShowsAndChargesTheTierThatTheServerNames) {
  BootWith("CU");
  using enum MonthGiftTypeEnum;
  SetParam("MonthGiftPriceUse", "1");
  // BootWith initialized the manager before the tier was named, so this second call applies tier
  // 1.
  MonthGiftMgr::instance->Initialize();
  std::vector<int> charges;
  // Tier 3 does not fall back to the third charge: it yields that of item 312, the same as tier 1.
  for (int tier = 0; tier < 4; ++tier) charges.push_back(MonthGiftManager::GetMonthGiftChargeId(联通, tier));
  const auto chargeOf = [](int itemId) {
    return Payments().getChargeConfig(ChargeType::ITEM, itemId, 1)->chargeId;
  };
  EXPECT_THAT(charges, ElementsAre(chargeOf(311), chargeOf(312), chargeOf(313), chargeOf(312)));

  GiftCUPayMonthlyUI::Show();
  const GiftCUPayMonthlyUI& card =
      *GameHelper::GetPanelCustom(UIPanelNames::GIFTCUPAYMONTHLYUI)->Find<GiftCUPayMonthlyUI>();
  EXPECT_EQ(card.textPriceDesc->text, "15 万/月");
  std::vector<bool> shown;
  for (const auto& content : card.m_ContentDesc) shown.push_back(content->IsActiveSelf());
  EXPECT_THAT(shown, ElementsAre(false, true, false));
  Press(UIPanelNames::GIFTCUPAYMONTHLYUI, "OnClickInfoButton");
  EXPECT_EQ(GiftCUPayMonthlyInfoUI::instance->textPriceDesc->text, "超值礼包   15 万/月");
}

TEST_F(MonthCards, ACardIsNotBoughtWhileAnotherPurchaseIsPending) {
  BootWith("CU");
  Payments().StartBuyItem(PayCodes::PAY_SHOP, 1, 70, Record());
  StepFrames(2);
  int heard = 0;
  MonthGiftManager::OnBuyMonthGiftButtonClick([&](bool, bool) { ++heard; });
  StepFrames(2);
  // Charge 17 belongs to the diamonds, which are still unanswered. The refused card sends no
  // charge and does not call back either, so its caller must not wait for an answer.
  EXPECT_THAT(service->charges, ElementsAre(17));
  EXPECT_EQ(heard, 0);
}

TEST_F(MonthCards, ADeliveredCardIsClaimableAtItsOwnTier) {
  BootWith("CU");
  // A card delivered by native message has its first day still open: it is claimable at once,
  // where a bought card starts as claimed. Claiming it gives the 22 diamonds of charge 103 without
  // sending a charge.
  PostNativeMessage("MissionOrderLogic", "MissionOrders", R"({"103": 1})");
  StepFrames(2);
  ASSERT_EQ(Status(), 可领取);
  MonthGiftManager::OnBuyMonthGiftButtonClick();
  EXPECT_EQ(Count(1), 22);
  EXPECT_THAT(service->charges, IsEmpty());
}

TEST_F(MonthCards, ACardIsOfferedInPlaceOfAChargeInThePriceRange) {
  BootWith("CM");
  // The full-width comma separates the bounds just as the plain one does in other tests. Both
  // bounds belong to the range: 6 and 30 qualify, 0.1 and 38 do not.
  SetParam("monthGiftPriceRange", "6，30");
  for (const float money : {0.1f, 6.f, 30.f, 38.f}) {
    EXPECT_EQ(Payments().IsNeedShowMonthGiftUI(money), money == 6 || money == 30) << money;
  }
  const auto buyDiamonds = [&](int request) { Payments().StartBuyItem(request, 1, 70, Record()); };

  // A request under PAY_SHOP goes straight to charge 17 without the card being offered.
  buyDiamonds(PayCodes::PAY_SHOP);
  Reply(2);
  // An unconfirmed request is offered the card first. Declining leads to the price dialog, and
  // closing that ends the purchase as failed without a charge.
  buyDiamonds(PayCodes::kUnconfirmed);
  Press(UIPanelNames::DIALOGUI_MONTHGIFT, "OnClickCancelBtn");
  Press(kDialog, "OnClose");
  EXPECT_THAT(service->charges, ElementsAre(17));

  // After the card has failed, the purchase is pending again while it is confirmed and paid.
  buyDiamonds(PayCodes::kUnconfirmed);
  Press(UIPanelNames::DIALOGUI_MONTHGIFT, "OnClickBuyBtn");
  Reply(2);
  EXPECT_FALSE(Payments().CheckCanPay());
  // Confirming sends charge 17 after the card's 101, so this round leaves two charges.
  Press(kDialog, "OnButtonConfirmClicked");
  Reply(1);
  EXPECT_EQ(Count(1), 70);

  // Paying for the card also delivers what was being bought: its own 100 diamonds and the 70 asked
  // for join the earlier 70. Charge 17 is not sent this time, though the answer still names it as
  // paid.
  buyDiamonds(PayCodes::kUnconfirmed);
  Press(UIPanelNames::DIALOGUI_MONTHGIFT, "OnClickBuyBtn");
  Reply(1);
  EXPECT_EQ(Count(1), 70 + 100 + 70);
  EXPECT_THAT(service->charges, ElementsAre(17, 101, 17, 101));
  const Answer failed{false, 17, 70}, paid{true, 17, 70};
  EXPECT_THAT(answers, ElementsAre(failed, failed, paid, paid));
}

TEST_F(MonthCards, AGiftPanelSellsTheCardInItsWordsAndFindsItsOwnAgain) {
  BootWith("CU");
  // The prices of the shoes and of the KVD role fall within this range, so both panels offer the
  // card.
  SetParam("monthGiftPriceRange", "15,20");
  GiftShoesUI::Show();
  const GiftShoesUI& shoes = *GiftShoesUI::instance;
  EXPECT_THAT(shoes.textMonthGiftDesc->text, testing::StartsWith("购买超值月卡即可获赠"));
  EXPECT_FALSE(shoes.m_PayPrice->IsLive());
  Press(UIPanelNames::GIFTSHOESUI, "OnClose");

  GiftSpecialRoleUI::Show(SpecialRoleID::KVD);
  Press(UIPanelNames::GIFTSPECIALROLEUI, "OnClickBuy");
  Reply(1);
  EXPECT_THAT(service->charges, ElementsAre(99));
  EXPECT_TRUE(ItemManager::Owns(SpecialRoleID::KVD));

  // With the card bought, the panel returns to its own price. The reference from the first showing
  // is read again, so the test relies on Show bringing back the same object.
  GiftShoesUI::Show();
  EXPECT_FALSE(shoes.textMonthGiftDesc->IsLive());
  EXPECT_TRUE(shoes.m_PayPrice->IsLive() && shoes.m_NormalShowList.front()->IsActiveSelf());
}

// Pairs the opening of a gift panel with the way to reach it. The accessor dereferences the
// panel's instance, so it is called after show; the last two offers share GiftSpecialRoleUI, whose
// instance reflects the role shown last.
struct GiftOffer {
  const char* name;
  std::function<void()> show;
  std::function<GiftOfferPanel&()> panel;
};

// Built once and shared by two tests. The order matters: the log test expects its lines in the
// order in which these offers are shown.
const std::vector<GiftOffer>& GiftOffers() {
  static const std::vector<GiftOffer> offers{
      {"roles", [] { GiftRoleUI::Show(); }, []() -> GiftOfferPanel& { return *GiftRoleUI::instance; }},
      {"shoes", [] { GiftShoesUI::Show(); }, []() -> GiftOfferPanel& { return *GiftShoesUI::instance; }},
      {"vip", [] { GiftVipUI::Show(); }, []() -> GiftOfferPanel& { return *GiftVipUI::instance; }},
      {"Lomas", [] { GiftSpecialRoleUI::Show(SpecialRoleID::KVD); },
       []() -> GiftOfferPanel& { return *GiftSpecialRoleUI::instance; }},
      {"dynamic", [] { GiftSpecialRoleUI::Show(SpecialRoleID::DynamicTamberGift); },
       []() -> GiftOfferPanel& { return *GiftSpecialRoleUI::instance; }},
  };
  return offers;
}

TEST_F(ShopTest, WithoutPriceConfirmationOrACardEveryGiftPanelGivesForNothing) {
  Boot();
  SetParam("ShowBtUI", "0");
  for (const GiftOffer& offer : GiftOffers()) {
    offer.show();
    const GiftOfferPanel& panel = offer.panel();
    EXPECT_EQ(offer.panel().Words().buyText->text, "立即领取") << offer.name;
    EXPECT_FALSE(panel.m_PayPrice->IsLive()) << offer.name;
    EXPECT_TRUE(panel.m_NormalShowList.front()->IsActiveSelf()) << offer.name;
  }
}

TEST_F(MonthCards, AGiftPanelAsksToSubscribeToTheCardWithoutPriceConfirmation) {
  BootWith("CU");
  SetParam("monthGiftPriceRange", "15,20");
  GiftShoesUI::Show();
  EXPECT_EQ(GiftShoesUI::instance->textBuyBtn->text, "立即购买");
  Press(UIPanelNames::GIFTSHOESUI, "OnClose");
  // The panel is shown a second time to compare its label: with price confirmation it speaks of
  // buying, and with ShowBtUI at 0 of subscribing.
  SetParam("ShowBtUI", "0");
  GiftShoesUI::Show();
  const GiftShoesUI& shoes = *GiftShoesUI::instance;
  EXPECT_EQ(shoes.textBuyBtn->text, "立即订购");
  EXPECT_TRUE(shoes.m_MonthGiftShowList.front()->IsActiveSelf());
  EXPECT_FALSE(shoes.m_NormalShowList.front()->IsActiveSelf() || shoes.m_PayPrice->IsLive());
}

TEST_F(ShopTest, OnlyTheShoesVipAndSpecialRolePanelsLogTheChargeThatTheyLookUp) {
  Boot();
  std::vector<std::string> logged;
  // Keeps error lines with the charge prefix and drops the rest. The callback refers to the local
  // list, so it is removed once the panels have been shown.
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level == LogLevel::Error && text.starts_with("CMPayMonthly")) logged.emplace_back(text);
  });
  const auto chargeOf = [](int itemId) {
    return Payments().getChargeConfig(ChargeType::ITEM, itemId, 1)->chargeId;
  };
  // Five showings yield four lines, since the roles panel logs none of this kind.
  for (const GiftOffer& offer : GiftOffers()) offer.show();
  RemoveLogListener(listener);
  const int vip = VipManager::instance->GetVipDataByLevel(1)->itemID;
  EXPECT_THAT(logged, ElementsAre(fmt::format("CMPayMonthly  chargeId{}", chargeOf(308)),
                                  fmt::format("CMPayMonthly  chargeId{}  Show?False", chargeOf(vip)),
                                  fmt::format("CMPayMonthly  chargeId{}", chargeOf(SpecialRoleID::KVD)),
                                  fmt::format("CMPayMonthly  chargeId{}",
                                              chargeOf(SpecialRoleID::DynamicTamberGift))));
}

TEST_F(MonthCards, ASpecialRoleGiftForAnotherRoleShowsNoRoleNamesItAndWeighsItsOwnCharge) {
  BootWith("CU");
  SetParam("monthGiftPriceRange", "15,20");
  // This role does offer the card, so the panel holds card content that the next showing has to
  // clear.
  GiftSpecialRoleUI::Show(SpecialRoleID::KVD);
  const GiftSpecialRoleUI& panel = *GiftSpecialRoleUI::instance;
  ASSERT_TRUE(panel.m_MonthGiftShowList.front()->IsActiveSelf());
  // Role 110 must have a charge outside the range, or the panel could rightly keep offering the
  // card.
  const int charge = Payments().getChargeConfig(ChargeType::ITEM, 110, 1)->chargeId;
  ASSERT_FALSE(MonthGiftMgr::IsNeedShowMonthGiftUI(charge));

  std::vector<std::string> logged;
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level == LogLevel::Error) logged.emplace_back(text);
  });
  // The listener was added after the first showing, so it hears the two lines of this one: the
  // unknown role, then its charge.
  GiftSpecialRoleUI::Show(110);
  RemoveLogListener(listener);
  EXPECT_THAT(logged, ElementsAre("wrong 110", fmt::format("CMPayMonthly  chargeId{}", charge)));
  EXPECT_FALSE(panel.objKVD->IsActiveSelf() || panel.objDynamic->IsActiveSelf());
  EXPECT_FALSE(panel.m_MonthGiftShowList.front()->IsActiveSelf());
  EXPECT_TRUE(panel.m_NormalShowList.front()->IsActiveSelf());
}

TEST_F(ShopTest, TheVideoGiftLetsItselfBeClosedAtOnceWhenShownAgain) {
  Boot();
  SuperGiftPanel::Show();
  const SuperGiftPanel& panel = *SuperGiftPanel::instance;
  EXPECT_FALSE(panel.closeBtn->IsActiveSelf());
  // Two seconds leave 00:02 on the clock and another 2.1 take it past zero, when the close button
  // replaces the countdown.
  StepSeconds(2);
  EXPECT_EQ(panel.countDownText->text, "00:02");
  EXPECT_FALSE(panel.closeBtn->IsActiveSelf());
  StepSeconds(2.1f);
  EXPECT_TRUE(panel.closeBtn->IsActiveSelf());
  EXPECT_FALSE(panel.countDown->IsActiveSelf());
  Press(UIPanelNames::SUPERGIFTUI, "OnCloseClick");
  SuperGiftPanel::Show();
  StepFrames(1);
  EXPECT_TRUE(panel.closeBtn->IsActiveSelf());
}

TEST_F(ShopTest, TheVideoGiftPlaysItsFilmAndShowsItWhiteAfterHalfASecond) {
  Boot();
  SuperGiftPanel::Show();
  const SuperGiftPanel& panel = *SuperGiftPanel::instance;
  ASSERT_FALSE(panel.videoName.empty());
  EXPECT_EQ(panel.player->Playing(), panel.videoName + ".mp4");
  EXPECT_TRUE(FindResource(panel.videoName, ".mp4")) << "the content has the film";
  EXPECT_FALSE(panel.objTV->IsActiveSelf());
  EXPECT_NE(panel.player->color, Color::kWhite);
  // Stops at 0.45 and then 0.55 seconds, so that the half second lies between the two checks.
  StepSeconds(0.45f);
  EXPECT_FALSE(panel.objTV->IsActiveSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(panel.objTV->IsActiveSelf());
  EXPECT_EQ(panel.player->color, Color::kWhite);
  EXPECT_TRUE(panel.player->IsLive());

  // Closing only hides it: the same panel comes back, its film starting over.
  Press(UIPanelNames::SUPERGIFTUI, "OnCloseClick");
  ASSERT_TRUE(SuperGiftPanel::instance);
  EXPECT_FALSE(SuperGiftPanel::instance->Object().IsActiveInTree());
  SuperGiftPanel::Show();
  // Compares addresses: a rebuilt panel would leave the earlier reference dangling.
  EXPECT_EQ(SuperGiftPanel::instance.Get(), &panel);
  EXPECT_EQ(panel.player->Playing(), panel.videoName + ".mp4");
  StepFrames(1);
  EXPECT_EQ(TakeFaults(), 0);
}

TEST_F(ShopTest, AGiftGrantsEachEntryThenItselfOnlyWhenUnlockedAndListsThemInItsTip) {
  Boot();
  GiftAttr row;
  row.itemID = ItemIDCustom::AppleGift;
  // Each entry reads item_count, so this is five of item 3 and two of item 20. Item 3 starts at 1,
  // and its total of 6 shows that the grant adds to what is there.
  row.GiftContent = "3_5,20_2";
  ReplaceTable<GiftAttr>("GiftConfig", {row});
  SetCount(3, 1);
  SetCount(20, 0);
  SetCount(row.itemID, 0);
  // Fetched after the table was replaced, so that it refers to the new row.
  const GiftAttr& gift = GiftManager::Gift(row.itemID);
  for (const DealReason reason : {DealReason::Upgrade, DealReason::QuickUpgrade, DealReason::Other})
    gift.dealSuccess(reason, 1);
  EXPECT_EQ(std::tuple(Count(3), Count(20), Count(row.itemID)), std::tuple(1, 0, 0));
  EXPECT_FALSE(gift.isGet());

  gift.dealSuccess(DealReason::Unlock, 1);
  EXPECT_EQ(std::tuple(Count(3), Count(20), Count(row.itemID)), std::tuple(6, 2, 1));
  EXPECT_TRUE(gift.isGet());
  std::vector<std::string> tips;
  for (const auto& label : UIManager::instance->AlertTipPanel->FindAllInChildren<Label>())
    tips.push_back(label->text);
  // One tip lists both entries; a tip for each item would fail the match.
  const std::string expected = fmt::format("恭喜获得：\n{}x5\n{}x2", ItemManager::instance->GetItem(3)->name,
                                           ItemManager::instance->GetItem(20)->name);
  EXPECT_THAT(tips, ElementsAre(expected));
}

TEST_F(ShopTest, AOnceOnlyGiftLeavesEachItemOwnedExactlyOnce) {
  Boot();
  // Four copies become one and item 114 rises from none to one: this gift sets counts, where the
  // gift above adds to them.
  SetCount(101, 4);
  GiftManager::Gift(310).dealSuccess(DealReason::Upgrade, 1);
  EXPECT_EQ(Count(114), 0);
  GiftManager::Gift(310).dealSuccess(DealReason::Unlock, 1);
  EXPECT_EQ(std::tuple(Count(101), Count(114), Count(310)), std::tuple(1, 1, 1));
  EXPECT_EQ(GiftManager::Gift(301).GrantContents(), "恭喜获得：\n苹果x60");
}

TEST_F(ShopTest, AnEmptyGiftTableIsReportedAsAnErrorAndTheRowsInUseStay) {
  Boot();
  std::vector<std::string> errors;
  // There is no filter on the text here, so an additional error would fail the match as well.
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  ReplaceTable<GiftAttr>("GiftConfig", {});
  RemoveLogListener(listener);
  EXPECT_THAT(errors, ElementsAre("wrong"));
  EXPECT_EQ(GiftManager::Gift(301).GiftContent, "9_60");
}

class Offers : public ShopTest {
 protected:
  void SetUp() override { Boot(); }
  // Replaces the list of offers, asks on behalf of the main screen and steps two frames for a
  // panel to open. Opening counts are not reset, so repeated checks in one test add up.
  static void Check(const char* offers) {
    SetParam("ShowGiftsbox", offers);
    GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::MainUI);
    StepFrames(2);
  }
};

TEST_F(Offers, TheyOpenOneAfterAnotherUpToTheirCount) {
  // A full entry names the kind of offer, the screen, the rate and how often it may open. The
  // first four are passed over: one has three fields, one belongs to screen 2, one starts with a
  // letter and one has a rate of 0.
  const char* offers = "1_1_101,2_2_101_1,x_1_101_1,1_1_0_1,3_1_101_1,4_1_101_1,2_1_101_1";
  Check(offers);
  EXPECT_FALSE(IsShown(UIPanelNames::GIFTLIMITUI));
  Press(UIPanelNames::GIFTVIPUI, "OnClose");
  Press(UIPanelNames::GIFTLIMITUI, "OnClose");
  Check(offers);
  EXPECT_FALSE(UIManager::instance->GetTopPanel())
      << "the limited gift ends a chain, and each count is used up";
  // Initialize clears the counts, so the list that was used up opens again from its start.
  GiftPushManager::instance->Initialize();
  Check(offers);
  EXPECT_TRUE(IsShown(UIPanelNames::GIFTVIPUI));
}

TEST_F(Offers, AFullRateStillMissesOneRollInAHundredAndOne) {
  constexpr int kChecks = 2020;
  // A roll has 101 outcomes and a rate of 100 covers all but one, which makes 2020 / 101 = 20
  // misses on average. The other tests write 101 so that the roll cannot miss. The limit of 100000
  // lies far above the number of checks and never interferes.
  SetParam("ShowGiftsbox", "3_1_100_100000");
  for (int check = 0; check < kChecks; ++check) GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::MainUI);
  const int missed = kChecks - GiftPushManager::GetSmallPushCountByPos(1, 3);
  // About 20 are missed; a count outside these bounds would take far more than chance.
  EXPECT_GT(missed, 0);
  EXPECT_LT(missed, 60);
}

TEST_F(Offers, ABoughtOneIsReplacedWhileAnotherIsLeft) {
  // With gift 310 and VIP owned, the shoes are what kind 3 has left to offer, and opening them
  // still counts under kind 3.
  GiftManager::Gift(310).dealSuccess(DealReason::Unlock, 1);
  Own(ItemID::VIP, 1);
  Check("3_1_101_5");
  EXPECT_EQ(GiftPushManager::GetSmallPushCountByPos(1, 3), 1);
  Press(UIPanelNames::GIFTSHOESUI, "OnClickBuyBtn");
  Reply(1);
  // With the shoes bought too, nothing opens, although the rate cannot miss and the counts are not
  // used up.
  Check("4_1_101_5,3_1_101_5");
  EXPECT_FALSE(UIManager::instance->GetTopPanel());
}

TEST_F(MonthCards, TheShopShowsTheRowsOfTheCarrierAndKeepsAHiddenCardsPlace) {
  BootWith("CM");
  ShopUI::Show();
  ShopUI& shop = *ShopUI::instance;
  std::vector<int> items;
  for (const auto& cell : shop.m_ShopItemObjList) items.push_back(cell->cur_ItemAttr.itemId);
  EXPECT_THAT(items, ElementsAre(1, 1, 1, 2, 2, 310, 308, 303, 315, 317)) << "no video row without adverts";
  // The tenth cell sits where an eleventh would. A page has three columns and two rows, so slot
  // 10, counted from 0, is in the lower row of the second page, second column: 3 + 1 = 4 widths
  // across and one height down. The hidden card has kept a slot.
  const Vector3 place = shop.m_ShopItemObjList.back()->Object().LocalPosition();
  EXPECT_THAT(
      place, IsNear(Vector3{shop.m_StartPos.x + 4 * shop.m_WidthAdd, shop.m_StartPos.y - shop.m_HeightAdd, 0},
                    0.1f));
  for (int press = 0; press < 3; ++press) shop.OnClickNextPageBtn();
  EXPECT_EQ(shop.cur_PageIndex, 1);

  // Item 315 can be bought once: after payment a second press sends no charge.
  ShopItemUI& onceOnly = *shop.m_ShopItemObjList[8];
  onceOnly.OnClickBuyButton();
  Reply(1);
  onceOnly.OnClickBuyButton();
  EXPECT_THAT(service->charges, ElementsAre(53));
  EXPECT_FALSE(onceOnly.m_BuyButton->interactable);
}

TEST_F(ShopTest, APropThatIsLackingPausesTheRunForTheShop) {
  BootIntoRun();
  SetCount(ItemID::Shield, 0);
  // A shield costs 5 diamonds, so 9 pay for one and leave 4, and the second press falls short.
  SetCount(1, 9);
  EXPECT_FALSE(PropManager::instance->UseShield(false, true));
  EXPECT_EQ(Master::gameState, GameState::Pause);
  Press(UIPanelNames::SHOPUI, "OnClickBuyShield");
  EXPECT_FALSE(ShopUI::instance->cur_IsShop);
  Press(UIPanelNames::SHOPUI, "OnClickBuyShield");
  EXPECT_TRUE(ShopUI::instance->cur_IsShop) << "too few diamonds lead to the diamond tab";
  EXPECT_EQ(std::tuple(Count(ItemID::Shield), Count(1)), std::tuple(1, 4));
  Press(UIPanelNames::SHOPUI, "OnClose");
  EXPECT_EQ(Master::gameState, GameState::Running);
}

TEST_F(ShopTest, TheTwoOfferPromptSellsCurrencyInsteadWhenThatIsShort) {
  Boot();
  SetParam("isShowCostConfirm", "0");
  // The first offer takes 10 of the 15 diamonds for one hammer. The 5 left do not cover the
  // second, so that press starts a purchase of diamonds instead: Reply brings 70 and no further
  // hammer.
  SetCount(1, 15);
  ChooseBuyTipUI::Show({ItemIDCustom::Hammer, "", 130, 1, 131, 5});
  const int hammers = Count(ItemIDCustom::Hammer);
  Press(UIPanelNames::CHOOSEBUYTIPUI, "OnClickCheapBtn");
  Press(UIPanelNames::CHOOSEBUYTIPUI, "OnClickExpensiveBtn");
  Reply(1);
  EXPECT_EQ(std::tuple(Count(ItemIDCustom::Hammer) - hammers, Count(1)), std::tuple(1, 5 + 70));
}

}  // namespace
}  // namespace tamber
