// Purchases with coins, diamonds and money, and the settlements of runs, for the kill test
// (tests/playtest/scenarios/kills). Every frame it checks that a purchase takes its price in the frame that
// grants its goods, and it lists each state of the stored ledger that a frame leaves on the disk, with the
// frame that made it. With `--only check` it loads a save whose program was killed, finds its ledger among
// those listed by an unbroken game of the same seed, and reports the frames of that state and of the next.

#include <fmt/format.h>

#include <map>
#include <variant>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/scene/frame.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/master.h"
#include "playtest/run/autopilot.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;
using Names = UIPanelNames;

namespace {

constexpr const char* kPage = "currentUI/SimulatedPage";
constexpr const char* kListFile = "/purchases-ledgers.json";
constexpr int kRounds = 3;

/// The whole store, whose keys are coded: among them every item's count and level, and the money paid.
using Ledger = std::map<std::string, std::string>;

Ledger StoredLedger() {
  Ledger ledger;
  for (const auto& [key, value] : Prefs().Entries())
    ledger[key] = std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
  return ledger;
}

Json ToJson(const Ledger& ledger) {
  Json object = Json::Object();
  for (const auto& [key, value] : ledger) object.Set(key, value);
  return object;
}

/// The same figures as the game holds them.
struct Purse {
  std::map<int, std::pair<int, int>> items;
  float paid = 0;

  static Purse Now() {
    Purse purse;
    for (const auto& item : ItemManager::instance->getItems())
      purse.items[item->itemId] = {item->Count(), item->Level()};
    purse.paid = PaymentManager::instance->getChargeCount();
    return purse;
  }
};

bool IsMoney(int itemId) { return itemId == ItemID::Coin || itemId == ItemID::Diamond; }

/// Whether `after` took a price from `before`, and whether it granted goods.
std::pair<bool, bool> Compare(const Purse& before, const Purse& after) {
  bool taken = after.paid > before.paid, granted = false;
  for (const auto& [id, was] : before.items) {
    const auto found = after.items.find(id);
    if (found == after.items.end()) continue;
    const auto [count, level] = found->second;
    if (IsMoney(id) && count < was.first) taken = true;
    if (count > was.first || level > was.second) granted = true;
  }
  return {taken, granted};
}

/// Lists the stored ledger after every frame's writes, and counts the frames that changed it.
class Journal {
 public:
  Journal() {
    current = this;
    states.push_back(StoredLedger());
    frames.push_back(FrameCount());
    AddFrameHook(Phase::Commit, [] {
      if (current) current->AfterCommit();
    });
  }
  ~Journal() { current = nullptr; }

  void AfterCommit() {
    if (ItemManager::instance && PaymentManager::instance) {
      Purse held = Purse::Now();
      purseChanges += held.items != purse.items || held.paid != purse.paid;
      purse = std::move(held);
    }
    Ledger now = StoredLedger();
    if (now == states.back()) return;
    states.push_back(std::move(now));
    frames.push_back(FrameCount());
    ++changes;
  }

  Json List() const {
    Json list = Json::Array(), made = Json::Array();
    for (const Ledger& state : states) list.Append(ToJson(state));
    for (const int frame : frames) made.Append(frame);
    return Json::Object({{"states", list}, {"frames", made}});
  }

  /// Frames that changed the stored store, and the game's own figures.
  int changes = 0, purseChanges = 0;

 private:
  static inline Journal* current = nullptr;
  Purse purse;
  std::vector<Ledger> states;
  std::vector<int> frames;
};

class Buyer {
 public:
  Buyer(Playtest& test, Journal& journal) : test(test), journal(journal) {}

  void Play() {
    for (int round = 0; round < kRounds; ++round) {
      OpenShop();
      for (const char* prop :
           {"OnClickBuyShield", "OnClickBuyMagnet", "OnClickBuyDoubleGold", "OnClickBuyStartFly"})
        Buy(prop, [&] { Operate(test, Names::SHOPUI, prop); });
      GoHome();
      Operate(test, Names::MAINUI, "OnClickStartGameEndLess");
      CloseAllOver(test, Names::ROLEUI);
      Operate(test, Names::ROLEUI, "OnClickUpgradeBtn");
      WaitForPanel(test, Names::ROLEUPGRADEUI);
      // The first role's first level is free.
      Buy(
          "a role's next level", [&] { Operate(test, Names::ROLEUPGRADEUI, "OnClickUpgradeBtn"); },
          round == 0);
      CloseAllOver(test, Names::ROLEUI);
      Settle();
      GoHome();
    }
  }

