#pragma once

#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;
class VipData;

/// A cell for one daily reward.
struct VIPRewardItem {
  static void Describe(engine::Fields<VIPRewardItem>& fields);

  engine::Ref<engine::SceneObject> item;
  engine::Ref<engine::Label> number;
  engine::Ref<engine::Picture> sprite;
};

/// A line for one privilege.
struct VIPPrivilage {
  static void Describe(engine::Fields<VIPPrivilage>& fields);

  engine::Ref<engine::SceneObject> item;
  engine::Ref<engine::Label> message;
};

/// Shows what the player's VIP level gives, or the first level would; sells it, and hands out its daily
/// reward.
class VipUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<VipUI>& fields);
  static inline engine::Ref<VipUI> instance;
  static void Show(std::string fromPage);

  void Refresh();
  void OnClickBuyVipBtn();
  void GetTodayVIPReward();
  void OnClickAlreadyBtn();
  void OnCloseButton();
  void OnClose() { OnCloseButton(); }

  std::vector<VIPRewardItem> m_VipRewardItems;
  std::vector<VIPPrivilage> m_VipPrivilages;
  engine::Ref<PayPriceHelper> m_VipPrice;
  engine::Ref<engine::SceneObject> objBuyVipBtn, objGetDailyRewardBtn, objAlreadyGetBtn;
  bool Is_HasVip = false;

 private:
  void WhenCreated() override { instance = this; }
  void BuyVIPResult();

  const VipData* cur_VipData = nullptr;
  std::string m_FromPage;
};

/// Only sells VIP. On closing, the callback hears whether it was bought.
class VipPurchaseUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<VipPurchaseUI>& fields);
  static inline engine::Ref<VipPurchaseUI> instance;
  static void Show(std::string fromPage, CallBack_Void_B callback = {});

  void Refresh();
  void OnClickBuy();
  void OnClose();

  engine::Ref<PayPriceHelper> m_Price;

 private:
  void WhenCreated() override { instance = this; }
  void OnBought();

  const VipData* cur_VipData = nullptr;
  CallBack_Void_B m_CallBack;
  bool Is_BuySuccess = false;
  std::string m_FromPage;
};

}  // namespace tamber
