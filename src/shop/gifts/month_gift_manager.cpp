/*
 * Keeps the month card's state in the player's saved data and carries out its purchase and daily
 * claim. The status is not stored but worked out by MonthGiftStatus from the claim count, the
 * price tier and a mark for today, each under a key that begins with the carrier's name. A button
 * press goes through OnBuyMonthGiftButtonClick either to Buy or straight to Conclude, which
 * records the claim and then tells the reward callback and the caller. Initialize sets that
 * callback, without which no claim is recorded.
 */
#include "shop/gifts/month_gift_manager.h"

#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "platform/server_data.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;
using enum MonthGiftTypeEnum;
using enum MonthGiftStatusType;

namespace {

// Stored saves use these spellings.
constexpr std::string_view kTier = "__month_gift_price_type_", kClaims = "monty_gift_get_total_count",
                           kLastClaim = "monty_gift_last_get_day", kServerStatus = "_monty_vip_values__";
/// Beyond it a card ends, unless its carrier renews it by itself.
constexpr int kMostClaims = 30;

// The default carrier is worked out anew at each call, so a device that changes its carrier reads
// another set of keys.
std::string Key(std::string_view name, MonthGiftTypeEnum carrier = MonthGiftManager::MonthGiftType()) {
  return EnumName(carrier) + std::string(name);
}

// The day is part of the key, so nothing has to be reset overnight: the next day's key holds no
// mark yet and the card is claimable again.
std::string TodaysKey() { return Key("monty_gift_set_get_day" + DateTime::Now().Format("yyyy_M_d")); }

// -1 means that no card was started, 0 that one was started with nothing claimed.
int Claims() { return PlayerUtils::GetInt(Key(kClaims), -1); }

bool RenewsItself(MonthGiftTypeEnum carrier) { return carrier == 联通 || carrier == 移动; }

}  // namespace

void MonthGiftManager::Initialize(Result reward, Callback<const MonthGiftCallbackParam&> upsell) {
  OnMonthGiftRewardCallback = std::move(reward);
  OnMonthGiftUIShowCallback = std::move(upsell);
}

// A carrier's card counts unless the game runs as the store version of one of the other two
// carriers. The tests run in order, so the first carrier that fits wins.
MonthGiftTypeEnum MonthGiftManager::MonthGiftType() {
  const Ref<PaymentSDK> device = PaymentSDK::instance;
  if (!device || TovarinSDK::IsCMMM()) return 无;
  const bool mobileStore = TovarinSDK::IsCM(), unicomStore = TovarinSDK::IsCU(),
             telecomStore = TovarinSDK::IsCX();
  if (device->isCTCard() && !mobileStore && !unicomStore) return 电信;
  if (device->isCUCard() && !mobileStore && !telecomStore) return 联通;
  if (device->IsCMUser() && !telecomStore && !unicomStore) return 移动;
  return 无;
}

// Asking can also write: when the saved data shows no running card but the device reports a
// subscription, the claim count starts again at 0. This must not call MonthGiftPriceUse, which
// itself asks for the status and would never return.
MonthGiftStatusType MonthGiftManager::MonthGiftStatus() {
  const int claims = Claims();
  const bool hasTier = AlreadyBuyMontyGiftPriceType() >= 0;
  // A delivered card has a tier before its first claim.
  const bool started = claims > 0 || (claims == 0 && hasTier);
  // With 30 claims stored a card still runs; with 31 it has ended, unless the carrier renews it.
  if (!started || (claims > kMostClaims && !RenewsItself(MonthGiftType()))) {
    if (!PaymentSDK::instance || !PaymentSDK::instance->MonthlyStatus()) return 未订购;
    SetMonthGiftHasGetTimes(MonthGiftType(), 0);
  }
  // A count without a tier is no card, even if the device reports a subscription.
  if (!hasTier) {
    Log::d("本地判断为已订购，经过服务器验证改成未订购");
    return 未订购;
  }
  return PlayerUtils::GetInt(TodaysKey()) == 1 ? 已领取 : 可领取;
}

// The telecom card needs no switch from the server. The other two need it until they are bought,
// so a held card stays visible after the switch is turned off.
bool MonthGiftManager::GetHasMonthGift() {
  const MonthGiftTypeEnum carrier = MonthGiftType();
  if (carrier == 无 || GetMonthGiftChargeId(carrier) <= 0) return false;
  return carrier == 电信 || ServerData::GetBoolParam("IsShowCMMonthlyGift", false) || GetIsMonthGiftHasBuy();
}

int MonthGiftManager::MonthGiftPriceUse() {
  if (GetIsMonthGiftHasBuy()) return AlreadyBuyMontyGiftPriceType();
  return std::max(ServerData::GetIntParam("MonthGiftPriceUse", -1), 0);
}

int MonthGiftManager::AlreadyBuyMontyGiftPriceType() { return PlayerUtils::GetInt(Key(kTier), -1); }

void MonthGiftManager::SetAlreadyBuyMontyGiftPriceType(int tier) {
  PlayerUtils::Save(Key(kTier), tier);
  // Clears the count too, so that claims of the ended card are not reported any longer.
  if (tier < 0) SetMonthGiftHasGetTimes(MonthGiftType(), -1);
}

int MonthGiftManager::VIPStatusFromServer() { return PlayerUtils::GetInt(Key(kServerStatus), -1); }

void MonthGiftManager::SetVIPStatusFromServer(int status) { PlayerUtils::Save(Key(kServerStatus), status); }

int MonthGiftManager::GetMonthGiftGetTimes() { return Claims() < 0 && GetIsMonthGiftHasBuy() ? 0 : Claims(); }

