/*
 * Shows a row of the price table through labels and icons. SetPrice clears the display, classifies
 * the row with GetPriceType and fills the main price, then a second one if the row has an
 * alternative and the template has room. For a button that carries the price, it writes a money
 * price there and leaves the rest hidden. FixedPrice makes the same call when it is created. Row
 * throws for an unknown id, so the code behind it can rely on a reference.
 */
#include "shop/payment/pay_price_helper.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "ui/image_util.h"
#include "ui/purchase/game_helper_interface.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PayPriceHelper)
ENGINE_COMPONENT(FixedPrice)

namespace {

/// A number beside an icon.
struct Amount {
  void Show(Ref<SceneObject> group, Ref<Label> label, Ref<Picture> icon) const {
    // HideAll switched the group off, so it has to be switched on again before the text can be
    // seen.
    group->SetActive(true);
    label->text = text;
    ImageUtil::SetSprite(icon, sprite);
  }

  std::string text, sprite;
};

const PayConfigItem& Row(int payConfigId) {
  const PayConfigItem* row = PayConfigManager::getPayConfig(payConfigId);
  if (!row) throw std::out_of_range(fmt::format("the price table has no row {}", payConfigId));
  return *row;
}

std::string SpriteOf(int itemId) { return ItemManager::instance->GetItem(itemId)->spriteName; }

Amount CurrencyOf(const PayConfigItem& row) {
  // Coins win when both prices are set, as they do when dealPay charges the row.
  const bool coins = row.priceInCoin > 0;
  const std::string price = std::to_string(coins ? row.priceInCoin : row.priceInDiamond);
  const Ref<DataController> hub = DataController::instance;
  // Without a DataController the icon comes from the item itself.
  if (!hub) return {price, SpriteOf(coins ? ItemID::Coin : ItemID::Diamond)};
  return {price, coins ? hub->CoinSpriteName : hub->DiamondSpriteName};
}

Amount FragmentsOf(const PayConfigItem& row) {
  // Shows owned against needed: 12 fragments at a price of 50 read "12/50".
  return {fmt::format("{}/{}", ItemManager::CountOf(row.buyInFragmentId), row.priceInFragment),
          SpriteOf(row.buyInFragmentId)};
}

}  // namespace

std::string MoneyText(float money) { return FloatText(money) + " 万"; }

void PayPriceHelper::Describe(Fields<PayPriceHelper>& fields) {
  fields.Add("textMoney", &PayPriceHelper::textMoney);
  fields.Add("objCoinOrDiamond", &PayPriceHelper::objCoinOrDiamond);
  fields.Add("textCoinOrDiamond", &PayPriceHelper::textCoinOrDiamond);
  fields.Add("imgCoinOrDiamond", &PayPriceHelper::imgCoinOrDiamond);
  // A template that has objSecondPrice must also have its text and picture, because SetPrice tests
  // the group alone before it fills all three.
  fields.Add("objSecondPrice", &PayPriceHelper::objSecondPrice).Optional();
  fields.Add("textSecondPrice", &PayPriceHelper::textSecondPrice).Optional();
  fields.Add("imgSecondPrice", &PayPriceHelper::imgSecondPrice).Optional();
  fields.Add("textBuyButton", &PayPriceHelper::textBuyButton).Optional();
  fields.Add("objSecondPriceTips", &PayPriceHelper::objSecondPriceTips).Optional();
  fields.Add("m_DealReson", &PayPriceHelper::m_DealReson);
  fields.Add("Is_BuyAndPrice", &PayPriceHelper::Is_BuyAndPrice);
}

PayPriceType PayPriceHelper::GetPriceType(int payConfigId) {
  using enum PayPriceType;
  const PayConfigItem& row = Row(payConfigId);
  const bool currency = row.priceInCoin > 0 || row.priceInDiamond > 0, fragments = row.priceInFragment > 0;
  // Money is judged first and currency goes before fragments. A row with 6 in money, 60 diamonds
  // and 10 fragments is therefore 人民币或金币钻石, and its fragments are not shown.
  if (row.priceInMoney > 0) return currency ? 人民币或金币钻石 : fragments ? 人民币或碎片 : 人民币;
  if (currency) return fragments ? 金币钻石或碎片 : 金币钻石;
  // With neither money nor currency, the fragment id decides and not the fragment price.
  return row.buyInFragmentId > 0 ? 碎片 : 免费;
}

void PayPriceHelper::HideAll() {
  textMoney->Object().SetActive(false);
  objCoinOrDiamond->SetActive(false);
  if (objSecondPrice) objSecondPrice->SetActive(false);
}

void PayPriceHelper::SetPrice(int payConfigId, bool isShowSecondPrice) {
  using enum PayPriceType;
  Object().SetActive(true);
  // The helper can be given another row later; without this the second price of the former row
  // would stay visible.
  HideAll();
  // An unknown id throws here, when the prices are already hidden but the cur_ fields still
  // describe the former row.
  const PayConfigItem& row = Row(payConfigId);
  const PayPriceType type = GetPriceType(payConfigId);
  cur_PayConfigItem = &row;
  cur_PayPriceType = type;
  // A row without a money price goes on to the ordinary labels even when Is_BuyAndPrice is set.
  if (textBuyButton && Is_BuyAndPrice && row.priceInMoney > 0) {
    textBuyButton->text = MoneyText(row.priceInMoney) + "购买";
    return;
  }

  // The main place takes "免费" or the money price if there is one, else fragments, else currency.
  if (type == 免费 || row.priceInMoney > 0) {
    textMoney->Object().SetActive(true);
    textMoney->text = type == 免费 ? "免费" : MoneyText(row.priceInMoney);
  } else {
    (type == 碎片 ? FragmentsOf(row) : CurrencyOf(row))
        .Show(objCoinOrDiamond, textCoinOrDiamond, imgCoinOrDiamond);
  }
  // The second place holds the alternative to the main price: for 金币钻石或碎片 the currency stands
  // first and the fragments here.
  const bool hasSecond = type == 人民币或碎片 || type == 金币钻石或碎片 || type == 人民币或金币钻石;
  if (hasSecond && isShowSecondPrice && objSecondPrice) {
    (type == 人民币或金币钻石 ? CurrencyOf(row) : FragmentsOf(row))
        .Show(objSecondPrice, textSecondPrice, imgSecondPrice);
  }
}

void PayPriceHelper::RefreshBuyButtonText() {
  if (!textBuyButton) return;
  // Reasons other than these two leave the button's text as it was.
  if (m_DealReson == DealReason::QuickUpgrade) textBuyButton->text = "一键满级";
  if (m_DealReson == DealReason::Unlock) {
    textBuyButton->text = GameHelperManager::Services().UseValidateUI() ? "购买" : "领取";
  }
}

void FixedPrice::Describe(Fields<FixedPrice>& fields) { fields.Add("payConfigId", &FixedPrice::payConfigId); }

}  // namespace tamber