  int purchases = 0, settlements = 0;

 private:
  /// The purchase may ask to confirm a payment; its ledger must change in one frame, if at all.
  void Buy(std::string_view what, const std::function<void()>& ask, bool free = false) {
    constexpr float kSecondsToSettle = 2;
    const Purse before = Purse::Now();
    const int changesBefore = journal.purseChanges;
    ask();
    for (const float end = RealTime() + kSecondsToSettle; RealTime() < end; test.Step()) {
      if (!ShownPanel(kPage)) continue;
      test.Wait(0.3f);
      Operate(test, kPage, "First");
    }
    const auto [taken, granted] = Compare(before, Purse::Now());
    test.Require(taken ? granted : granted == free,
                 fmt::format("{} takes its price if and only if it grants its goods", what));
    test.Require(journal.purseChanges - changesBefore <= 1, fmt::format("{} is made in one frame", what));
    purchases += taken;
  }

  void OpenShop() {
    GoHome();
    Operate(test, Names::MAINUI, "OnClickAdd");
    WaitForPanel(test, Names::SHOPUI);
    CloseAllOver(test, Names::SHOPUI);
    Operate(test, Names::SHOPUI, "OnClickSwitchBtn");
  }

  /// A run until the runner falls, and its result screen.
  void Settle() {
    StartRun(test);
    // A lesson waits for the player, who then idles until the road trips him.
    Autopilot hands(test);
    const auto fallen = [] {
      return ShownPanel(Names::RESURRECTIONUI) || ShownPanel(Names::CLICKRESURRECTIONUI);
    };
    for (const float deadline = RealTime() + 600; !fallen();) {
      test.Require(RealTime() < deadline, "the runner falls");
      if (GuideUI::IsAskingToHold() || GameUI::Is_Swim_Guide()) {
        hands.Step();
      } else {
        hands.LetGo();
        test.Step();
      }
    }
    hands.LetGo();
    DeclineRevive(test);
    test.Wait(3);
    ++settlements;
  }

  void GoHome() {
    constexpr int kMostBacks = 12;
    for (int back = 0; back < kMostBacks; ++back) {
      const Ref<SceneObject> menu = ShownPanel(Names::MAINUI);
      if (menu && UIManager::instance->GetTopPanel() == menu) return;
      test.Press(Key::Escape);
      test.Wait(1);
    }
    test.Require(false, "the back key leads to the main menu");
  }

  Playtest& test;
  Journal& journal;
};

void Buy(Playtest& test) {
  // Before the first write, as the disk has it.
  Journal journal;
  SkipGuides(test);
  for (const auto& [itemId, count] : {std::pair{int(ItemID::Diamond), 3000}, {int(ItemID::Coin), 200000}}) {
    Item money(itemId);
    money.SetCount(count);
    money.Save();
  }
  StartToMainMenu(test);
  Buyer buyer(test, journal);
  buyer.Play();
  std::string error;
  test.Require(WriteFile(test.game.dataFolder + kListFile, journal.List().Write(), &error),
               "the list of ledgers is written " + error);
  test.Report("purchases", buyer.purchases);
  test.Report("settlements", buyer.settlements);
  test.Report("ledgers", journal.changes + 1);
}

void Check(Playtest& test) {
  const std::optional<std::string> listed = ReadFile(test.game.dataFolder + kListFile);
  test.Require(listed.has_value(), "an unbroken game has listed its ledgers");
  const Json list = Json::Parse(*listed);
  const Json states = list["states"];
  test.Require(states.Count() > 1, "the list holds ledgers");
  const std::string stored = ToJson(StoredLedger()).Write();
  int found = -1;
  for (int index = 0; index < states.Count() && found < 0; ++index) {
    if (states[index].Write() == stored) found = index;
  }
  test.Require(Prefs().TakeNotices().empty(), "the save opens without a notice");
  test.Require(found >= 0, "the stored ledger is one that a frame of the unbroken game left: " + stored);
  StartToMainMenu(test);
  for (const auto& item : ItemManager::instance->getItems())
    test.Require(item->Count() >= 0, fmt::format("the count of item {} is not negative", item->itemId));
  test.Report("ledger", found);
  test.Report("frame", list["frames"][found].Int());
  test.Report("next_frame", found + 1 < states.Count() ? list["frames"][found + 1].Int() : -1);
}

void PlayPurchases(Playtest& test) { test.options.only == "check" ? Check(test) : Buy(test); }

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"purchases", "buys and settles runs, checking each purchase's frame; --only check loads a killed save",
     PlayPurchases});

}  // namespace

}  // namespace tamber
