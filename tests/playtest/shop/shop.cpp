// Buys one of everything as a player would, and checks the inventory after each purchase.

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/pets/pet_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/ios_payment_manager.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "standins/settings.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;
using standins::Settings;

namespace {

using Goods = std::vector<ItemAmount>;
using Step = std::function<void()>;
using Names = UIPanelNames;

// One page serves payments, videos and the restore prompt alike: "First" goes through with the
// request and "Second" backs out of it.
constexpr const char* kPage = "currentUI/SimulatedPage";
constexpr int kDiamond = ItemID::Diamond, kCoin = ItemID::Coin;

/// The editor reads no SIM card: its own switches say which one the device holds, as a developer sets them
/// before the server's data arrives.
void HoldInTheEditor(bool unicom, bool mobile) {
  // Call it after Start, since it writes through PaymentSDK::instance.
  if (!Env().IsEditor()) return;
  PaymentSDK::instance->mIsCUCardOnPC = unicom;
  PaymentSDK::instance->mIsCMUserOnPC = mobile;
}

// Puts one hatched pet, already at its upgrade stage, into the save, so that BuyPetFood finds the
// pet panel's upgrade button without hatching anything. It has to run before Start for the game to
// begin with this save.
void SaveAHungryPet() {
  Item pet(ItemID::Pet1);
  pet.SetCount(1);
  pet.Save();
  PetManager().SavePetHatchState(pet.itemId, HatchState::确认孵化完成升级阶段);
}

// Each purchase is a step run inside Expect, which compares item counts and the pay total before
// and after it. The public methods are whole tours through the panels, and their order matters:
// several private steps begin on the panel where the one before them ended.
class Shopper {
 public:
  explicit Shopper(Playtest& test) : test(test) {}

  void OnUnicom() {
    Settings::Set("param.ShowGiftsbox", "4_1_101_1");
    test.Start();
    HoldInTheEditor(/*unicom=*/true, /*mobile=*/false);
    WaitForPanel(test, Names::GIFTLIMITUI);
    Buy("the limited gift", 0.1f, Contents(305), Pressing(Names::GIFTLIMITUI, "OnClickBuyBtn"));
    BuyVip();
    OpenShop(Names::MAINUI);
    BuyCurrency();
    BuyFromShop(303, 1, 15, Contents(303));
    BuyProps();
    OpenRoles();
    BuyCard("OnClickCUPayMonthlyBtn", Names::GIFTCUPAYMONTHLYUI, 311);
    BuyRoleAndItsTopLevel();
  }

  void OnMobile() {
    Settings::Set("device.sim", "CM");
    Settings::Set("param.ShowGiftsbox", "");
    // Videos would take the place of the food packs' buttons.
    Settings::Set("adverts.videos", "0");
    SaveAHungryPet();
    test.Start();
    HoldInTheEditor(/*unicom=*/false, /*mobile=*/true);
    CloseAllOver(test, Names::MAINUI);
    // The stage before wrote its total into test.memory just before restarting, so a payment that
    // was not saved shows up here.
    test.Require(Total() == test.memory["paid"].Float(), "the pay total outlasts a restart");
    OpenRoles();
    BuyCard("OnClickCMPayMonthlyBtn", Names::GIFTCMPAYMONTHLYUI, 317);
    BuyPetFood();
    // Before the gift of every role, which holds the football stars too.
    BuyWorldCupGoods();
    Operate(test, Names::ROLEUI, "OnClickRoleGiftBtn");
    // A change of 0 is a check too: item 114 must keep the count it had, while 101 gains one.
    Buy("every role", 30, {{101, 1}, {114, 0}}, Pressing(Names::GIFTROLEUI, "OnClickBuy"));
    OpenShop(Names::ROLEUI);
    BuyFromShop(308, 1, 20, {{1501, 1}, {1514, 1}});
    BuyFromShop(315, 1, 10, Contents(315));
    BuyWateringGifts();
  }

  void OnIos() {
    StartToMainMenu(test);
    OpenShop(Names::MAINUI);
    test.Shot("shop_ios");
    // This goes through Expect, not Buy, because Buy always answers the page with "First".
    Expect("a cancelled purchase", 0, {{kDiamond, 0}}, [&] { TapCell(kDiamond, 300), Choose("Second"); });
    BuyFromShop(kDiamond, 300, 18, {{kDiamond, 300}});
    BuyFromShop(103, 1, 12, {{103, 1}});

    // No panel has a button for this.
    std::vector<int> restored;
    // The callback fills a local list by reference, so the prompt is answered and the list checked
    // before this method returns. Both 300 diamonds and a role were bought above; the list must
    // hold charge 5 alone, so an entry for the diamonds would fail the check.
    IOSPaymentManager::instance->restoreCompletedTransactions(
        [&](bool found, int chargeId, const std::string&) {
          if (found) restored.push_back(chargeId);
        });
    Choose("First");
    test.Require(restored == std::vector{5}, "the role is restored, and the diamonds are not");
  }

