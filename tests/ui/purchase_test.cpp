/*
 * Checks how a purchase is paid, refused and granted by sending price rows through
 * GameHelper::dealPay. Till stands where the payment service would and keeps the callback, so a
 * test decides when and how a payment ends. Goods and Flow record the levels granted and the times
 * the lottery was shown. The Purchase fixture installs the till and the flow once the interface is
 * up, and counts completed purchases in calls.
 */
#include "ui/purchase/game_helper_interface.h"
#include "ui/purchase/pay_widgets.h"
#include "ui/purchase/payment_port.h"
#include "ui/ui_test.h"

namespace tamber {
namespace {

using testing::ElementsAre;

constexpr int kRole = ItemID::Role2, kFragment = ItemID::Suipian1;

struct Till : PaymentPort {
  bool Ask(std::string request, CallBack_Void_BII callback) {
    // Requests are joined without a separator, so a test that makes several compares one run of
    // text.
    requests += request;
    answer = callback;
    // False stands for a refusal. Either way the callback waits until a test calls it.
    return accepts;
  }
  bool StartBuyItem(int, int item, int count, CallBack_Void_BII callback) override {
    return Ask(fmt::format("buy {}x{}", item, count), callback);
  }
  bool StartUpgrade(int, int level, int item, CallBack_Void_BII callback) override {
    return Ask(fmt::format("upgrade {} to {}", item, level), callback);
  }
  bool StartOneUpgrade(int, int item, CallBack_Void_BII callback) override {
    return Ask(fmt::format("max {}", item), callback);
  }

  bool accepts = true;
  std::string requests;
  CallBack_Void_BII answer;
};

struct Flow : GameHelperInterface {
  void ShowLotteryUI() override { ++consolations; }
  bool IsExaminationDate() override { return true; }

  int consolations = 0;
};

/// Every price is the shipped table's money-only row.
struct Goods : IPayData {
  std::shared_ptr<Item> Iitem() const override { return ItemManager::instance->GetItem(kRole); }
  // Records the level but leaves the item as it is, so the role's own level does not change
  // between purchases.
  void dealSuccess(DealReason, int toLevel) const override { granted.push_back(toLevel); }
  int getPayConfigIDUnlock() const override { return 40; }
  int getPayConfigIDUpgradeByLevel(int) const override { return 40; }
  int getPayConfigIDQuickUpgrade() const override { return 40; }
  int getMaxLevel() const override { return 5; }

  mutable std::vector<int> granted;
};

struct Purchase : testing::Test {
  Purchase() {
    // The interface has to be up before the flow can be handed to its manager.
    StartInterface();
    PaymentPort::current = till;
    GameHelperManager::instance->SetUIInterface(flow);
  }
  void Buy(const PayConfigItem& row) {
    GameHelper::dealPay(
        &row, &goods, 1, DealReason::Unlock, [this] { ++calls; }, false);
  }
  static void Own(std::array<int, 3> counts) {
    for (int i = 0; i < 3; ++i) ItemManager::instance->SetItemCount(kPurse[i], counts[i]);
  }
  static std::array<int, 3> Owned() {
    return {ItemManager::CountOf(kPurse[0]), ItemManager::CountOf(kPurse[1]),
            ItemManager::CountOf(kPurse[2])};
  }

