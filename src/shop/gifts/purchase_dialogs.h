#pragma once

#include "foundation/callbacks.h"
#include "progression/inventory/item_id.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// A question about a purchase, answered once as it closes. A showing without a callback keeps the earlier
/// one.
class PurchaseDialog : public IptvPanel {
 public:
  static void Describe(engine::Fields<PurchaseDialog>& fields);

  void OnClickBuyBtn();
  void OnClickCancelBtn();
  void OnClose();

  engine::Ref<engine::Label> textTitle, textDescribe;

 protected:
  static PurchaseDialog& Ask(const char* path, const std::string& title, const std::string& describe,
                             CallBack_Void_B callback);

 private:
  const char* path = nullptr;
  CallBack_Void_B m_CallBack;
  bool is_Buy = false;
};

/// A special user confirms each purchase once more.
class DialogUISpecial : public PurchaseDialog {
 public:
  static inline engine::Ref<DialogUISpecial> instance;
  static void Show(const std::string& title, const std::string& describe, CallBack_Void_B callback);

 private:
  void WhenCreated() override { instance = this; }
};

/// Offers the month card in place of a purchase.
class DialogUI_MonthGift : public PurchaseDialog {
 public:
  static void Describe(engine::Fields<DialogUI_MonthGift>& fields);
  static void Show(const std::string& title, const std::string& describe, CallBack_Void_B callback);

  void OnClickInfoButton();

  engine::Ref<engine::Label> textInfoButton;
};

/// Says that coins or diamonds are short, and offers a video or the shop. The callback hears whether the
/// player asked for the video.
class DialogUI_NoCharge : public IptvPanel {
 public:
  static void Describe(engine::Fields<DialogUI_NoCharge>& fields);
  static void Show(int buyItemId, CallBack_Void_B callback = {});

  void OnClickFreeVideoBtn();
  void OnClickShopBtn();
  void OnClose();

  engine::Ref<engine::Label> textDescribe;
  std::vector<engine::Ref<engine::SceneObject>> IOSButton, NormalButton;

 private:
  void WhenEnabled() override;
  bool LeadsToLottery() const;

  static inline int m_BuyItemId = ItemID::Diamond;
  static inline CallBack_Void_B m_CallBack;
  bool Is_LookVideo = false;
};

}  // namespace tamber
