/*
 * Carries a money purchase from the request to the payment service, one at a time. RequestGoods
 * finds the charge for the goods and may ask about buying currency; Begin then marks the purchase
 * as pending. A month card, a confirmation for special users or the start listener can step in
 * before HandToService notes the purchase and starts the service. Every step hands a copy of the
 * Purchase to its callback, because the pending fields may belong to another purchase by the time
 * an answer comes. The entry points test isStartPaying first.
 */
#include "shop/payment/payment_manager.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/game_data_manager.h"
#include "online/logs/step_logs.h"
#include "platform/sdk_manager.h"
#include "platform/server_data.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/gifts/month_gift_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/purchase/payment_port.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PaymentManager)

namespace {

constexpr std::string_view kTestChannel = "9999999";
/// Steps of the start-up report.
constexpr int kStepCreated = 4, kStepServiceReady = 5;

// Keeps these messages out of the log of ordinary players.
void PrintOnTest(const std::string& message) {
  if (Env().IsEditor() || TovarinSDK::getChannelID() == kTestChannel) LogError(message);
}

/// Empty when nothing speaks against offering the card.
std::string ObjectionToMonthGift(const PaymentManager& manager, float money) {
  // The first objection found is returned, so the order of the tests decides which cause is
  // reported.
  if (!MonthGiftManager::OnMonthGiftUIShowCallback)
    return "没有调用包月初始化逻辑 MonthGiftManager.Initialize";
  const MonthGiftTypeEnum carrier = MonthGiftManager::MonthGiftType();
  const int cardCharge = MonthGiftManager::GetMonthGiftChargeId(carrier);
  // Narrows down why no card is on offer: the build has no carrier, the carrier has no charge id,
  // or else the server has not enabled it.
  if (!MonthGiftManager::GetHasMonthGift()) {
    if (carrier == MonthGiftTypeEnum::无) return "当前包没有包月礼包";
    return cardCharge <= 0 ? "没有设置包月礼包计费点ID:MonthGiftManager.SetMonthGiftChargeId"
                           : "服务器没有控制开启";
  }
  if (MonthGiftManager::GetIsMonthGiftHasBuy()) return "包月礼包已经超过购买了";
  if (!manager.getChargeItem(cardCharge)) return fmt::format("配置表没有配置包月计费点Id:{}", cardCharge);

  // Replaces the full-width comma first, so "5，10" is read like "5,10".
  const auto bounds = Split(Replace(ServerData::GetStringParam("monthGiftPriceRange", ""), "，", ","), ',');
  const float lower = ParseFloat(bounds[0]).value_or(0);
  // With one number both bounds are equal, so "6" admits a price of 6 alone. Both ends of a range
  // count as inside.
  const float upper = bounds.size() > 1 ? ParseFloat(bounds[1]).value_or(0) : lower;
  if (money >= lower && money <= upper) return {};
  return "价格不在" + FloatText(lower) + " - " + FloatText(upper) + " 之间，不需要展示包月礼包";
}

}  // namespace

/// Tells the panels' purchase flow whether an answer will follow, which the public requests do not.
class PaymentManager::Port : public PaymentPort {
 public:
  bool StartBuyItem(int reqCode, int itemId, int count, CallBack_Void_BII callback) override {
    return Request(reqCode, itemId, count, ChargeType::ITEM, std::move(callback));
  }
  bool StartUpgrade(int reqCode, int toLevel, int itemId, CallBack_Void_BII callback) override {
    return Request(reqCode, itemId, toLevel, ChargeType::UPGRADE, std::move(callback));
  }
  bool StartOneUpgrade(int reqCode, int itemId, CallBack_Void_BII callback) override {
    return Request(reqCode, itemId, 1, ChargeType::ONEKEY_UPGRADE, std::move(callback));
  }
  bool isHaveInternet() override { return PaymentSDK::isHaveInternet(); }

 private:
  static bool Request(int reqCode, int itemId, int nums, ChargeType type, CallBack_Void_BII callback) {
    // An open currency question counts as true as well, since the callback will still be answered.
    // StartPay returns false in that case, which is why the panels go through this port.
    return instance &&
           instance->RequestGoods(reqCode, itemId, nums, type, std::move(callback)) != Outcome::Refused;
  }
};

