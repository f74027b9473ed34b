/*
 * Ties the carrier's month card to the game's gifts, charges and dialogs. Initialize finds the
 * charges that sell the card, gives their ids to MonthGiftManager and registers callbacks there
 * for the reward, for offering the card and for asking about the original purchase. The card's
 * item, name and price are looked up at each use, from the carrier and tier that MonthGiftManager
 * reports at that moment. Both purchase callbacks answer through the player's callback, at once or
 * from a dialog, and OfferCard can instead hand the purchase on undisturbed.
 */
#include "shop/gifts/month_gift_mgr.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/month_gift_panels.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/payment/payment_manager.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/purchase/game_helper_interface.h"

namespace tamber {

using namespace engine;
using enum MonthGiftTypeEnum;

ENGINE_COMPONENT(MonthGiftMgr)

namespace {

/// A tier beyond the last is charged as the last, so it is described as that too.
template <class Value>
Value OfTierInUse(const std::vector<Value>& tiers) {
  // With three entries and tier 5, min(5, 2) picks entry 2. An empty list has to be caught first,
  // because its last index would be -1.
  return tiers.empty() ? Value{} : tiers[std::min(MonthGiftMgr::MonthGiftPriceUse(), int(tiers.size()) - 1)];
}

const chargeConfig* ChargeOfCard(int itemId) {
  // The gift serves only as a test here: an item that no gift is sold under gives null before the
  // payment side is asked. Callers must check for null.
  if (!GiftManager::instance->GetGiftAttrBuyItemID(itemId)) return nullptr;
  return PaymentManager::instance->getChargeConfig(ChargeType::ITEM, itemId, 1);
}

/// None unless the charge is for one of that panel's roles.
Ref<GiftSpecialRoleUI> SpecialRolePanel(int chargeId) {
  return chargeId == 45 || chargeId == 46 ? GiftSpecialRoleUI::instance : nullptr;
}

}  // namespace

void MonthGiftDescribe::Describe(Fields<MonthGiftDescribe>& fields) {
  fields.Add("m_ItemId", &MonthGiftDescribe::m_ItemId);
  fields.Add("m_MonthGiftInfoButton", &MonthGiftDescribe::m_MonthGiftInfoButton);
  fields.Add("m_MonthGiftPrice", &MonthGiftDescribe::m_MonthGiftPrice);
  fields.Add("m_MonthGiftName", &MonthGiftDescribe::m_MonthGiftName);
}

int MonthGiftDescribe::ItemId() const { return OfTierInUse(m_ItemId); }

std::string MonthGiftDescribe::InfoButton() const { return OfTierInUse(m_MonthGiftInfoButton); }

std::string MonthGiftDescribe::Price() const { return OfTierInUse(m_MonthGiftPrice); }

std::string MonthGiftDescribe::Name() const { return OfTierInUse(m_MonthGiftName); }

std::string MonthGiftDescribe::Fill(std::string_view format) const {
  // The price is looked for in text that already holds the name, so a name must not contain "{1}"
  // itself.
  return Replace(Replace(format, "{0}", Name()), "{1}", Price());
}

void MonthGiftMgr::Describe(Fields<MonthGiftMgr>& fields) {
  fields.Add("m_CMDesc", &MonthGiftMgr::m_CMDesc);
  fields.Add("m_CUDesc", &MonthGiftMgr::m_CUDesc);
}

int MonthGiftMgr::MonthGiftPriceUse() {
  // For a carrier other than China Unicom the tier is 0, so the card's lists are read at their
  // first entry.
  return MonthGiftManager::MonthGiftType() == 联通 ? MonthGiftManager::MonthGiftPriceUse() : 0;
}

bool MonthGiftMgr::IsNeedShowMonthGiftUI(int chargeId) {
  const chargeConfig* charge = PaymentManager::instance->getChargeItem(chargeId);
  // An unknown charge counts as "no need", which makes OfferCard pass the purchase on without a
  // dialog.
  return charge && PaymentManager::instance->IsNeedShowMonthGiftUI(charge->money);
}

const MonthGiftDescribe& MonthGiftMgr::cur_GiftDesc() const {
  // Static because a reference is returned. Its lists are empty, so for other carriers the item is
  // 0 and the texts are empty.
  static const MonthGiftDescribe kNone;
  const MonthGiftTypeEnum carrier = MonthGiftManager::MonthGiftType();
  return carrier == 联通 ? m_CUDesc : carrier == 移动 ? m_CMDesc : kNone;
}

void MonthGiftMgr::OnClickInfoButton() {
  if (MonthGiftManager::MonthGiftType() == 联通) GiftCUPayMonthlyInfoUI::Show();
  if (MonthGiftManager::MonthGiftType() == 移动) GiftCMPayMonthlyInfoUI::Show();
}

void MonthGiftMgr::Initialize() {
  const MonthGiftTypeEnum carrier = MonthGiftManager::MonthGiftType();
  if (carrier == 联通) {
    std::vector<int> tiers;
    for (const int itemId : m_CUDesc.m_ItemId) {
      // Items without a charge are left out, so a position in this list need not equal the tier's
      // number.
      if (const chargeConfig* charge = ChargeOfCard(itemId)) tiers.push_back(charge->chargeId);
    }
    MonthGiftManager::SetMonthGiftChargeId(carrier, tiers);
  }
  if (carrier == 联通 || carrier == 移动) {
    // Besides the list of all tiers, the single charge of the tier in use is set, here for both
    // carriers.
    const chargeConfig* charge = ChargeOfCard(cur_GiftDesc().ItemId());
    if (charge) {
      MonthGiftManager::SetMonthGiftChargeId(carrier, charge->chargeId);
    } else {
      LogError("wrong");
    }
  }
  // Registered even when no charge was found above, since that case is only logged.
  MonthGiftManager::Initialize({this, &MonthGiftMgr::OnReward}, {this, &MonthGiftMgr::OfferCard});
  MonthGiftManager::mCallOriChargeCallback = {this, &MonthGiftMgr::ConfirmRequestedCharge};
}

void MonthGiftMgr::GetReward(const GiftAttr& card, bool isFirstBuy) {
  // Testing the contents first avoids an empty tip. The same isFirstBuy must go to both calls, so
  // that the contents tested are the ones granted.
  if (!card.Contents(isFirstBuy).empty()) GameHelper::Tip(card.GrantContents(isFirstBuy));
}

void MonthGiftMgr::OnReward(bool success, bool isBuy) {
  if (!success) {
    // Only a failed purchase is reported to the player; a failed claim ends silently.
    if (isBuy) GameHelper::Tip("礼包获取失败！");
    return;
  }
  // Looked up each time, because a delivered card can change the tier.
  const GiftAttr* card = GiftManager::instance->GetGiftAttrBuyItemID(cur_GiftDesc().ItemId());
  if (!card) return LogError("wrong !!!");
  GetReward(*card, isBuy);
}

void MonthGiftMgr::OfferCard(const MonthGiftCallbackParam& param) {
  if (param.reqCode == PayCodes::PAY_SHOP) return param.OnPlayerCallback(false);
  // The gift panels have already spoken of the card, so their buy button buys it.
  const Ref<GiftSpecialRoleUI> panel = SpecialRolePanel(param.chargeId);
  // The exchange clears the flag as it reads it, so one press of the panel's buy button answers
  // for one purchase only. It stands before isGiftCharge because a true value there would skip it
  // and leave the flag set for a later purchase.
  if ((panel && std::exchange(panel->Is_BuySpecialRoleWithGift, false)) || param.isGiftCharge) {
    return param.OnPlayerCallback(true);
  }
  GameHelperManager::Services().IsShowIOSPaymentLoading(false);
  if (!IsNeedShowMonthGiftUI(param.chargeId)) return param.doNotShowMonthUICallback();
  const MonthGiftDescribe& card = cur_GiftDesc();
  // The title is joined between two texts that are filled separately, so braces in it are never
  // taken for placeholders. With price 15 the second text reads "费用15 万每月".
  const std::string text = card.Fill("购买{0}即可获赠") + param.title +
                           card.Fill("，\n费用{1} 万每月，每天可领取大量道具奖励，点击确认立即购买");
  DialogUI_MonthGift::Show("订购" + card.Name(), card.m_ItemId.empty() ? "" : text, param.OnPlayerCallback);
}

void MonthGiftMgr::ConfirmRequestedCharge(const MonthGiftCallOriChargeParam& param) {
  // The counterpart of OfferCard: the shop gets "no" for the card there and "yes" for the original
  // purchase here, both without a dialog.
  if (param.reqCode == PayCodes::PAY_SHOP) return param.OnPlayerCallback(true);
  if (const Ref<GiftSpecialRoleUI> panel = SpecialRolePanel(param.oriCInfo.chargeId)) {
    // Left set, the flag would make the next OfferCard for these roles accept the card unasked.
    panel->Is_BuySpecialRoleWithGift = false;
    return param.OnPlayerCallback(true);
  }
  GameHelperManager::Services().IsShowIOSPaymentLoading(false);
  DialogUI::ShowDialog(
      fmt::format("购买{0}失败，\n是否花费{1} 万购买{2}，\n获得更好的游戏体验？", cur_GiftDesc().Name(),
                  FloatText(param.oriCInfo.money), param.oriCInfo.Goods()),
      param.OnPlayerCallback, false, DialogAttr::kNoPrice, {}, true);
}

}  // namespace tamber
