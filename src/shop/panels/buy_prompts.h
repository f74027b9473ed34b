#pragma once

#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;

/// Asks whether to buy something. It buys nothing itself: the callback hears the answer.
class NeedBuyTipUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<NeedBuyTipUI>& fields);
  static inline engine::Ref<NeedBuyTipUI> instance;
  static void Show(int itemId, int payId, CallBack_Void_B callBack, bool isShowSecondPrice = true);
  /// A price row of 0 or less shows no price.
  static void ShowSpecial(const std::string& text, int payId, CallBack_Void_B callBack,
                          bool isShowSecondPrice = true);

  void OnClickBuyBtn();
  void OnClose();

  engine::Ref<engine::Label> textTip;
  engine::Ref<PayPriceHelper> m_PayPrice;
  engine::Ref<engine::Picture> imgCloseBtn;
  /// Older prompts name a description text; the tip says it all.
  engine::Ref<engine::Label> m_DescText;
  std::string m_TipString = "尚未购买{0:%s},是否花费{1:%s}立即购买？";

 private:
  static NeedBuyTipUI& Open(CallBack_Void_B callBack);
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;

  CallBack_Void_B m_CallBack;
  bool Is_Buy = false;
};

/// A small and a large amount of one item, each with a row of the price table.
struct ChooseBuyData {
  int buyItemId = 0;
  std::string describe;
  int cheapPayconfigId = 0;
  int cheapCount = 0;
  int expensivePayconfigId = 0;
  int expensiveCount = 0;
};

struct ChooseBuyTipUIItem {
  static void Describe(engine::Fields<ChooseBuyTipUIItem>& fields);
  void Show(int itemId, int count, int payConfigId) const;

  engine::Ref<engine::Picture> imgBuyItem;
  engine::Ref<engine::Label> textBuyCount;
  engine::Ref<PayPriceHelper> m_BuyPrice;
};

/// Sells either amount for coins or diamonds, and stays open for more.
class ChooseBuyTipUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ChooseBuyTipUI>& fields);
  static inline engine::Ref<ChooseBuyTipUI> instance;
  static void Show(ChooseBuyData data);

  void OnClickCheapBtn();
  void OnClickExpensiveBtn();
  void OnBuyResult(bool result, int chargeId, int nums);
  void OnClose();

  engine::Ref<engine::Label> textDescribe;
  ChooseBuyTipUIItem m_CheapItem, m_ExpensiveItem;

 private:
  void WhenCreated() override { instance = this; }
  void Buy(int payConfigId, int count) const;

  ChooseBuyData m_BuyData;
};

/// A notice for China Unicom's customers.
class CUUserPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<CUUserPanel>& fields);
  static void Show();

  void OnClose();
};

/// Sells the way back into the world cup.
class BuyWorldCupTicketUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<BuyWorldCupTicketUI>& fields);
  static inline engine::Ref<BuyWorldCupTicketUI> instance;
  static void Show();

  void Refresh();
  void OnClickBuyBtn();
  void OnClose();

  engine::Ref<engine::Label> textDescribe;
  int m_PayConfigID = 104;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
