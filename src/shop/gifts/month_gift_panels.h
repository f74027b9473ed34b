#pragma once

#include "shop/gifts/month_gift_manager.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Buys a month card, or claims its reward: the button's text follows the card's status.
class MonthGiftPanel : public IptvPanel {
 public:
  static constexpr int monthDayCount = 30;
  static void Describe(engine::Fields<MonthGiftPanel>& fields);

  engine::Ref<engine::Label> textBuyBtn;
  engine::Ref<engine::SceneObject> objBuyBtn;

 protected:
  static bool IsOnOffer(MonthGiftTypeEnum carrier);
  // Older versions stored their cards under the carrier's symbol.
  static bool WasBought(std::string_view symbol);
  static void ConvertOldCard(std::string_view symbol, MonthGiftTypeEnum carrier);

  void WhenEnabled() override;
  void WhenDestroyed() override;
};

/// China Mobile's card.
class GiftCMPayMonthlyUI : public MonthGiftPanel {
 public:
  static void Describe(engine::Fields<GiftCMPayMonthlyUI>& fields);
  static void Show();
  static bool IsCanShow() { return IsOnOffer(MonthGiftTypeEnum::移动); }
  /// In an older version.
  static bool IsAlreadyBuy() { return WasBought("CM"); }
  static void MonthGiftDataConvert() { ConvertOldCard("CM", MonthGiftTypeEnum::移动); }

  void OnButtonReceive();
  void OnClickInfoButton();
  void OnClose();
};

/// China Unicom's card.
class GiftCUPayMonthlyUI : public MonthGiftPanel {
 public:
  static void Describe(engine::Fields<GiftCUPayMonthlyUI>& fields);
  static void Show();
  static bool IsCanShow() { return IsOnOffer(MonthGiftTypeEnum::联通); }
  /// In an older version.
  static bool IsAlreadyBuy() { return WasBought("CU"); }
  static void MonthGiftDataConvert() { ConvertOldCard("CU", MonthGiftTypeEnum::联通); }

  void Refresh();
  void OnButtonReceive();
  void OnClickInfoButton();
  void OnClose();

  engine::Ref<engine::Label> textPriceDesc;
  /// Older panels name the price line's object too; nothing reads it.
  engine::Ref<engine::SceneObject> objPriceDesc;
  /// One for each tier.
  std::vector<engine::Ref<engine::SceneObject>> m_ContentDesc;

 private:
  void WhenEnabled() override;
};

/// The terms of China Mobile's card.
class GiftCMPayMonthlyInfoUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<GiftCMPayMonthlyInfoUI>& fields);
  static void Show();

  void OnClose();
};

/// The terms of China Unicom's card.
class GiftCUPayMonthlyInfoUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<GiftCUPayMonthlyInfoUI>& fields);
  static inline engine::Ref<GiftCUPayMonthlyInfoUI> instance;
  static void Show();

  void OnClose();

  engine::Ref<engine::Label> textPriceDesc;
  std::string m_InfoPriceDesc = "超值礼包   {0} 万/月";
  /// One for each tier.
  std::vector<engine::Ref<engine::SceneObject>> m_ContentDesc;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