  // Fixes the order of the counts in Own and Owned: fragments, coins, diamonds.
  static constexpr int kPurse[] = {kFragment, ItemID::Coin, ItemID::Diamond};
  std::shared_ptr<Till> till = std::make_shared<Till>();
  std::shared_ptr<Flow> flow = std::make_shared<Flow>();
  Goods goods;
  int calls = 0;
};

TEST_F(Purchase, PaysWithFragmentsThenCoinsOrDiamondsThenMoney) {
  // After the name come the prices in coins, diamonds and money, then the fragment item and how
  // many of it are needed.
  const PayConfigItem all{1, "", 500, 50, 6, kFragment, 10}, diamonds{2, "", 0, 50}, coins{3, "", 1000};
  const PayConfigItem fragments{4, "", 0, 0, 0, kFragment, 10}, free{5};
  // In the first row 10 fragments pay outright; with 9, coins pay 500 of 800. With 300 coins it
  // goes to money, although 99 diamonds would cover the 50. Rows without a money price ask for a
  // top-up: 600 coins for 1000 - 400, but 70 diamonds for a gap of 40. The fragment row asks for
  // nothing and fails.
  const struct {
    const PayConfigItem& row;
    std::array<int, 3> before, after;
    bool granted;
    std::string request;
  } cases[] = {
      {all, {10, 800, 99}, {0, 800, 99}, true, ""},
      {all, {9, 800, 99}, {9, 300, 99}, true, ""},
      {all, {9, 300, 99}, {9, 300, 99}, false, "buy 101x1"},
      {diamonds, {0, 0, 60}, {0, 0, 10}, true, ""},
      {diamonds, {0, 0, 10}, {0, 0, 10}, false, "buy 1x70"},
      {coins, {0, 400, 0}, {0, 400, 0}, false, "buy 2x600"},
      {fragments, {9, 0, 0}, {9, 0, 0}, false, ""},
      {free, {1, 1, 1}, {1, 1, 1}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Own(c.before);
    Buy(c.row);
    // Failing the payment ends the pending purchase, which would otherwise bar the next case.
    if (!c.request.empty()) till->answer(false, -1, -1);
    EXPECT_EQ(Owned(), c.after);
    EXPECT_EQ(std::exchange(till->requests, {}), c.request);
    EXPECT_EQ(std::exchange(goods.granted, {}).size(), c.granted ? 1u : 0u);
    EXPECT_EQ(std::exchange(calls, 0), c.granted ? 1 : 0);
  }
  // One for each case that asked the till; the fragment row failed without asking.
  EXPECT_EQ(flow->consolations, 3);
}

TEST_F(Purchase, ATopUpPaysTheRowOnceAndBarsOtherPurchasesMeanwhile) {
  const PayConfigItem row{1, "", 0, 50}, free{2};
  Own({0, 0, 10});
  Buy(row);
  Buy(free);
  EXPECT_EQ(calls, 0);
  // Delivers the 70, making 80. The answer then takes the price of 50 and leaves 30, and the
  // repeated answer changes nothing.
  ItemManager::instance->AddItem(ItemID::Diamond, 70);
  till->answer(true, 0, 0);
  till->answer(true, 0, 0);
  EXPECT_EQ(ItemManager::CountOf(ItemID::Diamond), 30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(till->requests, "buy 1x70");
}

TEST_F(Purchase, ARefusalCountsAsAFailedPaymentAndBlocksNothing) {
  till->accepts = false;
  Buy({1, "", 0, 0, 6});
  EXPECT_EQ(flow->consolations, 1);
  Buy({2});
  EXPECT_EQ(calls, 1);
}

TEST_F(Purchase, TheReasonDecidesTheLevelThePaymentAndTheLog) {
  ItemManager::instance->UpgradeItemTo(kRole, 2);
  std::vector<std::pair<PayReason, int>> intents;
  GameHelper::onPayIntent +=
      [&](const PayIntent& intent) { intents.emplace_back(intent.reason, intent.itemLevel); };
  // The role is at level 2 throughout. Unlock grants 1, an upgrade 2 + 1 = 3 and a quick upgrade
  // the maximum of 5, though the intent of the last carries the current level 2.
  for (const DealReason reason : {DealReason::Unlock, DealReason::Upgrade, DealReason::QuickUpgrade}) {
    GameHelper::dealPay(goods, reason, PayPosCustom::选人界面, {});
    till->answer(true, 0, 0);
  }
  EXPECT_THAT(goods.granted, ElementsAre(1, 3, 5));
  EXPECT_EQ(till->requests, "buy 101x1upgrade 101 to 3max 101");
  EXPECT_THAT(intents, ElementsAre(std::pair(PayReason::Buy, 1), std::pair(PayReason::Upgrade_Role, 3),
                                   std::pair(PayReason::Upgrade_Role, 2)));
}

TEST_F(Purchase, ACallbackMayStartTheNextPurchase) {
  const PayConfigItem free{1}, money{2, "", 0, 0, 6};
  // The free purchase must be over before its callback runs, or the one started inside would be
  // barred.
  GameHelper::dealPay(
      &free, nullptr, 1, DealReason::Other, [&] { Buy(money); }, false);
  till->answer(true, 0, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(Purchase, ThePriceButtonAndTheReviewPanelShowTheRow) {
  const PayConfigItem row{1, "角色", 0, 50, 6, kFragment, 10};
  Own({4, 0, 0});
  const auto button = engine::Spawn(R"({size: 9, ButtonPayConfig: {}, children: [{name: m_labelPay, text: ""},
      {name: m_objectFragment, children: [{name: m_labelFragment, text: ""}]}]})")
                          ->Find<ButtonPayConfig>();
  button->InitPayConfig(&row, {}, "解锁", "", 0);
  EXPECT_EQ(button->m_labelPay->text, "X50");
  EXPECT_EQ(button->m_labelFragment->text, "4/10");

  for (const bool confirm : {false, true}) {
    PayBtnExaminationUI::ShowDialog(row, nullptr, [&](bool) { ++calls; });
    const auto panel = PayBtnExaminationUI::instance;
    EXPECT_EQ(panel->showText->text, "是否花费 6  万, 购买角色");
    (confirm ? panel->confirmBtn : panel->cancleBtn)->Click();
    // Cancelling closes the panel without calling back, so the count is 0 after the first pass and
    // 1 after the second.
    EXPECT_EQ(calls, confirm ? 1 : 0);
    EXPECT_FALSE(panel->IsLive());
  }
}

}  // namespace
}  // namespace tamber
