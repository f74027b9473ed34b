/*
 * Runs the panels that sell gift bundles, a VIP level, special roles and a World Cup ticket. The
 * panels built on GiftOfferPanel share one path: Show opens the panel, sets `offered`, looks up
 * the charge that decides whether a month card is offered, and then fills in the wording. That
 * order matters, since the wording reads what the earlier steps set. Buy passes `offered` to
 * GameHelper::dealPay, and OnBought then closes the panel and reports to the caller's callback.
 * GiftLimitUI and GiftWorldCupRoleUI call dealPay themselves, and GiftContents fills reward cells
 * from a gift's row.
 */
#include "shop/gifts/gift_panels.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/panels/vip_ui.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/widgets/item_widgets.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(GiftContents)
ENGINE_COMPONENT(GiftRoleUI)
ENGINE_COMPONENT(GiftShoesUI)
ENGINE_COMPONENT(GiftVipUI)
ENGINE_COMPONENT(GiftSpecialRoleUI)
ENGINE_COMPONENT(GiftLimitUI)
ENGINE_COMPONENT(GiftWorldCupRoleUI)

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

void Close(const char* path, bool destroy) {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(path, destroy);
}

}  // namespace

void GiftContents::Describe(Fields<GiftContents>& fields) {
  fields.Add("giftId", &GiftContents::giftId);
  fields.Add("firstBuy", &GiftContents::firstBuy);
}

// Fills the cells in order: with five cells and three goods, the first three show goods and the
// other two are switched off. The search includes inactive cells, because an earlier enabling may
// have switched off ones that are needed now. An unknown giftId throws in Gift.
void GiftContents::WhenEnabled() {
  const std::vector<ItemAmount> goods = GiftManager::Gift(giftId).Contents(firstBuy);
  const auto cells = Object().FindAllInChildren<RewardItemUI>(Search::IncludeInactive);
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->Object().SetActive(i < goods.size());
    if (i < goods.size()) cells[i]->init(goods[i].itemID, goods[i].count, goods[i].count == 1 ? "" : "x{0}");
  }
}

void GiftOfferPanel::Describe(Fields<GiftOfferPanel>& fields) {
  fields.Extends<IptvPanel>();
  // Optional because GiftSpecialRoleUI has separate texts for its roles and returns them from
  // Words().
  fields.Add("textBuyBtn", &GiftOfferPanel::textBuyBtn).Optional();
  fields.Add("textMonthGiftDesc", &GiftOfferPanel::textMonthGiftDesc).Optional();
  fields.Add("textInfoButton", &GiftOfferPanel::textInfoButton);
  fields.Add("m_PayPrice", &GiftOfferPanel::m_PayPrice);
  fields.Add("objDescribe", &GiftOfferPanel::objDescribe).Optional();
  fields.Add("m_NormalShowList", &GiftOfferPanel::m_NormalShowList);
  fields.Add("m_MonthGiftShowList", &GiftOfferPanel::m_MonthGiftShowList);
  fields.Message("OnClickInfoButton", &GiftOfferPanel::OnClickInfoButton);
  fields.Message("OnClose", &GiftOfferPanel::OnClose);
}

// `path` must name a panel that carries a `Panel`, as the result is dereferenced at once. The
// template's body is in this source file, so its callers have to be here too.
template <class Panel>
Panel& GiftOfferPanel::Open(const char* path, CallBack_Void_B callback) {
  Panel& panel = *GameHelper::ShowPanelCustom<Panel>(path, GameHelper::Above(1000));
  if (callback) panel.m_CallBack = std::move(callback);
  return panel;
}

void GiftOfferPanel::Offer(const IPayData& goods) {
  // Keeps a pointer, so `goods` has to outlive the offer; callers pass entries that they get from
  // the managers.
  offered = &goods;
  LookUpCharge(goods.Iitem()->itemId);
}

void GiftOfferPanel::LookUpCharge(int itemId) {
  const chargeConfig* charge = PaymentManager::instance->getChargeConfig(ChargeType::ITEM, itemId, 1);
  if (!charge) return;
  Is_NeedShowMonthGiftUI = MonthGiftMgr::IsNeedShowMonthGiftUI(charge->chargeId);
  if (kind.chargeLog == ChargeLog::Id) LogError(fmt::format("CMPayMonthly  chargeId{}", charge->chargeId));
  if (kind.chargeLog == ChargeLog::IdAndVerdict) {
    LogError(
        fmt::format("CMPayMonthly  chargeId{}  Show?{}", charge->chargeId, BoolText(Is_NeedShowMonthGiftUI)));
  }
}

