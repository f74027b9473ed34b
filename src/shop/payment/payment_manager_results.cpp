/*
 * Ends a purchase and keeps the totals of what was paid. The service's answer and a cancellation
 * both lead to Finish, which signals the listeners, has SavePayRecord add the price and grant the
 * goods, then calls the requester back. The totals live in memory and are saved on each change;
 * LoadPayLog reads them back, so it has to run before a payment is recorded. A daily revive count
 * is kept separately in the preferences.
 */
#include <fmt/core.h>

#include "engine/core/fields.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "foundation/file_util.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

using namespace engine;

namespace {

constexpr std::string_view kTotalKey = "___totalPay", kDayTotalKey = "___curDayPayTotal",
                           kDateKey = "___curDateStr";
constexpr std::string_view kMigratedKey = "hasChangeToNewVer", kOldPayFile = "_PAY_FILE";
constexpr std::string_view kReviveKey = "susuivalCount";
constexpr int kPaidRevivesADay = 14;

std::string SuccessKey(int chargeId) { return fmt::format("pay_success_times_{}", chargeId); }

}  // namespace

// Answers are matched by order: the oldest waiting purchase takes the result, and cid1 is only
// logged.
void PaymentManager::OnPayHandleResult(int resultCode, int cid1, int) {
  LogInfo(fmt::format("OnPayHandleResult___{}__{}__{}", resultCode, pending.requestCode, cid1));
  if (atService.empty()) return;
  Purchase purchase = std::move(atService.front());
  atService.pop_front();
  Finish(std::move(purchase), resultCode);
}

void PaymentManager::OnCancel(int code) {
  // Once the service has the charge, only its answer says whether money was taken.
  if (isStartPaying && atService.empty()) Cancel(pending, code);
}

void PaymentManager::Cancel(const Purchase& purchase, int resultCode) {
  LogInfo("cancel payment");
  Finish(purchase, resultCode);
}

// Takes its own copy because Cancel passes `pending`, which a callback can overwrite by starting
// the next purchase.
void PaymentManager::Finish(Purchase purchase, int resultCode) {
  const bool success = resultCode == PaymentResultCode::PAYMENT_SUCCESS;
  const int chargeId = purchase.offer.chargeId;
  OnPayTriggerEvent(false, -1);
  OnPayEvent(false);
  if (success) SetPaySuccessTimes(chargeId);
  bool granted = false;
  // SavePayRecord reads the price, so there must be a charge. Failures other than PAYMENT_CANCEL
  // go in too, but only roll the day over.
  if (purchase.charge && resultCode != PaymentResultCode::PAYMENT_CANCEL) {
    Guarded("pay record", [&] { granted = SavePayRecord(purchase, success); });
  }

  // Cleared before the callbacks, or a purchase requested from one of them would be ignored.
  isStartPaying = false;
  // A subscriber that fails must not cost the player the goods that the requester grants.
  Guarded("pay result", [&] { onPayResult(purchase.requestCode, resultCode, chargeId, granted); });
  purchase.payCallback(success, chargeId, purchase.offer.nums);

  if (resultCode == PaymentResultCode::PAYMENT_OPERATORE_CANCEL && purchase.charge &&
      purchase.charge->money >= 1 && mPayListener && paymentSdk->NeedShowSmallGiftPush()) {
    mPayListener->ShowLittleChargeGift();
  }
}

bool PaymentManager::SavePayRecord(const Purchase& purchase, bool isSuccess) {
  // The day is rolled over before the price is added: with 30 left from yesterday, a payment of 6
  // makes today's total 6, not 36.
  checkCurDay();
  if (!isSuccess) return false;
  for (float* total : {&totalPay, &curDayPayTotal, &curGamePayTotal}) *total += purchase.charge->money;
  StoreTotals();

  const std::optional<ChargeItem>& row = purchase.row;
  if (row && row->Is(ChargeType::ITEM)) {
    ItemManager::instance->AddItem(row->itemId, purchase.offer.nums);
    return true;
  }
  if (row && row->Is(ChargeType::MULTIPLE)) {
    for (const ChargeItemContent& part : row->content) ItemManager::instance->AddItem(part.itemId, part.nums);
    return true;
  }
  return false;
}

int PaymentManager::GetPaySuccessTimes(int chargeId) { return PlayerUtils::GetInt(SuccessKey(chargeId)); }

void PaymentManager::SetPaySuccessTimes(int chargeId) {
  PlayerUtils::Save(SuccessKey(chargeId), GetPaySuccessTimes(chargeId) + 1);
}

void PaymentManager::LoadPayLog() {
  curGamePayTotal = 0;
  totalPay = PlayerUtils::GetFloat(kTotalKey);
  curDayPayTotal = PlayerUtils::GetFloat(kDayTotalKey);
  curDateStr = PlayerUtils::GetString(kDateKey);
  // Migration comes before the day check, so a day total from the old file is also dropped when
  // its date is not today.
  if (PlayerUtils::GetInt(kMigratedKey) != 1) MigrateOldPayFile();
  checkCurDay();
  onResult();
  isInited = true;
}

void PaymentManager::MigrateOldPayFile() {
  const std::string name = MD5Code::Encode(kOldPayFile);
  if (FileUtil::HasCfg(name)) {
    PayInfo old{curDateStr, totalPay};
    const bool damaged = FileUtil::loadConfig(name, old);
    if (!damaged) {
      curDayPayTotal = 0;
      for (const PayItem& item : old.curDayItems) curDayPayTotal += item.priceCount;
      totalPay = old.priceCount;
      curDateStr = old.curDateStr;
      oldPayInfo = std::move(old);
    }
  }
  // Set even when there was no old file, so later loads skip the migration.
  PlayerUtils::Save(kMigratedKey, 1);
}

void PaymentManager::checkCurDay() {
  const std::string today = DateTime::Now().Format("yyyy_M_d");
  if (!curDateStr.empty() && curDateStr != today) curDayPayTotal = 0;
  curDateStr = today;
  StoreTotals();
}

void PaymentManager::StoreTotals() const {
  PlayerUtils::Save(kTotalKey, totalPay);
  PlayerUtils::Save(kDayTotalKey, curDayPayTotal);
  PlayerUtils::Save(kDateKey, curDateStr);
}

void PaymentManager::addSusuivalCount() {
  // The text before encoding is day and count, such as 17_3. The count goes on from memory, which
  // checkIsSusuivalFree fills.
  Prefs().SetText(kReviveKey, MD5Code::Encode(fmt::format("{}_{}", DateTime::Now().Day(), ++susuivalCount)));
}

bool PaymentManager::checkIsSusuivalFree() {
  const int today = DateTime::Now().Day();
  // The default's day of -1 matches no date, so the count is 0 when nothing is stored.
  const auto stored = Split(MD5Code::Decode(Prefs().Text(kReviveKey, MD5Code::Encode("-1_0"))), '_');
  susuivalCount = ParseInt(stored.front()) == today ? ParseInt(stored.back()).value_or(0) : 0;
  LogInfo(fmt::format("{},{}", today, susuivalCount));
  return susuivalCount > kPaidRevivesADay;
}

}  // namespace tamber