  static float Total() { return PaymentManager::instance->getChargeCount(); }

  // Raised once by each Expect that passes, and so once by each Buy. Zero also tells Buy that
  // nothing has been checked yet.
  int checks = 0;

 private:
  // The expected goods are read from the gift itself, not written out here, so they follow its
  // data. `firstBuy` asks for what the first purchase gives, which BuyCard tells apart from the
  // later daily claims.
  static Goods Contents(int giftId, bool firstBuy = false) {
    return GiftManager::Gift(giftId).Contents(firstBuy);
  }
  // Returns the press without making it, so that Expect can take its counts first. The lambda
  // keeps the bare pointers, so both strings must outlive the step; literals and panel names do.
  Step Pressing(const char* panel, const char* control) {
    return [=, this] { Operate(test, panel, control); };
  }

  void Choose(const char* button) {
    Operate(test, kPage, button);
    test.Wait(0.5f);
  }

  /// The step changes these counts by so much, and costs that much money.
  void Expect(std::string_view what, float money, Goods changes, const Step& step) {
    const float paid = Total();
    // Turns each change into the count to be reached, before the step runs: with 600 diamonds
    // held, a change of -5 becomes 595. The list is this function's own copy, so the caller's
    // goods stay as they were. Entries for one item are not summed, so name each item once.
    for (ItemAmount& change : changes) change.count += ItemManager::CountOf(change.itemID);
    step();
    for (const auto& [id, count] : changes) {
      test.Require(ItemManager::CountOf(id) == count,
                   fmt::format("{} leaves {} of item {}, not {}", what, count, id, ItemManager::CountOf(id)));
    }
    // The total is a float, so a difference is seldom exact: 20.1f - 20 is about 0.1000004. The
    // tolerance is far below the cheapest price here, 0.1.
    test.Require(std::abs(Total() - paid - money) < 0.001f, fmt::format("{} costs {}", what, money));
    ++checks;
  }

  // Asking, reading the page and confirming are one step for Expect, so the counts are taken
  // before the request and compared only after "First" has been pressed.
  void Buy(std::string_view what, float money, const Goods& changes, const Step& ask) {
    Expect(what, money, changes, [&] {
      ask();
      const Ref<SceneObject> page = WaitForPanel(test, kPage);
      const std::string& text = page->FindDescendant("Message")->Find<Label>()->text;
      // The price is formatted in its shortest form, so 0.1f is sought as "0.1 万" and 30 as "30
      // 万".
      test.Require(text.find(fmt::format("{} 万", money)) != text.npos, "the payment page shows the price");
      test.Wait(0.5f);
      // Expect raises `checks` only after its step, so this catches a Shopper's very first check.
      // On iOS the cancelled purchase has already counted, and no shot is taken.
      if (checks == 0) test.Shot("payment");
      Choose("First");
    });
  }

  void OpenShop(const char* from) {
    CloseAllOver(test, from);
    Operate(test, from, "OnClickAdd");
    WaitForPanel(test, Names::SHOPUI);
  }

  void OpenRoles() {
    CloseAllOver(test, Names::MAINUI);
    Operate(test, Names::MAINUI, "OnClickStartGameEndLess");
    CloseAllOver(test, Names::ROLEUI);
  }

  // The amount is matched along with the item because the shop sells one item in several sizes,
  // such as 10, 70 and 600 diamonds.
  void TapCell(int itemId, int count) {
    CloseAllOver(test, Names::SHOPUI);
    const auto& cells = ShopUI::instance->m_ShopItemObjList;
    const auto cell = std::ranges::find_if(cells, [&](const Ref<ShopItemUI>& each) {
      return each->cur_ItemAttr.itemId == itemId && each->cur_ItemAttr.itemCount == count;
    });
    test.Require(cell != cells.end(), fmt::format("the shop sells {} of item {}", count, itemId));
    SceneObject& button = (*cell)->m_BuyButton->Object();
    // Positions count from the middle of the screen: at a width of 1080, a button at x = 700 lies
    // beyond 540 and calls for the next page, one at -700 for the previous. One page is turned at
    // most, so the cell has to be on this page or a neighbour.
    if (std::abs(button.Position().x) > Env().screenSize.x / 2) {
      Operate(test, Names::SHOPUI, button.Position().x > 0 ? "OnClickNextPageBtn" : "OnClickPrePageBtn");
      test.Wait(1);
    }
    Operate(test, button);
  }

  void BuyFromShop(int itemId, int count, float money, const Goods& changes) {
    Buy(fmt::format("item {} from the shop", itemId), money, changes, [&] { TapCell(itemId, count); });
  }