void PaymentManager::Describe(Fields<PaymentManager>& fields) {
  fields.Add("chargesFileName", &PaymentManager::chargesFileName);
  fields.Add("chargesForItemFileName", &PaymentManager::chargesForItemFileName);
}

void PaymentManager::WhenCreated() {
  // The channel manager publishes the build's channel symbol, which chooses the charge tables below.
  SDKManager::Empty();
  DevieceLogManager::instance().sendStepLog(kStepCreated);
  instance = this;
  PaymentPort::current = std::make_shared<Port>();
  // The subscription holds this object's address, so WhenDestroyed has to remove the same pair of
  // object and method.
  JavaInterface::onPayResultHandle += {this, &PaymentManager::OnPayHandleResult};
  paymentSdk = Object().Find<PaymentSDK>();
  // A missing service is logged and the start goes on, so the steps below still run.
  if (paymentSdk) {
    paymentSdk->initPaymentSDK({});
  } else {
    LogError("paymentSDK Empty");
  }
  DevieceLogManager::instance().sendStepLog(kStepServiceReady);
  Initialize();
  LoadPayLog();
}

void PaymentManager::WhenDestroyed() {
  // Without this a late payment result would be delivered to a destroyed manager.
  JavaInterface::onPayResultHandle -= {this, &PaymentManager::OnPayHandleResult};
}

void PaymentManager::StartBuyItem(int request, int itemId, int nums, CallBack_Void_BII callback) {
  StartPay(request, itemId, nums, ChargeType::ITEM, std::move(callback));
}

bool PaymentManager::StartBuyItem(int requestCode, int itemId, int nums) {
  StartPay(requestCode, itemId, nums, ChargeType::ITEM);
  return true;
}

bool PaymentManager::StartUpgrade(int requestCode, int toLv, int id, CallBack_Void_BII callback) {
  // The level comes before the id in this signature, but StartPay wants the item first and takes
  // the level as its number.
  return StartPay(requestCode, id, toLv, ChargeType::UPGRADE, std::move(callback));
}

bool PaymentManager::StartOneUpgrade(int requestCode, int itemId, CallBack_Void_BII callback) {
  return StartPay(requestCode, itemId, 1, ChargeType::ONEKEY_UPGRADE, std::move(callback));
}

bool PaymentManager::StartPay(int requestCode, int itemId, int nums, ChargeType type,
                              CallBack_Void_BII callback) {
  // True means that the purchase has begun. While a currency question is open the result is false,
  // although the callback may still be called later.
  return RequestGoods(requestCode, itemId, nums, type, std::move(callback)) == Outcome::Started;
}

bool PaymentManager::StartPayByTag(int requestCode, std::string_view tag, int, CallBack_Void_BII callback) {
  const ChargeItem* row = FindChargeItemByTag(tag);
  // On these refusals the callback is not called, so the caller has to look at the return value.
  if (isStartPaying || !row || row->content.empty()) return false;
  // A row can hold several offers; a request by tag charges the first.
  Begin(PurchaseOf(requestCode, std::move(callback), row->content.front(), row));
  return true;
}

void PaymentManager::StartPayment(int chargeId, int requestCode, CallBack_Void_BII callback) {
  // Built from the charge id alone, so this purchase has no row of the goods table. While another
  // purchase is running the request is dropped without calling back.
  if (!isStartPaying) Begin(PurchaseOf(requestCode, std::move(callback), {.chargeId = chargeId}));
}

void PaymentManager::OnConfirm() {
  if (!isStartPaying)
    Begin(PurchaseOf(mLastRecord.requestCode, {}, {.chargeId = mLastRecord.chargeId}), true);
}

void PaymentManager::StartLargePayment(int chargeId, CallBack_Void_BII onPaid, const std::string& channel) {
  if (isStartPaying) return;
  // Large payments go straight to the service, without the month card, the confirmation or the
  // start listener. The request code is the one left in the pending fields by an earlier purchase.
  HandLargeToService(PurchaseOf(pending.requestCode, std::move(onPaid), {.chargeId = chargeId}), channel);
}

