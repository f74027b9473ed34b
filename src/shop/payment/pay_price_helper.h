#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "progression/pay_data.h"

namespace tamber {

class PayConfigItem;

/// Free; coins or diamonds; money; fragments; and the three pairs of which either pays.
enum class PayPriceType { 免费, 金币钻石, 人民币, 碎片, 人民币或碎片, 金币钻石或碎片, 人民币或金币钻石 };

/// "6 万": how a money price is written everywhere.
std::string MoneyText(float money);

/// Shows a row of the price table. The templates are "kit/price" and "kit/pay_button".
class PayPriceHelper : public engine::Component {
 public:
  static void Describe(engine::Fields<PayPriceHelper>& fields);
  /// Both throw for an id that is not in the table.
  static PayPriceType GetPriceType(int payConfigId);
  void SetPrice(int payConfigId, bool isShowSecondPrice);
  void HideAll();
  void RefreshBuyButtonText();

  engine::Ref<engine::Label> textMoney, textCoinOrDiamond;
  engine::Ref<engine::SceneObject> objCoinOrDiamond;
  engine::Ref<engine::Picture> imgCoinOrDiamond;
  // These may be missing.
  engine::Ref<engine::SceneObject> objSecondPrice, objSecondPriceTips;
  engine::Ref<engine::Label> textSecondPrice, textBuyButton;
  engine::Ref<engine::Picture> imgSecondPrice;
  DealReason m_DealReson = DealReason::Other;
  /// A money price goes into the button's text.
  bool Is_BuyAndPrice = false;

  const PayConfigItem* cur_PayConfigItem = nullptr;
  PayPriceType cur_PayPriceType = PayPriceType::免费;

 private:
  void WhenCreated() override { RefreshBuyButtonText(); }
};

/// Makes the PayPriceHelper beside it show one row, for a price that no code sets.
class FixedPrice : public engine::Component {
 public:
  static void Describe(engine::Fields<FixedPrice>& fields);

  int payConfigId = 0;

 private:
  void WhenCreated() override { Object().Find<PayPriceHelper>()->SetPrice(payConfigId, false); }
};

}  // namespace tamber
