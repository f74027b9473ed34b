#pragma once

#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"
#include "ui/purchase/pay_pos_custom.h"

namespace tamber {

class IPayData;
class PayPriceHelper;
class RewardItemUI;

struct SpecialRoleID {
  /// Lomas.
  static constexpr int KVD = 108;
  static constexpr int DynamicTamberGift = 109;
};

/// Fills the cells under it with the contents of a gift, so that a panel never promises what the table lacks.
class GiftContents : public engine::Component {
 public:
  static void Describe(engine::Fields<GiftContents>& fields);

  int giftId = 0;
  /// Shows what a month card gives on its first day.
  bool firstBuy = false;

 private:
  void WhenEnabled() override;
};

/// A panel that sells one thing, in the words of a month card when that is offered in its place. On closing,
/// the callback hears whether it was bought. A showing without a callback keeps the earlier one.
class GiftOfferPanel : public IptvPanel {
 public:
  using Part = engine::Ref<engine::SceneObject>;
  /// The words that follow the offer. None of them for a panel that shows nothing to buy.
  struct Wording {
    engine::Ref<engine::Label> buyText, monthGiftDescText;
    /// {0} is the card's name and {1} its price.
    const std::string* monthGiftDesc = nullptr;
  };

  static void Describe(engine::Fields<GiftOfferPanel>& fields);

  void OnClickInfoButton();
  void OnClose();
  virtual Wording Words() { return {textBuyBtn, textMonthGiftDesc, &m_MonthGiftDesc}; }

  engine::Ref<engine::Label> textBuyBtn, textMonthGiftDesc, textInfoButton;
  engine::Ref<PayPriceHelper> m_PayPrice;
  Part objDescribe;
  std::vector<Part> m_NormalShowList, m_MonthGiftShowList;

 protected:
  /// What the panel tells the log of the charge that it looked up.
  enum class ChargeLog { None, Id, IdAndVerdict };
  struct Kind {
    const char* path;
    PayPosCustom page;
    bool destroyedOnClose;
    ChargeLog chargeLog;
  };

  GiftOfferPanel(Kind kind, std::string monthGiftDesc)
      : m_MonthGiftDesc(std::move(monthGiftDesc)), kind(kind) {}
  template <class Panel>
  static Panel& Open(const char* path, CallBack_Void_B callback);

  /// Sets what is bought and looks up its charge.
  void Offer(const IPayData& goods);
  /// Whether a month card is sold in place of the charge of `itemId`, when there is such a charge.
  void LookUpCharge(int itemId);

  /// The price as iOS shows it.
  void ShowBarePrice();
  void ShowWording();
  void ShowMonthGiftWording();
  void HideMonthGiftWording();
  void Buy();
  virtual void OnBought();

  /// {0} is the card's name and {1} its price.
  std::string m_MonthGiftDesc;
  const IPayData* offered = nullptr;

 private:
  Kind kind;
  CallBack_Void_B m_CallBack;
  bool Is_BuySuccess = false;
  bool Is_NeedShowMonthGiftUI = false;
};

/// Every role.
class GiftRoleUI : public GiftOfferPanel {
 public:
  static void Describe(engine::Fields<GiftRoleUI>& fields);
  static inline engine::Ref<GiftRoleUI> instance;
  static void Show(CallBack_Void_B callback = {});
  static void ShowID();

  GiftRoleUI();
  void OnClickBuy() { Buy(); }

 private:
  void WhenCreated() override { instance = this; }
};

/// Every pair of shoes.
class GiftShoesUI : public GiftOfferPanel {
 public:
  static void Describe(engine::Fields<GiftShoesUI>& fields);
  static inline engine::Ref<GiftShoesUI> instance;
  static void Show(CallBack_Void_B callback = {});

  GiftShoesUI();
  void OnClickBuyBtn() { Buy(); }

 private:
  void WhenCreated() override { instance = this; }
};

class GiftVipUI : public GiftOfferPanel {
 public:
  static void Describe(engine::Fields<GiftVipUI>& fields);
  static inline engine::Ref<GiftVipUI> instance;
  static void Show(CallBack_Void_B callback = {});

  GiftVipUI();
  void OnClickBuyBtn() { Buy(); }

 private:
  void WhenCreated() override { instance = this; }
  void OnBought() override;
};

/// One of the two roles of SpecialRoleID.
class GiftSpecialRoleUI : public GiftOfferPanel {
 public:
  static void Describe(engine::Fields<GiftSpecialRoleUI>& fields);
  static inline engine::Ref<GiftSpecialRoleUI> instance;
  static void Show(int roleId, CallBack_Void_B callback = {});

  GiftSpecialRoleUI();
  void OnClickBuy();
  Wording Words() override;

  Part objKVD, objDynamic;
  /// A role that is no longer sold here: always hidden.
  Part objKongfu;
  engine::Ref<engine::Label> textKVDBuyBtn, textDynamicBuyBtn, textMonthGiftDescKVD, textMonthGiftDescTamber;
  // The month card's words for each role: {0} is the card's name and {1} its price.
  std::string m_MonthGiftDescKVD = "购买{0}即可获赠洛马斯，\n费用{1} 万每月，每天可领取大量道具奖励";
  std::string m_MonthGiftDescTamber = "购买{0}即可获赠动感布罗大，\n费用{1} 万每月，每天可领取大量道具奖励";
  /// The player pressed buy here, so a month card is bought without asking again.
  bool Is_BuySpecialRoleWithGift = false;
  /// The role shown.
  int m_GiftItemId = 0;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh(int roleId);
};

/// The limited gift.
class GiftLimitUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<GiftLimitUI>& fields);
  static inline engine::Ref<GiftLimitUI> instance;
  static void Show();

  void OnClickBuyBtn();
  void OnClose();

 private:
  void WhenCreated() override { instance = this; }
};

/// The football stars, or one ticket to the world cup.
class GiftWorldCupRoleUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<GiftWorldCupRoleUI>& fields);
  static inline engine::Ref<GiftWorldCupRoleUI> instance;
  static void Show();

  void OnClickBuyTicketBtn();
  void OnClickBuyRoleGiftBtn();
  void OnClose();

  int m_PayConfigID_Ticket = 103;
  /// Despite its name, the gift's item id.
  int m_PayConfigID_Role = 324;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