void PaymentManager::StartLargePayment(std::string_view tag, CallBack_Void_BII onPaid,
                                       const std::string& channel) {
  const ChargeItem* row = FindChargeItemByTag(tag);
  if (isStartPaying || !row) return;
  if (row->content.empty()) return LogError("计费表里面没有配置大额计费点信息！");
  HandLargeToService(PurchaseOf(pending.requestCode, std::move(onPaid), row->content.front(), row), channel);
}

bool PaymentManager::HasLargeCharge(std::string_view tag) const {
  // An empty tag asks just whether the service offers large charges; any other tag must also have
  // a MULTIPLE charge in the tables.
  return (tag.empty() || FindChargeConfig(ChargeType::MULTIPLE, 0, 0, tag)) && PaymentSDK::HasLargeCharge();
}

PaymentManager::Purchase PaymentManager::PurchaseOf(int requestCode, CallBack_Void_BII callback,
                                                    ChargeItemContent offer, const ChargeItem* row) const {
  // Row and charge are copied in, so a later answer does not depend on pointers into the tables.
  // An id without a charge leaves the charge empty, and Begin reports that as a failed payment.
  Purchase purchase{requestCode, std::move(callback), {}, offer};
  if (row) purchase.row = *row;
  if (const chargeConfig* charge = getChargeItem(offer.chargeId)) purchase.charge = *charge;
  return purchase;
}

PaymentManager::Outcome PaymentManager::RequestGoods(int requestCode, int itemId, int nums, ChargeType type,
                                                     CallBack_Void_BII callback) {
  if (isStartPaying) return Outcome::Refused;
  // Cleared because findNearestChargeItem leaves the chosen offer in curInfo as a side effect. A
  // leftover from the purchase before would otherwise pass the test below.
  curItem.reset();
  curInfo.reset();
  const ChargeItem* row = findNearestChargeItem(itemId, nums, type);
  if (!row) return Outcome::Refused;
  curItem = *row;
  if (!curInfo) {
    LogInfo("StartPay : " + EnumName(type));
    return Outcome::Refused;
  }

  const Purchase purchase = PurchaseOf(requestCode, std::move(callback), *curInfo, row);
  LogInfo(fmt::format("StartPay : {}__{}_花费_{}_ 万_", EnumName(ItemID::Id(itemId)), nums,
                      FloatText(purchase.charge ? purchase.charge->money : -1)));
  // A purchase without a charge has no price to ask about. It goes on to Begin, which fails it so
  // that the caller gets an answer.
  if (purchase.charge && NeedsCurrencyConfirmation(requestCode, itemId, type)) {
    ConfirmCurrency(purchase, itemId, nums);
    return Outcome::Confirming;
  }
  Begin(purchase);
  return Outcome::Started;
}

bool PaymentManager::NeedsCurrencyConfirmation(int requestCode, int itemId, ChargeType type) const {
  // Other goods and upgrades are not questioned here, whatever the setting says.
  if (type != ChargeType::ITEM || (itemId != ItemID::Diamond && itemId != ItemID::Coin)) return false;
  const int setting = GameDataManager::getVali(G_DataType::Need_Confirm_Currency);
  if (setting == 0) LogInfo("服务器控制不显示二次确认框");
  if (requestCode == PayCodes::kUnconfirmed) LogInfo("请求吗为-999不显示二次确认框");
  if (!mCostCurrencyCallback) LogInfo("没有注册二次确认框回调");
  // The setting must be exactly 1. Special users are left out, since AskStartListener has a
  // confirmation of its own for them.
  return setting == 1 && requestCode != PayCodes::kUnconfirmed && mCostCurrencyCallback &&
         !paymentSdk->IsSpecialUser();
}

