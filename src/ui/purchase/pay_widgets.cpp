/*
 * Puts a row of the price table on a button, and asks for a second confirmation before a money
 * purchase. The InitPayConfig overloads narrow down to the one that stores the row and calls
 * Refresh, which picks a single currency and passes finished texts to RefreshPay and
 * RefreshFragment. Rows are held by pointer, so they must outlive the widget that shows them. The
 * confirmation is a panel that ShowDialog opens and then fills with the row, the purchase data and
 * the callback for its confirm button.
 */
#include "ui/purchase/pay_widgets.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "ui/game_helper.h"
#include "ui/purchase/game_helper_interface.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ButtonPayConfig)
ENGINE_COMPONENT(PayBtnExaminationUI)
ENGINE_COMPONENT(PayConfigBlock)

namespace {

constexpr std::string_view kExaminationPath = "currentUI/ExaminationUI";

// The id must belong to a known item, since the result is used without a null test.
std::string SpriteOf(int itemId) { return ItemManager::instance->GetItem(itemId)->spriteName; }

}  // namespace

void ButtonPayConfig::Describe(Fields<ButtonPayConfig>& fields) {
  fields.Add("m_labelButton", &ButtonPayConfig::m_labelButton).Optional();
  fields.Add("m_spritePay", &ButtonPayConfig::m_spritePay).Optional();
  fields.Add("m_labelPay", &ButtonPayConfig::m_labelPay).Optional();
  fields.Add("m_objectNumber", &ButtonPayConfig::m_objectNumber).Optional();
  fields.Add("m_labelNumber", &ButtonPayConfig::m_labelNumber).Optional();
  fields.Add("m_objectFragment", &ButtonPayConfig::m_objectFragment).Optional();
  fields.Add("m_spriteFragment", &ButtonPayConfig::m_spriteFragment).Optional();
  fields.Add("m_labelFragment", &ButtonPayConfig::m_labelFragment).Optional();
}

void ButtonPayConfig::InitPayConfig(int id, CallBack_Void callback, std::string stringPrice,
                                    std::string stringPriceNot, int number) {
  // Id -1 skips the lookup and becomes a null row, which leaves the caption but clears icon and
  // price.
  InitPayConfig(id == -1 ? nullptr : PayConfigManager::getPayConfig(id), std::move(callback),
                std::move(stringPrice), std::move(stringPriceNot), number);
}

void ButtonPayConfig::InitPayConfig(const PayConfigItem* row, CallBack_Void callback, std::string stringPrice,
                                    std::string stringPriceNot, int number) {
  // The caption must be stored before the last call, because that call draws the button from it.
  m_callback = std::move(callback);
  m_stringPrice = std::move(stringPrice);
  m_stringPriceNot = std::move(stringPriceNot);
  m_number = number;
  InitPayConfig(row);
}

// Changes the row alone: caption and callback stay from an earlier call. Without one the caption
// is empty and the button hides.
void ButtonPayConfig::InitPayConfig(const PayConfigItem* row) {
  m_payConfig = row;
  Refresh();
}

void ButtonPayConfig::Refresh() {
  const PayConfigItem* row = m_payConfig;
  // Coins win over diamonds, and diamonds over money: 500 coins and 30 diamonds show "X500", while
  // 0 coins and 30 diamonds show "X30". A money row shows neither icon nor price, so its caption
  // has to tell the price. A row without any positive price falls through to coins as "X0".
  if (!row) {
    RefreshPay("", "", m_stringPrice);
  } else if (row->priceInCoin <= 0 && row->priceInDiamond > 0) {
    RefreshPay(SpriteOf(ItemID::Diamond), fmt::format("X{}", row->priceInDiamond), m_stringPrice);
  } else if (row->priceInCoin <= 0 && row->priceInMoney > 0) {
    LogInfo("ButtonPayConfig   人民币:" + FloatText(row->priceInMoney) + "  name: " + Object().name);
    RefreshPay("", "", m_stringPrice);
  } else {
    RefreshPay(SpriteOf(ItemID::Coin), fmt::format("X{}", std::max(row->priceInCoin, 0)), m_stringPrice);
  }

  if (!row || row->buyInFragmentId <= 0) return RefreshFragment("", "", false);
  // Owned over needed: 3 fragments in the inventory against a price of 10 give "3/10".
  RefreshFragment(fmt::format("{}/{}", ItemManager::CountOf(row->buyInFragmentId), row->priceInFragment),
                  SpriteOf(row->buyInFragmentId), true);
}

void ButtonPayConfig::RefreshNumber(int number) {
  if (m_labelNumber) m_labelNumber->text = std::to_string(number);
  if (m_objectNumber) m_objectNumber->SetActive(number > 0);
}

void ButtonPayConfig::RefreshPay(std::string_view icon, const std::string& price,
                                 const std::string& buttonText) {
  Object().SetActive(!buttonText.empty());
  if (m_spritePay) GameHelper::SetSpriteCustom(m_spritePay, icon);
  if (m_labelPay) m_labelPay->text = price;
  if (m_labelButton) m_labelButton->text = buttonText;
}

void ButtonPayConfig::RefreshFragment(const std::string& label, std::string_view sprite, bool show) {
  if (m_objectFragment) m_objectFragment->SetActive(show);
  if (m_labelFragment) m_labelFragment->text = label;
  if (m_spriteFragment) GameHelper::SetSpriteCustom(m_spriteFragment, sprite);
}

void PayBtnExaminationUI::Describe(Fields<PayBtnExaminationUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("confirmBtn", &PayBtnExaminationUI::confirmBtn);
  fields.Add("cancleBtn", &PayBtnExaminationUI::cancleBtn);
  fields.Add("showText", &PayBtnExaminationUI::showText);
  fields.Message("OnClose", &PayBtnExaminationUI::OnClose);
}

void PayBtnExaminationUI::ShowDialog(const PayConfigItem& payItem, const IPayData* paydata,
                                     CallBack_Void_B callback) {
  // Here the callback runs before ShowDialog returns; during a review it runs later, from the
  // click.
  if (!GameHelperManager::Services().IsExaminationDate()) return callback(true);
  PayBtnExaminationUI& panel = *GameHelper::ShowPanelCustom<PayBtnExaminationUI>(kExaminationPath, 0);
  panel.showText->text = "是否花费 " + FloatText(payItem.priceInMoney) + "  万, 购买" + payItem.desc;
  // Only the addresses are kept, so the row and the purchase data must live as long as the dialog
  // uses them.
  panel.mPayItem = &payItem;
  panel.mPaydata = paydata;
  panel.mCallback = std::move(callback);
}

void PayBtnExaminationUI::WhenCreated() {
  instance = this;
  cancleBtn->clicked.Add([this] { OnClose(); });
  // The callback is looked up at the click, not here, because ShowDialog sets it only after the
  // panel exists.
  confirmBtn->clicked.Add([this] {
    OnClose();
    mCallback(true);
  });
}

void PayBtnExaminationUI::OnClose() { GameHelper::HidePanelCustom(kExaminationPath, true); }

// isInList searches the list without looking at isBlockPayID, so testing that switch is up to the
// caller.
void PayConfigBlock::Describe(Fields<PayConfigBlock>& fields) {
  fields.Add("isBlockPayID", &PayConfigBlock::isBlockPayID);
  fields.Add("BlockPayIDList", &PayConfigBlock::BlockPayIDList);
}

}  // namespace tamber