void GiftOfferPanel::ShowBarePrice() {
  if (objDescribe) objDescribe->SetActive(false);
  m_PayPrice->SetPrice(offered->getPayConfigIDUnlock(), true);
}

// Expects Words() to have a buy text, which GiftSpecialRoleUI checks beforehand. When
// UseValidateUI is false, the whole price object goes off and the button speaks of claiming
// instead of buying.
void GiftOfferPanel::ShowWording() {
  if (objDescribe) objDescribe->SetActive(true);
  const bool priced = DataController::instance->UseValidateUI();
  // A panel that is kept may still bear the month card's words.
  Words().buyText->text = priced ? "立即购买" : "立即领取";
  if (priced) {
    m_PayPrice->SetPrice(offered->getPayConfigIDUnlock(), true);
  } else {
    m_PayPrice->Object().SetActive(false);
  }
}

// Has to come after ShowWording or ShowBarePrice: it hides the price and description that they
// show and may replace the button's text. With no month card to offer it switches the lists back,
// which matters on a panel that is kept.
void GiftOfferPanel::ShowMonthGiftWording() {
  if (!Is_NeedShowMonthGiftUI) return HideMonthGiftWording();
  const MonthGiftDescribe& card = MonthGiftMgr::instance->cur_GiftDesc();
  textInfoButton->text = card.InfoButton();
  SetAllActive(m_MonthGiftShowList, true);
  SetAllActive(m_NormalShowList, false);
  m_PayPrice->Object().SetActive(false);
  if (objDescribe) objDescribe->SetActive(false);
  const Wording words = Words();
  // GiftSpecialRoleUI has no texts for an unknown role; the lists are switched, but no wording is
  // written.
  if (!words.buyText) return;
  words.monthGiftDescText->text = card.Fill(*words.monthGiftDesc);
  words.buyText->text = DataController::instance->UseValidateUI() ? "立即购买" : "立即订购";
}

void GiftOfferPanel::HideMonthGiftWording() {
  SetAllActive(m_MonthGiftShowList, false);
  SetAllActive(m_NormalShowList, true);
}

void GiftOfferPanel::Buy() {
  if (offered)
    GameHelper::dealPay(*offered, DealReason::Unlock, kind.page, {this, &GiftOfferPanel::OnBought});
}

void GiftOfferPanel::OnBought() {
  // Set first, because OnClose hands it to the caller's callback.
  Is_BuySuccess = true;
  OnClose();
}

void GiftOfferPanel::OnClickInfoButton() { MonthGiftMgr::OnClickInfoButton(); }

void GiftOfferPanel::OnClose() {
  Close(kind.path, kind.destroyedOnClose);
  m_CallBack(Is_BuySuccess);
}

// The braces give the panel's path, its position for payments, whether closing destroys it and
// what LookUpCharge logs. The text after them is the pattern for the month card's description.
GiftRoleUI::GiftRoleUI()
    : GiftOfferPanel({UIPanelNames::GIFTROLEUI, PayPosCustom::角色大礼包界面, true, ChargeLog::None},
                     "购买{0}即可获赠全部角色，\n费用{1} 万每月，每天可领取大量道具奖励") {}

void GiftRoleUI::Describe(Fields<GiftRoleUI>& fields) {
  fields.Extends<GiftOfferPanel>();
  fields.Message("OnClickBuy", &GiftRoleUI::OnClickBuy);
}

void GiftRoleUI::Show(CallBack_Void_B callback) {
  GiftRoleUI& panel = Open<GiftRoleUI>(UIPanelNames::GIFTROLEUI, std::move(callback));
  panel.Offer(GiftManager::Gift(ItemIDCustom::RoleGift));
  // The bare price is for iOS with Is_NoCharge set; otherwise iOS gets the full wording as well.
  // Returning here skips the month card even if LookUpCharge asked for it.
  if (DataController::IsIos() && DataController::instance->Is_NoCharge) {
    panel.ShowBarePrice();
    return panel.HideMonthGiftWording();
  }
  panel.ShowWording();
  panel.ShowMonthGiftWording();
}

void GiftRoleUI::ShowID() { LogError(fmt::format("人物礼包::::{}", MonthGiftMgr::MonthGiftPriceUse())); }

