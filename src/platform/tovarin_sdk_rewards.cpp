/*
 * Grants goods and decides whether a charge may be made. Reward strings and charge rules share the
 * "kind_id_value" form, so ParseEntry reads both; Grant applies one entry, and GrantWithTip
 * gathers the lines into a single tip. A discount starts in DealDiscount, which notes the goods in
 * rewardItem and starts the payment. OnPayResult then grants those goods if the payment succeeded
 * and passes the result to a callback left by CallDiscount.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "engine/io/json.h"
#include "engine/io/text.h"
#include "foundation/log.h"
#include "online/logs/log_sender.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

using engine::Json;
using engine::ParseInt;
using engine::Split;

namespace {

/// "kind_id_value": one entry of a reward string or of a charge rule.
struct Entry {
  int kind, id, value;
};

// These numbers come in the entries themselves, so their order is part of the format: reward kinds
// are 1 to 3, level modes -1 to 1 and rule kinds 0 to 3.
enum RewardKind { kItems = 1, kUpgrade, kGameLevels };
enum GameLevelMode { kAllLevels = -1, kMoreLevels, kUpToLevel };
enum RuleKind { kAlways, kWhileNotOwned, kBelowLevel, kOnlyOnce };

// Added to the present count instead of replacing it.
constexpr int kEveryGameLevel = 1000;

/// The server's replies and a discount's goods are granted slightly differently.
struct GrantRules {
  bool announcesNothing;
  /// Things with these tags reach level 1 when they are given.
  std::vector<std::string_view> levelledTags;
};

std::optional<Entry> ParseEntry(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '_');
  // "1_101_5" reads as kind 1, id 101 and value 5, while "1_101" is too short and gives nothing.
  // Further parts are ignored, and a part that is no number becomes 0.
  if (parts.size() < 3) return std::nullopt;
  return Entry{ParseInt(parts[0]).value_or(0), ParseInt(parts[1]).value_or(0),
               ParseInt(parts[2]).value_or(0)};
}

std::string UnlockGameLevels(int mode, int value) {
  ItemManager& items = *ItemManager::instance;
  if (mode == kAllLevels) {
    items.AddItem(ItemID::GameLevel, kEveryGameLevel);
    return "恭喜你解锁所有关卡\n";
  }
  if (mode == kUpToLevel) {
    const int unlocked = std::max(ItemManager::CountOf(ItemID::GameLevel), 0);
    if (unlocked >= value) return "";
    // With 12 levels unlocked and a value of 30, 18 are added and the tip says 18. At 30 or more
    // the player already has them, so nothing is added or announced.
    value -= unlocked;
  } else if (mode != kMoreLevels) {
    return "";
  }
  items.AddItem(ItemID::GameLevel, value);
  return fmt::format("恭喜你解锁了{}关卡\n", value);
}

/// Gives the entry's line of the tip.
std::string Grant(const Entry& entry, const GrantRules& rules) {
  // For game levels the id field holds the mode and does not name an item.
  if (entry.kind == kGameLevels) return UnlockGameLevels(entry.id, entry.value);
  if (entry.kind != kItems && entry.kind != kUpgrade) return "";

  ItemManager& items = *ItemManager::instance;
  const std::shared_ptr<Item> item = items.GetItem(entry.id);
  // Decides only about the tip: an entry with a value of zero or less is still applied below.
  const bool announced = entry.value > 0 || rules.announcesNothing;
  if (entry.kind == kUpgrade) {
    items.UpgradeItem(entry.id, entry.value);
    return announced ? fmt::format("恭喜你升级{} x {}级\n", item->name, entry.value) : "";
  }
  items.AddItem(entry.id, entry.value);
  // Looked at after the item has been added. The item's tag is put in lower case first, so the
  // tags in the rules must be written in lower case to match.
  if (item->Level() <= 0 && std::ranges::count(rules.levelledTags, engine::ToLower(item->tag))) {
    items.UpgradeItem(entry.id, 1);
  }
  return announced ? fmt::format("恭喜你获得{}x{}\n", item->name, entry.value) : "";
}

void GrantWithTip(const std::vector<std::string>& entries, const GrantRules& rules) {
  std::string tip;
  for (const std::string& text : entries) {
    // Entries that are too short are skipped, and the others are still granted.
    if (const auto entry = ParseEntry(text)) tip += Grant(*entry, rules);
  }
  TovarinManager::Ui().ShowAlertTip(tip);
}

/// `chargeId` replaces the id of a rule that counts payments.
bool AllowsCharge(const std::string& rules, std::optional<int> chargeId) {
  if (rules.empty() || !ItemManager::instance) return true;
  // The rules are alternatives, and the first that holds allows the charge. For "1_5_0,3_7_0" it
  // is allowed while item 5 is not owned; after that, only if charge 7 has never been paid. A
  // kOnlyOnce rule settles the matter, so rules after it are not read. If none holds, the charge
  // is refused.
  for (const std::string& text : Split(rules, ',')) {
    const std::optional<Entry> rule = ParseEntry(text);
    if (!rule) continue;
    if (rule->kind == kAlways) return true;
    if (rule->kind == kWhileNotOwned && !ItemManager::Owns(rule->id)) return true;
    if (rule->kind == kBelowLevel && ItemManager::LevelOf(rule->id) < rule->value) return true;
    if (rule->kind == kOnlyOnce) return PaymentManager::GetPaySuccessTimes(chargeId.value_or(rule->id)) <= 0;
  }
  return false;
}

}  // namespace

void TovarinSDK::giveUserReward(const std::string& data) {
  Log::d("giveUserReward:" + data);
  const Json reply = Json::Parse(data);
  if (!data.empty() && !reply.IsObject()) return Log::e("解析出来的数据 = ");
  // An empty message passes the check above and ends here, with the tip for an invalid operation.
  if (!reply.Has("status") || reply["status"].Text() == "0")
    return TovarinManager::Ui().ShowAlertTip("无效的操作");
  if (!reply["data"].IsArray()) return;

  std::vector<std::string> entries;
  for (const Json& entry : reply["data"].Items()) entries.push_back(entry.Text());
  GrantWithTip(entries, {.announcesNothing = false, .levelledTags = {"role", "pet", "rider", "weapon"}});
}

void TovarinSDK::ParseReward(const std::string& data) {
  // Differs from a server reply in two ways: entries with a value of zero get a line in the tip,
  // and pets and riders are not raised to level 1.
  GrantWithTip(Split(data, ','), {.announcesNothing = true, .levelledTags = {"role", "weapon"}});
}

void TovarinSDK::reduceUserItems(const std::string& value) {
  Log::d("reduceUserItems:" + value);
  const std::vector<std::string> parts = Split(value, '_');
  const int id = ParseInt(parts[0]).value_or(0);
  const std::optional<int> count = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
  // "101_5" uses up five of item 101. A bad id, a missing count or a refusal by UseItem ends
  // without a tip.
  if (id <= 0 || !count || !ItemManager::instance->UseItem(id, *count)) return;
  TovarinManager::Ui().ShowAlertTip(
      fmt::format("消耗{} x {}", ItemManager::instance->GetItem(id)->name, std::abs(int64_t{*count})));
}

// No charge id is given, so a kOnlyOnce rule counts payments of the id written in the rule.
bool TovarinSDK::CheckChargeValidate(const std::string& validateStr) { return AllowsCharge(validateStr, {}); }

bool TovarinSDK::CanDoCharge(int chargeId) {
  const auto* charge = PaymentManager::instance->getChargeItem(chargeId);
  // A charge that is not in the table has no rules to break and is allowed.
  return !charge || AllowsCharge(charge->validateMessage, chargeId);
}

// The text is "rules|argument|reply": "1_5_0|77|name" calls the Java method `name` with "77" and
// the verdict on the rules. The method must be listed in chargeReplies, because its name comes
// from the message.
void TovarinSDK::IsCanDoCharge(const std::string& data) {
  const std::vector<std::string> parts = Split(data, '|');
  if (!mJavaClass || parts.size() < 3) return;
  if (!std::ranges::count(chargeReplies, parts[2]))
    return Log::e("IsCanDoCharge: no such reply: " + parts[2]);
  mJavaClass.Call(parts[2], parts[1], CheckChargeValidate(parts[0]));
}

void TovarinSDK::discount(const std::string& data) { DealDiscount(data, &TovarinSDK::OnPayResult); }

void TovarinSDK::discountForLottery(const std::string& data) {
  DealDiscount(data, [](bool result, int param1, int param2) {
    OnPayResult(result, param1, param2);
    // Opens after a failed payment as well, and after the goods are granted, so the coin and
    // diamond counts it passes on include them.
    ShowLotteryPage();
  });
}

void TovarinSDK::CallDiscount(const std::string& data, CallBack_Void_B callback) {
  mOnCallDiscountCallback = std::move(callback);
  // Tells FeedBackPayResult that a caller is waiting; discounts that come as messages leave it
  // unset.
  isCallDiscount = true;
  DealDiscount(data, &TovarinSDK::OnPayResult);
}

void TovarinSDK::DealDiscount(const std::string& data, CallBack_Void_BII onPayResult) {
  const Json request = Json::Parse(data);
  const std::optional<int> chargeId = request["chargeId"].TryInt();
  // A pending payment refuses this one, and must still grant its own goods.
  if (!chargeId || !PaymentManager::instance->CheckCanPay()) return;
  if (request.Has("data")) rewardItem = request["data"].Text();
  // Without a code in the request the former one is kept.
  reqCode = request["reqCode"].Int(reqCode);
  LogSender::SaveIntentPayInfo(PayReason::Buy, -1, -1, -1, PayPos::AD, "");
  PaymentManager::instance->StartPayment(*chargeId, -1, std::move(onPayResult));
}

void TovarinSDK::OnPayResult(bool result, int /*param1*/, int /*param2*/) {
  // The goods come before the feedback, so a callback that looks at the inventory already finds
  // them there.
  if (result && !rewardItem.empty()) ParseReward(rewardItem);
  FeedBackPayResult(result);
}

void TovarinSDK::FeedBackPayResult(bool result) {
  // Both members are emptied before the callback runs, so it hears one result only, and it can
  // start another CallDiscount without having the new callback wiped out.
  const CallBack_Void_B callback = std::exchange(mOnCallDiscountCallback, {});
  if (std::exchange(isCallDiscount, false)) callback(result);
}

}  // namespace tamber
