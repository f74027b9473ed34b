/*
 * Drives purchases through the shop from the request to the granted goods and the recorded totals.
 * A test boots the game, starts a charge through the payment manager, the pay logic or a panel,
 * then supplies the service's result and compares the charges asked for, the answers heard, the
 * item counts and the money booked. On the way a request can stop at a dialog, a start listener,
 * an app store or the simulated payment page, which the test then answers itself. What the
 * managers read while starting, such as channel tables, the old pay file or the special code, has
 * to be set before Boot; table reloads come after it.
 */
#include "engine/core/environment.h"
#include "engine/core/fields.h"
#include "engine/io/native.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "foundation/md5_code.h"
#include "platform/sdk_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/ios_payment_manager.h"
#include "shop/payment/pay_logic_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/shop_test.h"
#include "standins/settings.h"
#include "standins/standins.h"
#include "ui/dialog_ui.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Passed as the first argument when a purchase should reach the service without a question to
// answer. The tests that pass -1 with confirmation switched on get a dialog first.
constexpr int kNoAsking = PayCodes::kUnconfirmed;

TEST_F(ShopTest, EveryKindOfChargeGrantsOnceOnSuccessAndNeverOtherwise) {
  Boot();
  // These return callables instead of numbers, so the same table entry can read the goods before
  // the request, before the reply and after it.
  const auto count = [](int itemId) { return [=] { return Count(itemId); }; };
  const auto level = [](int itemId) { return [=] { return ItemManager::LevelOf(itemId); }; };
  // The pay logic reports only whether it was paid, so charge and count are filled with zeros. The
  // loop compares just the first element, which lets both kinds of callback share one list.
  const CallBack_Void_B heard = [&](bool paid) { answers.emplace_back(paid, 0, 0); };
  const struct {
    const char* kind;
    std::function<void()> start;
    int chargeId;
    float money;
    std::function<int()> goods;
    // What a success adds, which can exceed the request: asking for 50 of item 1 takes the offer
    // of 70 on charge 17, so the gain is 70. Upgrades count levels, so going from level 1 to 4
    // gains 3. The bare charge names no goods and gains 0 although its money is booked.
    int gain;
  } kinds[] = {
      {"item", [&] { Payments().StartBuyItem(kNoAsking, 1, 50, Record()); }, 17, 6, count(1), 70},
      {"too many", [&] { Payments().StartBuyItem(kNoAsking, 2, 999'999, Record()); }, 4, 20, count(2),
       120'000},
      {"pack", [&] { Payments().StartPayByTag(-1, "starter", 1, Record()); }, 56, 12, count(3), 5},
      {"large pack", [&] { Payments().StartLargePayment("starter", Record(), "bank"); }, 56, 12, count(2),
       10'000},
      {"bare charge", [&] { Payments().StartPayment(15, -1, Record()); }, 15, 2, count(1), 0},
      {"upgrade", [&] { PayLogicManager::dealUpgrade(nullptr, 100, 4, 0, heard, true); }, 24, 5, level(100),
       3},
      {"one key", [&] { PayLogicManager::dealQuickUpgrade(nullptr, 1500, 5, 0, heard, true); }, 52, 8,
       level(1500), 4},
      {"unlock", [&] { PayLogicManager::dealUnlock(nullptr, 103, 1, 0, heard, true); }, 5, 12, count(103), 1},
  };
  for (const auto& kind : kinds) {
    // The paying code stands last because an upgrade or unlock can make its gain only once. The
    // five failing codes before it also show that a failed purchase does not block the next one,
    // since each round must reach the service again.
    for (const int code : {2, -1, 4, -9, 77, 1}) {
      SCOPED_TRACE(fmt::format("{} ending in {}", kind.kind, code));
      const bool paid = code == 1;
      const int goods = kind.goods(), successes = PaymentManager::GetPaySuccessTimes(kind.chargeId);
      const float total = Payments().getChargeCount();
      service->charges.clear();
      answers.clear();

      kind.start();
      EXPECT_THAT(service->charges, ElementsAre(kind.chargeId));
      // Nothing may be granted between the request and the reply.
      EXPECT_EQ(kind.goods(), goods);
      Reply(code);
      // After a failure this repeat would grant the goods if the purchase were still pending;
      // after a success it would grant them twice. The single entry expected in the answers covers
      // both cases.
      Reply(1);  // a stray repeat

      EXPECT_EQ(kind.goods() - goods, paid ? kind.gain : 0);
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(std::get<0>(answers[0]), paid);
      EXPECT_FLOAT_EQ(Payments().getChargeCount() - total, paid ? kind.money : 0);
      // The two totals agree because no money was booked on an earlier day and the calendar does
      // not move in this test.
      EXPECT_FLOAT_EQ(Payments().getChargePriceCountForToday(), Payments().getChargeCount());
      EXPECT_EQ(PaymentManager::GetPaySuccessTimes(kind.chargeId) - successes, paid);
      EXPECT_TRUE(Payments().CheckCanPay());
    }
  }
}

TEST_F(ShopTest, ARequestDuringAPurchaseIsIgnored) {
  Boot();
  // The requests that follow, made while this one is open, are dropped without a charge, but they
  // report it differently: the item purchase returns true, the upgrade and the tag return false.
  Payments().StartBuyItem(kNoAsking, 1, 20, Record());
  EXPECT_TRUE(Payments().StartBuyItem(kNoAsking, 2, 5000));
  EXPECT_FALSE(Payments().StartUpgrade(-1, 3, 100));
  EXPECT_FALSE(Payments().StartPayByTag(-1, "starter", 1));
  Payments().StartPayment(20, -1);
  // A result that cannot be read as a number ends the pending purchase as a failure, which is why
  // the answer for charge 15 with 20 items is expected without a Reply.
  JavaInterface::self->handleResult("no number");
  EXPECT_THAT(service->charges, ElementsAre(15));
  EXPECT_THAT(answers, ElementsAre(Answer{false, 15, 20}));
}

TEST_F(ShopTest, TheServiceIsAskedOnlyAfterTheChargeIsAnnouncedAndTheAnswerIsAnnouncedToo) {
  Boot();
  std::vector<std::tuple<bool, int, size_t>> announced;
  PaymentManager::OnPayTriggerEvent = [&](bool asking, int chargeId) {
    // The number of charges the service has seen so far fixes the order: 0 at the first
    // announcement means that the service was not asked yet, and 1 at the second means that it
    // was. The closing announcement carries -1 instead of the charge id.
    announced.emplace_back(asking, chargeId, service->charges.size());
  };
  Payments().StartPayment(4, -1);
  Reply(2);
  // The handler refers to local variables of this test and is held by the class, so it has to be
  // emptied before the test returns.
  PaymentManager::OnPayTriggerEvent = {};
  EXPECT_THAT(announced, ElementsAre(std::tuple(true, 4, 0u), std::tuple(false, -1, 1u)));
}

TEST_F(ShopTest, WhatCannotBeChargedLeavesNothingPending) {
  Boot();
  std::vector<int> codes;
  Payments().onPayResult += [&](int, int code, int, bool) { codes.push_back(code); };
  // An unknown charge still produces one failed answer and one result code, so a caller that waits
  // for its callback is not left hanging. No Reply is needed, since the service is never reached.
  Payments().StartPayment(9999, -1, Record());
  EXPECT_THAT(answers, ElementsAre(Answer{false, 9999, 0}));
  EXPECT_THAT(codes, ElementsAre(PaymentResultCode::PAYMENT_FAILED));
  EXPECT_FALSE(Payments().StartUpgrade(-1, 6, 100));
  EXPECT_FALSE(Payments().StartPayByTag(-1, "no such tag", 1));
  PayLogicManager::dealUpgrade(nullptr, 100, 6, 0, {}, true);
  EXPECT_EQ(ItemManager::LevelOf(100), 1) << "a level without a price is not free";
  EXPECT_THAT(service->charges, IsEmpty());
  EXPECT_TRUE(Payments().CheckCanPay());
}

TEST_F(ShopTest, ANegativeCountOrAnOfferThatIsNoNumberIsNotTakenAsItIs) {
  Boot();
  ReplaceTable<chargeConfig>("chargeItems", {{500, 1, -5}});
  EXPECT_EQ(Payments().getChargeItem(500), nullptr) << "the download does not read";
  EXPECT_NE(Payments().getChargeItem(15), nullptr) << "the built-in table serves";

  // One offer that does not parse rejects the whole table, not just its row: "good" is well
  // formed, yet it is not found either, and the previous table goes on serving.
  ReplaceTable<ChargeItemTmp>("item_charge", {{1, 2, 1, "bad", "2_abc_500"}, {2, 2, 1, "good", "2_7_15"}});
  EXPECT_FALSE(Payments().HasChargeForTag("bad"));
  EXPECT_FALSE(Payments().HasChargeForTag("good")) << "the download does not read";
  EXPECT_TRUE(Payments().HasChargeForTag("upgrade")) << "the built-in table serves";

  // The charge, the third part of an offer, is optional. "1_10" reads as charge 0, so buying 10
  // has no price and gives -1, while 60 finds the second offer and its charge 15.
  ReplaceTable<ChargeItemTmp>("item_charge", {{1, 1, 1, "uncharged", "1_10,1_60_15"}});
  const ChargeItem* uncharged = Payments().FindChargeItemByTag("uncharged");
  ASSERT_NE(uncharged, nullptr) << "an offer may leave out its charge";
  EXPECT_EQ(uncharged->content.front().chargeId, 0);
  EXPECT_EQ(PaymentManager::FindItemBuyMoney(1, 10), -1);
  EXPECT_NE(PaymentManager::FindItemBuyMoney(1, 60), -1);
}

TEST_F(ShopTest, NeitherAReloadNorALookupChangesWhatIsBeingPaidFor) {
  Boot();
  SetCount(1, 0);
  Payments().StartBuyItem(kNoAsking, 1, 70, Record());
  // A lookup for other goods in the middle of the purchase must not redirect it. Together with the
  // reloads, which remove charge 17 from the table, this shows that the reply is settled with what
  // was fixed at the start: 70 items for 6.
  EXPECT_TRUE(Payments().HasChargeInfo(ChargeType::ITEM, 2, 5000));
  ReplaceTable<chargeConfig>("chargeItems", {{500, 1}});
  ReplaceTable<ChargeItemTmp>("item_charge", {{1, 2, 1, "tag", "2_7_500"}});
  ASSERT_EQ(Payments().getChargeItem(17), nullptr);
  Reply(1);
  EXPECT_EQ(Count(1), 70);
  EXPECT_FLOAT_EQ(Payments().getChargeCount(), 6);
  EXPECT_THAT(answers, ElementsAre(Answer{true, 17, 70}));
}

TEST_F(ShopTest, GoodsTakeTheFirstOfferLargeEnoughAndOnlyTheRowLookupFallsBackToTheLargest) {
  Boot();
  // Three rising offers for item 1. A request for 50 skips the 10 and takes the 60 on charge 4; a
  // request for 500 exceeds all three, so only the row lookup settles for the 130 on charge 5.
  ReplaceTable<ChargeItemTmp>("item_charge", {{1, 1, 1, "diamonds", "1_10_3,1_60_4,1_130_5"}});
  std::vector<std::string> said;
  const int listener = engine::AddLogListener(
      [&](engine::LogLevel, std::string_view text, std::string_view) { said.emplace_back(text); });
  const std::string fallback = "没有找到匹配的计费点，将选择最合适的一个值(最大值)";

  ASSERT_NE(Payments().findNearestChargeItem(1, 50, ChargeType::ITEM), nullptr);
  // This returns the offer picked by the preceding findNearestChargeItem, so it has to be read
  // before another lookup replaces that choice.
  EXPECT_EQ(Payments().getNearChargeItemContent()->chargeId, 4);
  EXPECT_THAT(said, testing::Not(testing::Contains(fallback)));
  EXPECT_EQ(Payments().getChargeConfig(ChargeType::ITEM, 1, 50)->chargeId, 4);

  const ChargeItem* row = Payments().findNearestChargeItem(1, 500, ChargeType::ITEM);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id, 1);
  EXPECT_EQ(Payments().getNearChargeItemContent()->chargeId, 5);
  EXPECT_THAT(said, testing::Contains(fallback));
  EXPECT_EQ(Payments().getChargeConfig(ChargeType::ITEM, 1, 500), nullptr);
  EXPECT_EQ(PaymentManager::FindItemBuyMoney(1, 500), -1);

  ReplaceTable<ChargeItemTmp>("item_charge", {{1, 1, 1, "none", ""}});
  // The list still holds the fallback message from the lookup for 500, which would satisfy the
  // next check by itself.
  said.clear();
  EXPECT_NE(Payments().findNearestChargeItem(1, 50, ChargeType::ITEM), nullptr);
  EXPECT_THAT(said, testing::Contains(fallback)) << "a row without offers matches nothing either";
  // The listener writes into a local vector, so it must not outlive the test.
  engine::RemoveLogListener(listener);
}

TEST_F(ShopTest, AChannelBuildChargesFromTheTablesOfItsChannel) {
  // The shop's managers are created before the platform's.
  ASSERT_TRUE(FileUtil::writeConfigToFile("chargeItems-vabc", std::vector<chargeConfig>{{17, 0.1f}}, true));
  ASSERT_TRUE(FileUtil::writeConfigToFile("item_charge-vabc",
                                          std::vector<ChargeItemTmp>{{1, 1, 1, "tag", "1_70_17"}}, true));
  // The symbol is set on the template, so the manager that Boot creates from it has the symbol
  // from the start. It is cleared right after Boot to keep it from staying on the template.
  SDKManager& channels =
      *LoadTemplate("scenes/start")->FindChild("Managers/Platform/SDKManager")->Find<SDKManager>();
  channels.scriptDefineSymbol = "abc";
  Boot();
  channels.scriptDefineSymbol.clear();
  EXPECT_EQ(Payments().chargesFileName, "chargeItems-vabc");
  EXPECT_EQ(Payments().chargesForItemFileName, "item_charge-vabc");
  EXPECT_FLOAT_EQ(PaymentManager::FindItemBuyMoney(1, 70), 0.1f);
  EXPECT_EQ(PaymentManager::FindItemBuyMoney(2, 5000), -1) << "a charge of the plain table";

  // Both tables change, with different prices for the same charge, so the result tells which one
  // was read: 0.2 comes from the channel's table, 0.3 would come from the plain one.
  ReplaceTable<chargeConfig>("chargeItems-vabc", {{17, 0.2f}});
  ReplaceTable<chargeConfig>("chargeItems", {{17, 0.3f}});
  EXPECT_FLOAT_EQ(PaymentManager::FindItemBuyMoney(1, 70), 0.2f) << "a reload reads the channel's table";
}

TEST_F(ShopTest, ATagRecordsTheOfferThatItCharges) {
  Boot();
  // Empty pieces between and after the commas are skipped, which leaves two offers in the first
  // row. Both rows share a tag and the first wins, as its two offers show. Paying by that tag then
  // takes the row's first offer, 20 items on charge 15 for 2.
  ReplaceTable<ChargeItemTmp>("item_charge",
                              {{1, 1, 1, "two", "1_20_15,,1_600_19,"}, {2, 2, 1, "two", "2_5000_26"}});
  SetCount(1, 0);
  EXPECT_EQ(Payments().FindChargeItemByTag("two")->content.size(), 2u);
  EXPECT_EQ(PaymentManager::FindItemBuyMoney(1, 601), -1);
  ASSERT_TRUE(Payments().StartPayByTag(-1, "two", 1, Record()));
  Reply(1);
  EXPECT_EQ(Count(1), 20);
  EXPECT_FLOAT_EQ(Payments().getChargeCount(), 2);

  ReplaceTable<chargeConfig>("chargeItems", {});
  EXPECT_NE(Payments().getChargeItem(15), nullptr) << "an empty table leaves the old one in use";
}

TEST_F(ShopTest, TheOldPayFileIsTakenOverAndTheDaysTotalEndsAtMidnight) {
  // The old file holds today's date, a lifetime total of 50 and the day's money by charge, whose
  // sum 2 + 6 gives the 8 expected for today. It is stored under the encoded name before Boot so
  // that the manager finds it when starting.
  const PayInfo old{DateTime::Now().Format("yyyy_M_d"), 50, {{15, 2}, {17, 6}}};
  ASSERT_TRUE(FileUtil::writeConfigToFile(MD5Code::Encode("_PAY_FILE"), old, true));
  Boot();
  EXPECT_FLOAT_EQ(Payments().getChargePriceCountForToday(), 8);
  // The day's total starts again at midnight, so the next payment of 2 leaves 2 for the day
  // instead of 10, while the lifetime total grows from 50 to 52.
  NextDay();
  Payments().StartPayment(20, -1);
  Reply(1);
  EXPECT_FLOAT_EQ(Payments().getChargeCountForGame(), 2);
  EXPECT_FLOAT_EQ(PlayerUtils::GetFloat("___curDayPayTotal"), 2);
  EXPECT_FLOAT_EQ(PlayerUtils::GetFloat("___totalPay"), 52);

  // The next start of the game.
  for (const auto& root : engine::RootObjects()) root->DestroyNow();
  Boot();
  EXPECT_FLOAT_EQ(Payments().getChargeCount(), 52);
  EXPECT_FLOAT_EQ(Payments().getChargePriceCountForToday(), 2);
  EXPECT_FLOAT_EQ(Payments().getChargeCountForGame(), 0);
}

TEST_F(ShopTest, BuyingCurrencyIsConfirmedFirstExceptInTheShop) {
  Boot();
  GameDataManager::setVal(G_DataType::Need_Confirm_Currency, 1);
  std::vector<int> codes;
  Payments().onPayResult += [&](int, int code, int, bool) { codes.push_back(code); };
  // False here means that the purchase waits for an answer, not that it failed. The dialog names
  // the offer that will be charged, 70 for 6, and not the 50 asked for. Closing it reports code -9
  // and a failed answer.
  EXPECT_FALSE(Payments().StartPay(-1, 1, 50, ChargeType::ITEM, Record()));
  EXPECT_EQ(DialogUI::Shown().msg, "钻石不足，是否花费\n6 万购买70钻石");
  EXPECT_EQ(DialogUI::Shown().mBtnStr, "6 购买");
  Press(kDialog, "OnClose");
  EXPECT_THAT(codes, ElementsAre(-9));

  // A purchase that starts behind the question is not disturbed by its answer.
  Payments().StartBuyItem(-1, 1, 50, Record());
  Payments().StartBuyItem(PayCodes::PAY_SHOP, 2, 5000, Record());
  Press(kDialog, "OnButtonConfirmClicked");
  Reply(1);
  EXPECT_THAT(service->charges, ElementsAre(26));
  EXPECT_THAT(answers, ElementsAre(Answer{false, 17, 70}, Answer{false, 17, 70}, Answer{true, 26, 5000}));
}

TEST_F(ShopTest, ThePanelsFlowSurvivesADeclinedTopUpAndThenSpendsABoughtOne) {
  Boot();
  GameDataManager::setVal(G_DataType::Need_Confirm_Currency, 1);
  SetCount(1, 0);
  const RoleAttr& role = RoleManager::instance->GetRoleAttrsByItemID(105);
  // With no currency left the unlock leads to a top-up question. Closing it must leave nothing
  // behind, or the identical second attempt could not go through.
  GameHelper::dealPay(role, DealReason::Unlock, PayPosCustom::选人界面, {});
  Press(kDialog, "OnClose");
  GameHelper::dealPay(role, DealReason::Unlock, PayPosCustom::选人界面, {});
  Press(kDialog, "OnButtonConfirmClicked");
  Reply(1);
  EXPECT_TRUE(role.isGet());
  // The top-up brings 300 and the unlock spends 150 of it at once, without a second request from
  // the player.
  EXPECT_EQ(Count(1), 300 - 150);
}

TEST_F(ShopTest, ASpecialUserConfirmsAllButGifts) {
  // The blanks around the code do not keep the special user from being recognised. The code is set
  // before Boot, while the game has not started yet.
  service->specialCode = " 1 ";
  Boot();
  Payments().StartBuyItem(-1, 1, 70, Record());
  EXPECT_EQ(DialogUISpecial::instance->textDescribe->text,
            "花费" + DataController::GetChinesePrice(6) + "购买70钻石");
  Press(UIPanelNames::DIALOGUISPECIAL, "OnClose");
  EXPECT_THAT(answers, ElementsAre(Answer{false, 17, 70}));
  Payments().StartBuyItem(-1, 1, 70);
  Press(UIPanelNames::DIALOGUISPECIAL, "OnClickBuyBtn");
  Reply(2);
  // Item 309 is a gift, so charge 22 follows without a dialog, although the same first argument
  // made item 1 ask twice above.
  Payments().StartBuyItem(-1, 309, 1);
  EXPECT_THAT(service->charges, ElementsAre(17, 22));
}

/// Answers when the test says so.
class TakingOverListener : public OnStartPayListener {
 public:
  // Returning true holds the purchase until the stored callback is called. The test below shows
  // the meaning of its two values: (true, false) passes the charge on to the service, (false,
  // true) counts as paid without the service, and (false, false) cancels.
  bool OnStart(int, Callback<bool, bool> callback) override {
    answer = std::move(callback);
    return true;
  }
  bool OnShowGift(int, const std::string&, const std::string&, CallBack_Void_B) override { return false; }
  void ShowLittleChargeGift() override { ++smallGifts; }

  Callback<bool, bool> answer;
  int smallGifts = 0;
};

TEST_F(ShopTest, AStartListenerMayPassOnTakeOverOrCancelAndHearsOfACarriersCancel) {
  Boot();
  SetParam("issamllpaypush", "1");
  const auto listener = std::make_shared<TakingOverListener>();
  Payments().SetPaymentListener(listener);
  SetCount(1, 0);
  // Both charges are cancelled by the carrier, but only charge 17, which costs 6, leads to the
  // small gift; charge 37 lies below the limit of one yuan.
  for (const int chargeId : {17, 37}) {
    Payments().StartPayment(chargeId, -1, Record());
    EXPECT_FALSE(Payments().CheckCanPay());
    listener->answer(true, false);
    Reply(PaymentResultCode::PAYMENT_OPERATORE_CANCEL);
  }
  EXPECT_EQ(listener->smallGifts, 1) << "only after a charge of a yuan or more";
  // The listener settles the first of these purchases itself: 70 items and 6 in money are booked
  // though the service sees no charge. The second is cancelled and adds nothing, so count and
  // total stay at 70 and 6.
  Payments().StartBuyItem(kNoAsking, 1, 70, Record());
  listener->answer(false, true);
  Payments().StartBuyItem(kNoAsking, 1, 70, Record());
  listener->answer(false, false);
  EXPECT_THAT(service->charges, ElementsAre(17, 37));
  EXPECT_EQ(Count(1), 70);
  EXPECT_FLOAT_EQ(Payments().getChargeCount(), 6);
  EXPECT_THAT(answers, ElementsAre(Answer{false, 17, 0}, Answer{false, 37, 0}, Answer{true, 17, 70},
                                   Answer{false, 17, 70}));
  Payments().StartPayment(17, -1);
  listener->answer(true, false);
  Reply(PaymentResultCode::PAYMENT_OPERATORE_CANCEL);
  EXPECT_EQ(listener->smallGifts, 1) << "not for a player who has paid before";
}

TEST_F(ShopTest, APriceRowIsPaidInFragmentsThenCurrencyThenMoney) {
  Boot();
  int granted = 0;
  const auto unlock = [&](PayConfigItem row) {
    // The address is that of a parameter and ends with this call, while Reply comes later. A
    // top-up or a charge therefore has to finish without reading the row through this pointer.
    PayLogicManager::dealUnlock(
        &row, 104, 1, 0, [&](bool paid) { granted += paid; }, true);
  };
  // With confirmation off, the top-up further down goes to the service without a dialog in
  // between.
  GameDataManager::setVal(G_DataType::Need_Confirm_Currency, -1);
  SetCount(1040, 13);
  SetCount(1, 55);
  // Fragments come first: 13 - 10 leaves 3 and the currency stays at 55.
  unlock({8, "", 0, 50, 0, 1040, 10, 70});
  EXPECT_EQ(std::tuple(granted, Count(1040), Count(1)), std::tuple(1, 3, 55));
  // This row accepts fragments only, and 3 are fewer than 10, so nothing is granted or taken. The
  // next row has currency as a second way, and 55 - 50 leaves 5.
  unlock({5, "", 0, 0, 0, 1040, 10});
  unlock({8, "", 0, 50, 0, 1040, 10, 70});
  EXPECT_EQ(std::tuple(granted, Count(1040), Count(1)), std::tuple(2, 3, 5));
  // The 5 left do not cover 20, so charge 17 tops up first: 5 + 70 - 20 gives 55.
  unlock({3, "", 0, 20, 0, 0, 0, 70});
  Reply(1);
  EXPECT_EQ(std::tuple(granted, Count(1)), std::tuple(3, 55));
  // The 55 do not cover 60, but this row also has a money price, so the item is charged directly
  // on 28 and the currency is untouched.
  unlock({6, "", 0, 60, 8, 0, 0, 70});
  Reply(1);
  EXPECT_EQ(std::tuple(granted, Count(1)), std::tuple(4, 55));
  EXPECT_THAT(service->charges, ElementsAre(17, 28));
}

TEST_F(ShopTest, ThePriceWidgetShowsEachKindOfRow) {
  Boot();
  ASSERT_TRUE(PayConfigManager::CreateDefaultPayConfig());
  PayConfigManager::Initialize();
  SetCount(1040, 3);
  const Ref<SceneObject> widget = Instantiate(LoadTemplate("kit/price"));
  const char* const shown[] = {"免费", "1000", "20", "6 万", "3/10", "8 万或50", "8 万或50000", "50或3/10"};
  for (int row = 1; row <= 8; ++row) {
    widget->Find<PayPriceHelper>()->SetPrice(row, true);
    std::string text;
    // The widget spreads a price over several labels, so their texts are joined in tree order
    // before comparing. The 3 set above is the owned part of "3/10".
    for (const Ref<Label>& label : widget->FindAllInChildren<Label>()) text += label->text;
    EXPECT_EQ(text, shown[row - 1]);
  }
}

class FakeStore : public AppStore {
 public:
  // Keeps the delivery callback instead of calling it, so the test decides when, how often and for
  // which product the store delivers.
  void Purchase(const std::string& product, int, Delivery onDelivery, CallBack_Void_S) override {
    asked = product;
    deliver = onDelivery;
  }
  void Restore(Delivery onDelivery, CallBack_Void_S) override { onDelivery("com.tovarin.plrntw.goods5", 1); }

  std::string asked;
  Delivery deliver;
};

TEST_F(ShopTest, TheAppStoreSellsAndRestoresByChargeId) {
  const auto store = std::make_shared<FakeStore>();
  AppStore::current = store;
  Env().platform = Platform::IPhone;
  Boot();
  Payments().StartBuyItem(PayCodes::PAY_SHOP, 1, 1280, Record());
  // Ends the first purchase as failed, so that the second one can ask the store for the same
  // product.
  PaymentSDK::instance->OnIOSPaySuccess(false, 2, store->asked);
  Payments().StartBuyItem(PayCodes::PAY_SHOP, 1, 1280, Record());
  EXPECT_EQ(store->asked, "com.tovarin.plrntw.goods2");
  // A delivery for a foreign product must leave the pending purchase open; only the product that
  // was asked for completes it. The last number of the product name matches the charge id, here 2.
  store->deliver("another game's", 1);
  store->deliver(store->asked, 1);
  EXPECT_THAT(answers, ElementsAre(Answer{false, 2, 1280}, Answer{true, 2, 1280}));

  std::string error;
  IOSPaymentManager::instance->startPurchaseByStore(7, [&](const std::string& text) { error = text; }, {});
  EXPECT_EQ(error, "计费点ID索引越界");
  int restored = 0;
  IOSPaymentManager::instance->DoRestoreLogic(
      [&](bool, int chargeId, const std::string&) { restored = chargeId; });
  EXPECT_EQ(restored, 5);
}

TEST_F(ShopTest, PlatformOrdersGrantWhatTheyNameAndSkipTheRest) {
  Boot();
  SetCount(1, 0);
  SetCount(2, 0);
  SetCount(101, 3);
  Own(102, 5);
  Own(103, 1);
  PlayerUtils::Save("QUICKUPGRADE_ROLE", "100,101,102");
  PlayerUtils::Save("UPGRADE_ROLE_3", "103");
  // Entries are judged one by one, so a bad one does not spoil its neighbours. Charge 15 ordered
  // twice gives 2 x 20 = 40, and the "1" in quotes still counts for charge 26. The entries with a
  // key or count that is no number, a count of zero or less, or an unknown charge give nothing.
  // The three texts that are no usable object are skipped whole.
  for (const char* text :
       {R"({"15": 2, "x": 1, "17": "no", "18": -1, "26": "1", "27": 1, "16": 0, "500": 1, "21": 2, "23": 0})",
        "[15]", "{", ""}) {
    PostNativeMessage("MissionOrderLogic", "MissionOrders", text);
  }
  StepFrames(2);
  EXPECT_EQ(std::tuple(Count(1), Count(2), Count(101), Count(303)), std::tuple(40, 5000, 1, 0));
  EXPECT_EQ(std::tuple(ItemManager::LevelOf(100), ItemManager::LevelOf(101), ItemManager::LevelOf(103)),
            std::tuple(5, 5, 1));
  // Repeats depend on the goods: five orders of charge 37 leave one of item 305, while two orders
  // of charge 22 add up to two of item 309. Charge 23 now lifts item 103 to level 3, which its
  // count of 0 did not do before.
  PostNativeMessage("MissionOrderLogic", "MissionOrders", R"({"37": 5, "22": 2, "23": 1})");
  StepFrames(2);
  EXPECT_EQ(std::tuple(Count(305), Count(309), ItemManager::LevelOf(103)), std::tuple(1, 2, 3));
}

/// The shop over the stand-ins that the game starts with.
class StandInPayment : public ShopTest {
 protected:
  // Runs after the base constructor has put the fake service in place, so what is installed here
  // takes effect over it.
  StandInPayment() { standins::Install(); }

  static constexpr const char* kPage = "currentUI/SimulatedPage";
  static std::string PageText() {
    std::string text;
    for (const Ref<Label>& label : GameHelper::GetPanelCustom(kPage)->FindAllInChildren<Label>())
      text += label->text + "|";
    return text;
  }
  static void Choose(int button) {
    ASSERT_TRUE(IsShown(kPage));
    GameHelper::GetPanelCustom(kPage)->Send("OnChoose", button);
    // The result does not arrive within the press itself, so time has to pass before the answers
    // are read.
    StepSeconds(1);
  }
  void Buy() {
    Payments().StartBuyItem(kNoAsking, 1, 70, Record());
    StepFrames(2);
  }
};

TEST_F(StandInPayment, ThePageShowsThePriceAndTheResultFollowsTheSettings) {
  Boot();
  SetCount(1, 0);
  Buy();
  ASSERT_TRUE(IsShown(kPage));
  EXPECT_THAT(PageText(), testing::AllOf(testing::HasSubstr("模拟"), testing::HasSubstr("6 万"),
                                         testing::HasSubstr("不会扣除任何真实费用"),
                                         testing::HasSubstr("确认支付"), testing::HasSubstr("取消")));
  Choose(0);
  Buy();
  Choose(1);
  standins::Settings::Set("payment.result", "2");
  Buy();
  Choose(0);
  standins::Settings::Set("payment.result", "1");
  // The service now answers the same purchase twice. Only two of the four purchases may count,
  // which gives 2 x 70 = 140 items and 2 x 6 = 12 in money.
  standins::Settings::Set("failures.startPayment", "twice");
  Buy();
  Choose(0);
  EXPECT_THAT(answers, ElementsAre(Answer{true, 17, 70}, Answer{false, 17, 70}, Answer{false, 17, 70},
                                   Answer{true, 17, 70}));
  EXPECT_EQ(Count(1), 140);
  EXPECT_FLOAT_EQ(Payments().getChargeCount(), 12);
  EXPECT_TRUE(Payments().CheckCanPay());
}

TEST_F(StandInPayment, ASilentServiceKeepsThePurchasePendingButFreesTheScreen) {
  standins::Settings::Set("failures.startPayment", "silent");
  Boot();
  SetCount(1, 0);
  ShopUI::Show();
  const auto& cells = ShopUI::instance->m_ShopItemObjList;
  constexpr int kAndroidVideoRow = 15;
  const auto sellsDiamonds = [](const auto& cell) {
    return cell->cur_ItemAttr.itemId == ItemID::Diamond && !cell->cur_ItemAttr.IsVideo() &&
           cell->cur_ItemAttr.id != kAndroidVideoRow;
  };
  // The cell is searched by what it sells instead of by position, so a reordered shop table does
  // not break the test.
  const auto cell = std::ranges::find_if(cells, sellsDiamonds);
  ASSERT_NE(cell, cells.end());
  ShopItemUI& diamonds = **cell;
  diamonds.OnClickBuyButton();
  StepFrames(2);
  Choose(0);
  const Ref<SceneObject> waiting = DataController::instance->objIOSPaymentLoading;
  EXPECT_TRUE(waiting->IsActiveInTree()) << "the wait indicator takes every tap";
  // After this wait the indicator must be gone while the purchase stays pending. The second tap
  // therefore opens no page, which avoids charging twice if the first answer still comes, and the
  // shop can be closed again.
  StepSeconds(30);
  EXPECT_FALSE(waiting->IsActiveInTree());
  EXPECT_FALSE(Payments().CheckCanPay()) << "only a restart ends a purchase that is never answered";
  diamonds.OnClickBuyButton();
  StepFrames(2);
  EXPECT_FALSE(IsShown(kPage));
  EXPECT_EQ(Count(1), 0);
  Press(UIPanelNames::SHOPUI, "OnClose");
  EXPECT_FALSE(IsShown(UIPanelNames::SHOPUI));
}

}  // namespace
}  // namespace tamber
