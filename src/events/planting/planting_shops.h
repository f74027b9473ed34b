#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/iptv_panel.h"

namespace tamber {

class GiftAttr;
class PayPriceHelper;

/// Offers the gift of water or of fertiliser when that has run out, or a run to collect some.
class PlantingBuyUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PlantingBuyUI>& fields);
  static inline engine::Ref<PlantingBuyUI> instance;
  static void Show(int itemId);

  void OnClickBuy();
  void OnClickGoCollection();
  void OnClose();

  engine::Ref<engine::Label> txtDescription;
  engine::Ref<engine::Picture> imgGift;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh(int itemId);

  const GiftAttr* m_payGift = nullptr;
};

/// Sells both gifts.
class WateringShopUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<WateringShopUI>& fields);
  static inline engine::Ref<WateringShopUI> instance;
  static void Show();

  void OnClickBuyWaterGift();
  void OnClickBuyFertilizeGift();
  void OnClose();

  engine::Ref<PayPriceHelper> m_WaterGiftPrice, m_FertilizerGiftPrice;

 private:
  void WhenCreated() override { instance = this; }
  void Buy(const GiftAttr& gift, int priceRow);

  const GiftAttr* m_WaterGift = nullptr;
  const GiftAttr* m_FertilizerGift = nullptr;
};

/// Shows the player's water and fertiliser, on any panel.
class PlayerFertilizerAndWaterUI : public engine::Component {
 public:
  static void Describe(engine::Fields<PlayerFertilizerAndWaterUI>& fields);

  void OnClickAdd() { WateringShopUI::Show(); }

  engine::Ref<engine::Label> txtFertilizerNum, txtWaterNum;

 private:
  void WhenCreated() override;
  void WhenEnabled() override { Refresh(); }
  void Refresh();
};

}  // namespace tamber