void PaymentManager::ConfirmCurrency(const Purchase& purchase, int itemId, int nums) {
  // LayOut in the listener breaks this text behind 费 and looks for a space followed by 万, so a new
  // wording must keep both. With 60 diamonds for 6 it reads "钻石不足，是否花费6 万购买60钻石".
  const std::string message =
      fmt::format("{0}不足，是否花费{1} 万购买{2}{0}", ItemManager::instance->GetItem(itemId)->name,
                  FloatText(purchase.charge->money), purchase.charge->count);
  const auto onAnswer = [this, purchase](bool confirmed) {
    LogInfo("OnCost:" + BoolText(confirmed));
    // Another purchase began while the question was open. It must go on, and this one's caller must not wait.
    if (isStartPaying) return purchase.payCallback(false, purchase.offer.chargeId, purchase.offer.nums);
    // The special code lets the caller's side tell a declined question from a payment that failed.
    if (!confirmed) return Cancel(purchase, PaymentResultCode::PAYMENT_CANCEL);
    Begin(purchase);
  };
  mCostCurrencyCallback->OnCost(purchase.requestCode, itemId, nums, message, WhileAlive(onAnswer));
}

void PaymentManager::Begin(const Purchase& purchase, bool force) {
  const int chargeId = purchase.offer.chargeId;
  LogInfo(fmt::format("StartPayment__{} , {}", BoolText(force), chargeId));
  if (!force) OnPayEvent(true);
  // Marked before anything can end the purchase, so the pending fields already describe this one
  // when Finish runs.
  MarkPending(purchase);
  // Must stay ahead of the steps below, which use the charge without testing it.
  if (!purchase.charge) return Finish(purchase, PaymentResultCode::PAYMENT_FAILED);

  // Buying the card is itself a charge that passes through here; without the first test it would
  // offer the card again.
  if (!MonthGiftManager::IsMonthGiftCharge(chargeId) && IsNeedShowMonthGiftUI(purchase.charge->money)) {
    return ShowMonthGiftUI(purchase);
  }
  // False means that nobody took the purchase over and no answer will come, so it goes to the
  // service at once.
  if (!AskStartListener(purchase)) HandToService(purchase);
}

void PaymentManager::MarkPending(const Purchase& purchase) {
  isStartPaying = true;
  pending = purchase;
  // The pending fields are filled as a group, so the current row and offer fit the purchase they
  // belong to.
  curItem = purchase.row;
  curInfo = purchase.offer;
}

bool PaymentManager::AskStartListener(const Purchase& purchase) {
  // When this confirmation applies the start listener is not asked, even if the confirmation could
  // not be shown.
  if (IsNeedShowChargeGiftUI(purchase.charge->isGift > 0)) return ShowChargeGiftUI(purchase);
  const auto onAnswer = [this, purchase](bool isContinue, bool isGet) {
    // Goods that count as paid already end in success without reaching the service, whatever
    // isContinue says.
    if (isGet) return Finish(purchase, PaymentResultCode::PAYMENT_SUCCESS);
    if (!isContinue) return Cancel(purchase, PaymentResultCode::PAYMENT_NORESULT);
    HandToService(purchase);
  };
  return mPayListener && mPayListener->OnStart(purchase.offer.chargeId, WhileAlive(onAnswer));
}

bool PaymentManager::IsNeedShowMonthGiftUI(float money) const {
  const std::string objection = ObjectionToMonthGift(*this, money);
  // Both outcomes are logged for testers, as a card that stays away is hard to explain otherwise.
  PrintOnTest(objection.empty() ? "可以开启包月礼包逻辑" : objection);
  return objection.empty();
}

