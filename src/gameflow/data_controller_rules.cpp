/*
 * Answers what the panels ask the hub: whether to show an offer or a button, how a price reads,
 * which role the videos unlock next and which items an upgrade was paid for. The server's switches
 * are read from ServerData at each call and not kept here. Paid upgrades go through stored lists:
 * SaveUpgradeItemId picks the list, DealUpgradeItemIdData puts the item last, and GetUpgradeItemId
 * reads from the end and passes over items that no longer qualify.
 */
#include "gameflow/data_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "foundation/player_utils.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "platform/server_data.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/item_type.h"
#include "progression/pay_data.h"
#include "progression/pets/pet_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

using namespace engine;

namespace {

/// The server's "percent_taps_times".
struct DeadGiftBox {
  int percent = 0, clickCount = 0, maxTimes = 0;
};

/// All zero, which offers nothing, unless the server sent three numbers.
DeadGiftBox ReadDeadGiftBox() {
  // "30_5_3" gives percent 30, clickCount 5 and maxTimes 3. A field that is no number counts as 0,
  // and a single zero is enough for IsShowDeadGiftBox to refuse.
  const std::vector<std::string> fields = Split(ServerData::GetStringParam("DeadGiftBox", ""), '_');
  if (fields.size() < 3) return {};
  return {ParseInt(fields[0]).value_or(0), ParseInt(fields[1]).value_or(0), ParseInt(fields[2]).value_or(0)};
}

bool HasEverPaid() {
  return PaymentManager::instance->getChargeCount() > 0 ||
         PaymentManager::GetPaySuccessTimes(ClickResurrectionUI::kOfferCharge) > 0;
}

/// Empty for an upgrade that is not recorded.
std::string UpgradeListKey(DealReason reason, const std::string& tag, int toLevel) {
  // A quick upgrade with a tag not named here falls through to the empty key, and so does an
  // ordinary upgrade outside role levels 3 to 5.
  if (reason == DealReason::QuickUpgrade) {
    if (tag == "pet") return "QUICKUPGRADE_PET";
    if (tag == "shoes") return "QUICKUPGRADE_SHOES";
    if (tag == "role") return "QUICKUPGRADE_ROLE";
  }
  const bool recorded = reason == DealReason::Upgrade && tag == "role" && toLevel >= 3 && toLevel <= 5;
  return recorded ? fmt::format("UPGRADE_ROLE_{}", toLevel) : "";
}

const UpgradableAttr* RowOf(ItemType type, int itemId) {
  switch (type) {
    case ItemType::Role:
      return &RoleManager::instance->GetRoleAttrsByItemID(itemId);
    case ItemType::Shoes:
      return ShoesManager::instance->GetShoesAttr(itemId);
    case ItemType::Pet:
      return PetManager::instance->GetPetAttribute(itemId);
    default:
      return nullptr;
  }
}

bool CanTakeUpgrade(int itemId, ItemType type, DealReason reason, int toLevel) {
  // For a toLevel of 4, an item at level 3 still qualifies and one already at 4 does not. A quick
  // upgrade ignores toLevel and goes by the row's maxLevel; any other reason gives false.
  if (reason == DealReason::Upgrade) return ItemManager::LevelOf(itemId) < toLevel;
  const UpgradableAttr* row = reason == DealReason::QuickUpgrade ? RowOf(type, itemId) : nullptr;
  return row && ItemManager::LevelOf(itemId) < row->maxLevel;
}

}  // namespace

bool DataController::UseValidateUI() const {
  return !PaymentSDK::isHaveInternet() || TovarinSDK::UseValidateUI();
}

bool DataController::IsShowCostCurrencyConfirm() const {
  const int own = m_isShowCostCurrencyConfirm;
  return (isForceSetServerValue ? own : ServerData::GetIntParam("isShowCostConfirm", own)) == 1;
}

std::string DataController::GetShowGiftsBox() const {
  if (!isForceSetServerValue) return ServerData::GetStringParam("ShowGiftsbox", m_GetSmallChargeDate);
  LogError("ignore");
  return m_GetSmallChargeDate;
}

bool DataController::IsShowShare() const { return ServerData::GetIntParam("isshare", 0) == 1; }

bool DataController::IsOpenSwitchRole() const { return ServerData::GetIntParam("isOpenSwitchRole", 0) == 1; }

int DataController::IsShowCompeteBtn() const { return ServerData::GetIntParam("competitionData", 0); }

std::string DataController::GetCompetitionCondition() const {
  return ServerData::GetStringParam("competitionCon", "");
}

bool DataController::IsShowCodeBtn() const { return ServerData::GetIntParam("isCode", 0) == 1; }

bool DataController::IsShowCMMonthlyGift() const {
  return ServerData::GetIntParam("IsShowCMMonthlyGift", 0) == 1;
}

int DataController::GetAndroidADPush() const {
  if (isForceSetServerValue) return m_IsAdPushTestData;
  const std::string channel = TovarinSDK::getChannelID();
  return channel == "0002391" || channel == "0002000" ? ServerData::GetIntParam("IsAdPush", 0) : 0;
}