GiftShoesUI::GiftShoesUI()
    : GiftOfferPanel({UIPanelNames::GIFTSHOESUI, PayPosCustom::跑鞋大礼包界面, false, ChargeLog::Id},
                     "购买{0}即可获赠黄金VIP，\n费用{1} 万每月，每天可领取大量道具奖励") {}

void GiftShoesUI::Describe(Fields<GiftShoesUI>& fields) {
  fields.Extends<GiftOfferPanel>();
  fields.Message("OnClickBuyBtn", &GiftShoesUI::OnClickBuyBtn);
}

void GiftShoesUI::Show(CallBack_Void_B callback) {
  GiftShoesUI& panel = Open<GiftShoesUI>(UIPanelNames::GIFTSHOESUI, std::move(callback));
  panel.Offer(GiftManager::Gift(ItemIDCustom::ShoesGift));
  // Unlike GiftRoleUI, this takes the bare price on iOS whether or not Is_NoCharge is set.
  if (DataController::IsIos()) {
    panel.ShowBarePrice();
    return panel.HideMonthGiftWording();
  }
  panel.ShowWording();
  panel.ShowMonthGiftWording();
}

GiftVipUI::GiftVipUI()
    : GiftOfferPanel({UIPanelNames::GIFTVIPUI, PayPosCustom::VIP礼包界面, true, ChargeLog::IdAndVerdict},
                     "购买{0}即可获赠黄金特权，\n费用{1} 万每月，每天可领取大量道具奖励") {}

void GiftVipUI::Describe(Fields<GiftVipUI>& fields) {
  fields.Extends<GiftOfferPanel>();
  fields.Message("OnClickBuyBtn", &GiftVipUI::OnClickBuyBtn);
}

void GiftVipUI::Show(CallBack_Void_B callback) {
  // Looked up before opening: without a first VIP level no panel appears and `callback` is not
  // called.
  const VipData* vip = VipManager::instance->GetVipDataByLevel(1);
  if (!vip) return;
  GiftVipUI& panel = Open<GiftVipUI>(UIPanelNames::GIFTVIPUI, std::move(callback));
  panel.Offer(*vip);
  if (DataController::IsIos()) {
    panel.ShowBarePrice();
  } else {
    panel.ShowWording();
  }
  // Runs on iOS too, unlike in GiftShoesUI, so a month card can take the place of the bare price.
  panel.ShowMonthGiftWording();
}

void GiftVipUI::OnBought() {
  GameHelper::Tip("购买成功！");
  GiftOfferPanel::OnBought();
  if (VipUI::instance) VipUI::instance->Refresh();
}

GiftSpecialRoleUI::GiftSpecialRoleUI()
    : GiftOfferPanel({UIPanelNames::GIFTSPECIALROLEUI, PayPosCustom::角色礼包推送界面, false, ChargeLog::Id},
                     "") {}

void GiftSpecialRoleUI::Describe(Fields<GiftSpecialRoleUI>& fields) {
  fields.Extends<GiftOfferPanel>();
  fields.Add("objKVD", &GiftSpecialRoleUI::objKVD);
  fields.Add("objDynamic", &GiftSpecialRoleUI::objDynamic);
  fields.Add("objKongfu", &GiftSpecialRoleUI::objKongfu).Optional();
  fields.Add("textKVDBuyBtn", &GiftSpecialRoleUI::textKVDBuyBtn);
  fields.Add("textDynamicBuyBtn", &GiftSpecialRoleUI::textDynamicBuyBtn);
  fields.Add("textMonthGiftDescKVD", &GiftSpecialRoleUI::textMonthGiftDescKVD);
  fields.Add("textMonthGiftDescTamber", &GiftSpecialRoleUI::textMonthGiftDescTamber);
  fields.Message("OnClickBuy", &GiftSpecialRoleUI::OnClickBuy);
}

void GiftSpecialRoleUI::Show(int roleId, CallBack_Void_B callback) {
  Open<GiftSpecialRoleUI>(UIPanelNames::GIFTSPECIALROLEUI, std::move(callback)).Refresh(roleId);
}