void PaymentManager::ShowMonthGiftUI(const Purchase& purchase) {
  const auto onCard = [this, purchase](bool result, bool isBuy) {
    // Buying the card was a purchase of its own and may have replaced the pending fields, so the
    // original one is put back before it ends or goes on.
    MarkPending(purchase);
    // With the card bought, the original goods count as paid and no second charge is made.
    if (result && isBuy) return Finish(purchase, PaymentResultCode::PAYMENT_SUCCESS);
    ContinueWithoutMonthGift(purchase);
  };
  const auto onChoice = [this, purchase, onCard](bool buysCard) {
    if (!buysCard) return ContinueWithoutMonthGift(purchase);
    // The entry points refuse while a purchase is running, so the original one has to step aside
    // for the card's.
    isStartPaying = false;
    MonthGiftManager::OnBuyMonthGiftButtonClick(WhileAlive(onCard));
  };
  const chargeConfig& charge = *purchase.charge;
  MonthGiftManager::CallGameMonthUI({purchase.requestCode, charge.chargeId, charge.isGift > 0, charge.desc,
                                     MonthGiftManager::MonthGiftPriceUse(), MonthGiftManager::MonthGiftType(),
                                     WhileAlive(onChoice),
                                     WhileAlive([this, purchase] { HandToService(purchase); })});
}

void PaymentManager::ContinueWithoutMonthGift(const Purchase& purchase) {
  if (paymentSdk->IsSpecialUser()) {
    // For special users a gift charge ends here as failed; other charges get the special
    // confirmation, or the service if it cannot be shown.
    if (purchase.charge->isGift > 0) return Finish(purchase, PaymentResultCode::PAYMENT_FAILED);
    if (!ShowChargeGiftUI(purchase)) HandToService(purchase);
    return;
  }
  const MonthGiftTypeEnum carrier = MonthGiftManager::MonthGiftType();
  const int cardCharge = MonthGiftManager::GetMonthGiftChargeId(carrier);
  const chargeConfig* card = getChargeItem(cardCharge);
  // Other players are asked about the original charge once more. If the card is not in the tables,
  // a record with just its id stands in for it.
  MonthGiftManager::CallBuyOriChargeConfirm(purchase.requestCode, carrier, *purchase.charge,
                                            card ? *card : chargeConfig{cardCharge},
                                            WhileAlive([this, purchase](bool pays) {
                                              if (!pays)
                                                return Finish(purchase, PaymentResultCode::PAYMENT_FAILED);
                                              HandToService(purchase);
                                            }));
}

bool PaymentManager::IsNeedShowChargeGiftUI(bool isGiftCharge) const {
  // Gift charges are left out, and so are channels on which TovarinSDK forces its validation.
  return !isGiftCharge && paymentSdk->IsSpecialUser() && !TovarinSDK::IsForceValidateUIChannel();
}

bool PaymentManager::ShowChargeGiftUI(const Purchase& purchase) {
  const chargeConfig& charge = *purchase.charge;
  const std::string message =
      fmt::format("点击即为二次确认,花费{0} 万购买{1}", FloatText(charge.money), charge.desc);
  const auto onAnswer = [this, purchase](bool confirmed) {
    if (!confirmed) return Cancel(purchase, PaymentResultCode::PAYMENT_NORESULT);
    HandToService(purchase);
  };
  // False if there is no listener or it does not take the question. Nothing has been started then,
  // and the caller has to hand the purchase on.
  return mPayListener &&
         mPayListener->OnShowGift(charge.chargeId, charge.desc, message, WhileAlive(onAnswer));
}

void PaymentManager::HandToService(const Purchase& purchase) {
  // Noted before the service is called, so that the purchase is on the list even if an answer
  // arrives during the call.
  atService.push_back(purchase);
  paymentSdk->startPayment(purchase.offer.chargeId);
}

void PaymentManager::HandLargeToService(const Purchase& purchase, const std::string& channel) {
  // Large payments skip Begin, so the missing charge has to be caught here as well.
  if (!purchase.charge) return Finish(purchase, PaymentResultCode::PAYMENT_FAILED);
  atService.push_back(purchase);
  paymentSdk->StartLargePayment(purchase.offer.chargeId, channel);
}

bool PaymentManager::ShowPriceInfoInPayConfirm() {
  constexpr std::string_view kChannels[] = {"0002351", "3000000", "0000700", "1000000", "0002150",
                                            "4000000", "2000000", "0002160", "0001582", "0001214"};
  // The channels are compared as text, so leading zeros count: "0000700" is listed but "700" is
  // not.
  return std::ranges::count(kChannels, GameDataManager::getValstr(G_DataType::Channel_ID)) > 0;
}

}  // namespace tamber