void MonthGiftManager::SetMonthGiftHasGetTimes(MonthGiftTypeEnum type, int times) {
  PlayerUtils::Save(Key(kClaims, type), times);
}

DateTime MonthGiftManager::LastMonthGiftGetTime() {
  // With no readable day stored, two days ago is returned, so the last claim never appears to be
  // today's.
  return DateTime::Parse(PlayerUtils::GetString(Key(kLastClaim)))
      .value_or(DateTime::Now() - TimeSpan::FromDays(2));
}

// Everything is saved under the given carrier, which need not be the device's own. A count of 0
// together with a tier is what MonthGiftStatus takes as started, so the first reward is still to
// be claimed, unlike after Buy.
void MonthGiftManager::Deliver(MonthGiftTypeEnum type, int chargeId, int tier) {
  SetMonthGiftChargeId(type, chargeId);
  SetMonthGiftHasGetTimes(type, 0);
  PlayerUtils::Save(Key(kTier, type), tier);
  RefreshTexts();
}

int MonthGiftManager::GetMonthGiftChargeId(MonthGiftTypeEnum type, int index) {
  const std::vector<int>& ids = chargeIdMaps[type];
  if (ids.empty()) return -1;
  // The tier is an index into the carrier's charges and is held within the list: with two charges,
  // tier 5 gives the second.
  return ids[std::clamp(index < 0 ? MonthGiftPriceUse() : index, 0, int(ids.size()) - 1)];
}

bool MonthGiftManager::IsMonthGiftCharge(int chargeId) {
  return std::ranges::any_of(chargeIdMaps,
                             [&](const auto& card) { return std::ranges::count(card.second, chargeId); });
}

void MonthGiftManager::OnBuyMonthGiftButtonClick(Result callback) {
  const MonthGiftStatusType status = MonthGiftStatus();
  if (status == 未订购) return Buy(std::move(callback));
  if (status == 已领取) GameHelper::Tip("今天已经领取过了");
  Conclude(status == 可领取, false, callback);
}

void MonthGiftManager::Buy(Result callback) {
  if (!PaymentSDK::isHaveInternet()) {
    GameHelper::Tip("网络未连接，无法进行购买");
    return Conclude(false, true, callback);
  }
  // Fixed before the payment, so that the tier saved afterwards is the one that was charged, even
  // if the server's value changes meanwhile.
  const int tier = MonthGiftPriceUse();
  const auto onPaid = [tier, callback](bool paid, int, int) {
    if (paid) {
      SetAlreadyBuyMontyGiftPriceType(tier);
      // The claims of a card that has run out must not end the new one.
      SetMonthGiftHasGetTimes(MonthGiftType(), 0);
      SetVIPStatusFromServer(1);
    }
    // A paid purchase claims its first day at once: the count just set to 0 becomes 1 and the
    // status is claimed today.
    Conclude(paid, true, callback);
  };
  PaymentManager::instance->StartPayment(GetMonthGiftChargeId(MonthGiftType(), tier), PayCodes::kUsual,
                                         onPaid);
}

void MonthGiftManager::Conclude(bool success, bool isBuy, const Result& callback) {
  // The claim is recorded before the callbacks run, so they already see the new status. With no
  // one to grant the reward, the day is not used up.
  if (success && OnMonthGiftRewardCallback) {
    SetMontyGiftGet();
    RefreshTexts();
  }
  OnMonthGiftRewardCallback(success, isBuy);
  callback(success, isBuy);
}

void MonthGiftManager::SetMontyGiftGet() {
  // A count of -1 is raised to 0 first, so that the first claim is stored as 1.
  SetMonthGiftHasGetTimes(MonthGiftType(), std::max(Claims(), 0) + 1);
  PlayerUtils::Save(Key(kLastClaim), DateTime::Now().ShortDate());
  PlayerUtils::Save(TodaysKey(), 1);
}

void MonthGiftManager::CallBuyOriChargeConfirm(int reqCode, MonthGiftTypeEnum type,
                                               const chargeConfig& requested, const chargeConfig& card,
                                               CallBack_Void_B callback) {
  // With no dialog registered to ask the player, the original purchase simply goes on.
  if (!mCallOriChargeCallback) return callback(true);
  mCallOriChargeCallback({reqCode, requested, card, type, callback});
}

void MonthGiftManager::AddMonthGiftUIText(Ref<Label> text) {
  if (text && std::count(monthGiftBtnTexts.begin(), monthGiftBtnTexts.end(), text) == 0) {
    monthGiftBtnTexts.push_back(text);
  }
  RefreshTexts();
}

void MonthGiftManager::AddMonthGiftUIButton(Ref<SceneObject> button) {
  RemoveMonthGiftUIButton(button);
  monthGiftBtns.push_back(button);
  // Runs after the new button was added, so that a null one is dropped again before the loop calls
  // SetActive on it.
  RemoveMonthGiftUIButton(nullptr);
  for (const Ref<SceneObject>& each : monthGiftBtns) each->SetActive(GetHasMonthGift());
}

void MonthGiftManager::RefreshTexts() {
  // The order follows MonthGiftStatusType, whose value is the index: claimable is 1 and picks the
  // second text. A new status needs a text at its place here.
  constexpr const char* kTexts[] = {"立即订购", "可领取", "已领取"};
  RemoveMonthGiftUIText(nullptr);
  for (const Ref<Label>& label : monthGiftBtnTexts) label->text = kTexts[int(MonthGiftStatus())];
}

}  // namespace tamber