  // The same menu button leads to the offer before the purchase and to the VIP panel after it. The
  // purchase lists no goods, so only its price is checked; the reward is claimed separately, and a
  // second press must add no diamonds.
  void BuyVip() {
    CloseAllOver(test, Names::MAINUI);
    Operate(test, Names::MAINUI, "OnClickVipBtn");
    Buy("VIP", 20, {}, Pressing(Names::GIFTVIPUI, "OnClickBuyBtn"));
    Operate(test, Names::MAINUI, "OnClickVipBtn");
    Expect("the VIP reward", 0, {{kDiamond, 10}, {kCoin, 1000}}, Pressing(Names::VIPUI, "GetTodayVIPReward"));
    Expect("a second VIP reward", 0, {{kDiamond, 0}}, Pressing(Names::VIPUI, "OnClickAlreadyBtn"));
  }

  void BuyCurrency() {
    Expect("a cancelled payment", 0, {{kDiamond, 0}}, [&] { TapCell(kDiamond, 70), Choose("Second"); });
    Settings::Set("payment.result", "2");
    Expect("a failed payment", 0, {{kDiamond, 0}}, [&] { TapCell(kDiamond, 70), Choose("First"); });
    // Settings stay in force until they are set again, so the failing result has to be undone
    // before the purchases below.
    Settings::Set("payment.result", "1");
    Settings::Set("failures.startPayment", "twice");
    // Even with the start of the payment failing, one press must bring the 600 diamonds and charge
    // 30 once.
    BuyFromShop(kDiamond, 600, 30, {{kDiamond, 600}});
    Settings::Set("failures.startPayment", "none");
    BuyFromShop(kCoin, 5000, 2, {{kCoin, 5000}});
    if (test.game.platform == Platform::Editor) {
      // The editor plays a video to its end at once, with no page on which to skip it.
      Expect("a video", 0, {{kDiamond, 10}}, [&] { TapCell(kDiamond, 10), test.Wait(0.5f); });
      return;
    }
    Expect("a skipped video", 0, {{kDiamond, 0}}, [&] { TapCell(kDiamond, 10), Choose("Second"); });
    Expect("a video", 0, {{kDiamond, 10}}, [&] { TapCell(kDiamond, 10), Choose("First"); });
  }

  // Needs the shop to be open already, as BuyCurrency and BuyFromShop leave it, and switches it
  // over to the props.
  void BuyProps() {
    Operate(test, Names::SHOPUI, "OnClickSwitchBtn");
    Expect("a helmet", 0, {{ItemID::Shield, 1}, {kDiamond, -5}}, Pressing(Names::SHOPUI, "OnClickBuyShield"));
    Buy("the prop gift", 8, Contents(309), Pressing(Names::SHOPUI, "OnClickBuyPropGift"));
  }

  void BuyCard(const char* button, const char* panel, int giftId) {
    // One button both buys the card and claims its daily goods, so the same step serves
    // throughout.
    const Step press = Pressing(panel, "OnButtonReceive");
    Operate(test, Names::ROLEUI, button);
    Buy("a month card", 10, Contents(giftId, true), press);
    // The purchase counts as the first day's claim, so each round starts with a press that must
    // give nothing, then moves the calendar on a day and claims again. Two rounds show that the
    // claim returns daily.
    for (int day = 0; day < 2; ++day) {
      Expect("a second claim in a day", 0, {{kDiamond, 0}}, press);
      SetCalendar(DateTime::Now() + TimeSpan::FromDays(1));
      Expect("the next day's claim", 0, Contents(giftId), press);
    }
    CloseAllOver(test, Names::ROLEUI);
  }

  void BuyRoleAndItsTopLevel() {
    constexpr int kRole = 103;
    // Presses once for each id from Role1 up to kRole, so the panel must be showing Role1 at the
    // start. Waiting for the lock to clear keeps a press from falling into the change of roles.
    for (int role = ItemID::Role1; role < kRole; ++role) {
      Operate(test, Names::ROLEUI, "OnClickNextRole");
      test.WaitFor("the next role", [] { return !RoleUI::instance->Is_Lock; });
    }
    Buy("a role", 12, {}, Pressing(Names::ROLEUI, "OnClickBuyBtn"));
    test.Require(ItemManager::Owns(kRole), "the role is owned");
    CloseAllOver(test, Names::ROLEUI);
    Operate(test, Names::ROLEUI, "OnClickUpgradeBtn");
    Expect("a one-key upgrade", 0, {{kDiamond, -150}}, Pressing(Names::ROLEUPGRADEUI, "OnClickOneKeyBtn"));
    test.Require(ItemManager::LevelOf(kRole) == 5, "the role is at its top level");
    CloseAllOver(test, Names::ROLEUI);
  }