void GiftSpecialRoleUI::Refresh(int roleId) {
  // The panel is kept between openings, so what an earlier role showed goes off first.
  // m_GiftItemId is set before Words(), which chooses by it.
  objKVD->SetActive(false);
  if (objKongfu) objKongfu->SetActive(false);
  objDynamic->SetActive(false);
  m_GiftItemId = roleId;
  const Wording words = Words();
  if (words.buyText) {
    (roleId == SpecialRoleID::KVD ? objKVD : objDynamic)->SetActive(true);
    offered = &RoleManager::instance->GetRoleAttrsByItemID(roleId);
    // Points the price at the button text of the role on show before ShowWording calls SetPrice.
    m_PayPrice->textBuyButton = words.buyText;
    ShowWording();
  } else {
    // Nothing is on show, so nothing can be bought.
    offered = nullptr;
    LogError(fmt::format("wrong {}", roleId));
  }
  // Called with the id, not through Offer, as `offered` may be null here.
  LookUpCharge(roleId);
  ShowMonthGiftWording();
}

// Chooses the texts by m_GiftItemId. An empty result means an unknown role, which Refresh and
// ShowMonthGiftWording both detect by the null buyText.
GiftOfferPanel::Wording GiftSpecialRoleUI::Words() {
  if (m_GiftItemId == SpecialRoleID::KVD) return {textKVDBuyBtn, textMonthGiftDescKVD, &m_MonthGiftDescKVD};
  if (m_GiftItemId == SpecialRoleID::DynamicTamberGift)
    return {textDynamicBuyBtn, textMonthGiftDescTamber, &m_MonthGiftDescTamber};
  return {};
}

void GiftSpecialRoleUI::OnClickBuy() {
  Is_BuySpecialRoleWithGift = true;
  Buy();
}

void GiftLimitUI::Describe(Fields<GiftLimitUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Message("OnClickBuyBtn", &GiftLimitUI::OnClickBuyBtn);
  fields.Message("OnClose", &GiftLimitUI::OnClose);
}

void GiftLimitUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::GIFTLIMITUI, 0); }

void GiftLimitUI::OnClickBuyBtn() {
  GameHelper::dealPay(GiftManager::Gift(ItemIDCustom::LimitGift), DealReason::Unlock,
                      PayPosCustom::小额礼包界面, {this, &GiftLimitUI::OnClose});
}

void GiftLimitUI::OnClose() { Close(UIPanelNames::GIFTLIMITUI, true); }

void GiftWorldCupRoleUI::Describe(Fields<GiftWorldCupRoleUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_PayConfigID_Ticket", &GiftWorldCupRoleUI::m_PayConfigID_Ticket);
  fields.Add("m_PayConfigID_Role", &GiftWorldCupRoleUI::m_PayConfigID_Role);
  fields.Message("OnClickBuyTicketBtn", &GiftWorldCupRoleUI::OnClickBuyTicketBtn);
  fields.Message("OnClickBuyRoleGiftBtn", &GiftWorldCupRoleUI::OnClickBuyRoleGiftBtn);
  fields.Message("OnClose", &GiftWorldCupRoleUI::OnClose);
}

void GiftWorldCupRoleUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::GIFTWORLDCUPROLEUI, 0); }

// Pays by a configured id and not by an IPayData, so the callback itself adds the ticket. It
// leaves the panel open, and the role gift can still be bought.
void GiftWorldCupRoleUI::OnClickBuyTicketBtn() {
  GameHelper::dealPay(m_PayConfigID_Ticket, 1, -1, -1, PayReason::Buy, PayPosCustom::购买入场券劵提示框界面,
                      [] {
                        GameHelper::Tip("恭喜获得：入场劵x1");
                        ItemManager::instance->AddItem(ItemIDCustom::WorldCupTicket, 1);
                      });
}

void GiftWorldCupRoleUI::OnClickBuyRoleGiftBtn() {
  // Despite its name, m_PayConfigID_Role is used as the item id of a gift; Gift throws when the
  // table has no such row.
  GameHelper::dealPay(GiftManager::Gift(m_PayConfigID_Role), DealReason::Unlock, PayPosCustom::足球大礼包界面,
                      [] {
                        // The callback captures nothing, so it does not need this panel to exist.
                        // WorldCupUI may be absent, hence the test.
                        if (WorldCupUI::instance) WorldCupUI::instance->Refresh();
                        GameHelper::HidePanelCustom(UIPanelNames::GIFTWORLDCUPROLEUI, true);
                      });
}

void GiftWorldCupRoleUI::OnClose() { Close(UIPanelNames::GIFTWORLDCUPROLEUI, true); }

}  // namespace tamber