int DataController::ShowDeadGiftBoxClickTimes() const { return ReadDeadGiftBox().clickCount; }

bool DataController::IsShowDeadGiftBox(int showTimes) const {
  if (HasEverPaid()) return false;
  const DeadGiftBox rule = ReadDeadGiftBox();
  // A percent of 0 has to be turned away before the draw, since the >= below would let it pass on
  // a draw of 0.
  if (rule.percent <= 0 || rule.clickCount <= 0 || showTimes >= rule.maxTimes) return false;
  return rule.percent >= Random().Int(0, 100);
}

std::string DataController::GetAnnotateText(const PayConfigItem* payItem, bool simple) const {
  if (!payItem) return "";
  std::string text;
  // Coins win over diamonds, so an item priced in both names only the coins. A money price is then
  // added, joined by 或 only when something stands before it.
  if (payItem->priceInCoin > 0) {
    text = fmt::format("{}金币", payItem->priceInCoin);
  } else if (payItem->priceInDiamond > 0) {
    text = fmt::format("{}钻石", payItem->priceInDiamond);
  }
  if (payItem->priceInMoney > 0)
    text += (text.empty() ? "" : "或") + FloatText(payItem->priceInMoney) + " 万";
  if (text.empty() || simple) return text;
  return text + (TovarinSDK::IsCX() ? "即可立即购买" : "即可立即获取");
}

std::string DataController::GetChinesePrice(float price) {
  if (price <= 0) return "0";
  if (price == 0.01f) return "1分钱";
  if (price == 0.1f) return "1毛钱";
  if (price < 1 || price >= 1000) return FloatText(price) + " 万";
  const int whole = ToInt(price), hundreds = whole / 100, tens = whole / 10 % 10;
  std::string text;
  if (hundreds > 0) text += GetChineseByNumber(hundreds) + "百";
  // The 一 before 十 is dropped only when there are no hundreds: 15 gives "十五 万", but 115 gives
  // "一百一十五 万".
  if (tens > 0) text += (tens == 1 && hundreds == 0 ? "" : GetChineseByNumber(tens)) + "十";
  return text + GetChineseByNumber(whole % 10) + " 万";
}

// Empty outside 1 to 9, which lets GetChinesePrice append the last digit of 20 without a check.
std::string DataController::GetChineseByNumber(int num) {
  constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  return num >= 1 && num <= 9 ? kNumerals[num - 1] : "";
}

void DataController::testChinese() const { LogError("testPrice = " + GetChinesePrice(testPrice)); }

// Field 0 is the role's id and field 2 its number of videos; the name in field 1 is no number, so
// value() would throw on it. With 102 owned and 104 not, the default list gives 104 and 9. When
// all listed roles are owned, either field comes out as -1.
int DataController::VideoRoleField(int field) const {
  for (const std::string& entry : iosLightTamber) {
    const std::vector<std::string> fields = Split(entry, '_');
    if (!ItemManager::Owns(ParseInt(fields[0]).value())) return ParseInt(fields.at(field)).value();
  }
  return -1;
}

void DataController::SaveUpgradeItemId(DealReason reason, int itemId, int toLevel) {
  if (IsIos()) return;
  const std::string key = UpgradeListKey(reason, ItemManager::instance->GetItem(itemId)->tag, toLevel);
  if (!key.empty()) DealUpgradeItemIdData(key, itemId);
}

void DataController::DealUpgradeItemIdData(const std::string& key, int itemId) {
  const std::string id = std::to_string(itemId);
  std::vector<std::string> ids = Split(PlayerUtils::GetString(key), ',');
  // Taking the id out before adding it at the end keeps it in the list once and the latest request
  // last: "3,5,7" with 5 becomes "3,7,5". Empty entries go too, so a list that starts from nothing
  // gets no leading comma.
  std::erase_if(ids, [&](const std::string& entry) { return entry.empty() || entry == id; });
  ids.push_back(id);
  PlayerUtils::Save(key, Join(ids, ","));
}

std::optional<std::vector<int>> DataController::GetUpgradeItemId(const std::string& key, int count,
                                                                 ItemType itemType, DealReason reason,
                                                                 int toLevel) const {
  const std::string stored = PlayerUtils::GetString(key);
  // No stored list gives nullopt, while a list in which no item qualifies gives an empty vector,
  // so a caller can tell the two apart.
  if (stored.empty()) {
    LogError("为空则表示出错，无存储的数据");
    return std::nullopt;
  }
  const std::vector<std::string> entries = Split(stored, ',');
  std::vector<int> ids;
  // From "3,7,5" with a count of 2, and 7 already at its top level, the result is 5, 3: an entry
  // passed over does not use up the count. The stored list is not changed by reading it.
  for (auto entry = entries.rbegin(); entry != entries.rend() && std::ssize(ids) < count; ++entry) {
    const std::optional<int> id = ParseInt(*entry);
    if (id && CanTakeUpgrade(*id, itemType, reason, toLevel)) ids.push_back(*id);
  }
  return ids;
}

}  // namespace tamber