  void BuyPetFood() {
    Operate(test, Names::ROLEUI, "OnClickPetBtn");
    CloseAllOver(test, Names::PETUI);
    Operate(test, Names::PETUI, "OnClickUpgradeBtn");
    if (Env().IsEditor()) {
      // The editor has a video at every place, in the packs' stead, and plays it at once for five of each.
      constexpr int kForAVideo = 5;
      Expect("apples for a video", 0, {{ItemIDCustom::Apple, kForAVideo}},
             Pressing(Names::PETFOODSHOPUI, "OnclickAppleZentraVideoBtn"));
      Expect("honey for a video", 0, {{ItemIDCustom::Honey, kForAVideo}},
             Pressing(Names::PETFOODSHOPUI, "OnclickHoneyZentraVideoBtn"));
    } else {
      Buy("apples", 4, Contents(301), Pressing(Names::PETFOODSHOPUI, "OnClickBuyAppleGift"));
      Buy("honey", 4, Contents(302), Pressing(Names::PETFOODSHOPUI, "OnClickBuyHoneyGift"));
    }
    CloseAllOver(test, Names::ROLEUI);
  }

  void BuyWorldCupGoods() {
    using ItemIDCustom::WorldCupTicket;
    Operate(test, Names::ROLEUI, "OnClickStartGameWorldCup");
    WaitForPanel(test, Names::GIFTWORLDCUPROLEUI);
    test.Shot("world_cup_gift");
    const Step ticket = Pressing(Names::GIFTWORLDCUPROLEUI, "OnClickBuyTicketBtn");
    for (const char* what : {"a world-cup ticket", "a second ticket"}) {
      Expect(what, 0, {{WorldCupTicket, 1}, {kDiamond, -20}}, ticket);
      test.Require(bool(ShownPanel(Names::GIFTWORLDCUPROLEUI)), "the gift panel stays open for more");
    }
    // Paid with money, the gift's own item comes once with the charge and once with the contents.
    Buy("the football stars", 25, Contents(kWorldCupGift),
        Pressing(Names::GIFTWORLDCUPROLEUI, "OnClickBuyRoleGiftBtn"));
    test.Require(ItemManager::Owns(kWorldCupGift), "the football stars' gift is owned");
    // The panel has to close by itself after the purchase. CloseAllOver alone would press it away
    // and hide a panel that stayed open.
    test.WaitFor("the gift panel to close", [] { return !ShownPanel(Names::GIFTWORLDCUPROLEUI); });
    CloseAllOver(test, Names::ROLEUI);
  }

  void BuyWateringGifts() {
    CloseAllOver(test, Names::ROLEUI);
    test.Press(Key::Escape);
    CloseAllOver(test, Names::MAINUI);
    Operate(test, Names::MAINUI, "OnClickPlantingTreeBtn");
    for (const auto& [button, gift, goods] :
         {std::tuple{"OnClickBuyWaterGift", ItemIDCustom::WaterGift, ItemIDCustom::Water},
          std::tuple{"OnClickBuyFertilizeGift", ItemIDCustom::FertilizeGift, ItemIDCustom::Fertilize}}) {
      // In the second round this also closes the watering shop left open by the first.
      CloseAllOver(test, Names::PLANTINGTREEPANEL);
      Operate(test, Names::PLANTINGTREEPANEL, "OnClickOpenWateringGift");
      WaitForPanel(test, Names::WATERINGSHOPUI);
      test.Shot(fmt::format("watering_shop_{}", gift));
      Expect(fmt::format("gift {}", gift), 0, {{goods, 3}, {gift, 1}, {kDiamond, -10}},
             Pressing(Names::WATERINGSHOPUI, button));
    }
    CloseAllOver(test, Names::PLANTINGTREEPANEL);
  }

  static constexpr int kWorldCupGift = 324;

  Playtest& test;
};

// Outside iOS the tour takes two stages on one save. Stage 0 skips the guides, plays the Unicom
// half and must fill test.memory before it restarts; the next stage plays the mobile half.
void PlayShop(Playtest& test) {
  Shopper shopper(test);
  if (test.Stage() == 0) SkipGuides(test);
  if (test.game.platform == Platform::IPhone) {
    shopper.OnIos();
  } else if (test.Stage() == 0) {
    shopper.OnUnicom();
    test.memory.Set("paid", Shopper::Total());
    test.memory.Set("checks", shopper.checks);
    test.Restart();
  } else {
    shopper.OnMobile();
  }
  // A new Shopper counts from zero, so the checks kept from the stage before are added.
  test.Report("checks", test.memory["checks"].Int() + shopper.checks);
  test.Report("paid", Shopper::Total());
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"shop", "buys one of everything; under --platform ios it buys and restores", PlayShop});

}  // namespace
}  // namespace tamber
