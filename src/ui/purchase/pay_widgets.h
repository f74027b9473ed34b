#pragma once

#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

class IPayData;
class PayConfigItem;

/// Shows a row of the price table on a button. Any of its parts may be missing.
class ButtonPayConfig : public engine::Component {
 public:
  static void Describe(engine::Fields<ButtonPayConfig>& fields);

  /// An id of -1 is no row. The button is hidden while `stringPrice`, its caption, is empty.
  void InitPayConfig(int id, CallBack_Void callback, std::string stringPrice, std::string stringPriceNot,
                     int number);
  void InitPayConfig(const PayConfigItem* row, CallBack_Void callback, std::string stringPrice,
                     std::string stringPriceNot, int number);
  void InitPayConfig(const PayConfigItem* row);
  void Refresh();
  void RefreshNumber(int number);

  const PayConfigItem* m_payConfig = nullptr;
  std::string m_stringPrice, m_stringPriceNot;
  int m_number = 0;
  /// Kept for the owner.
  CallBack_Void m_callback;
  engine::Ref<engine::Label> m_labelButton, m_labelPay, m_labelNumber, m_labelFragment;
  engine::Ref<engine::Picture> m_spritePay, m_spriteFragment;
  engine::Ref<engine::SceneObject> m_objectNumber, m_objectFragment;

 private:
  void RefreshPay(std::string_view icon, const std::string& price, const std::string& buttonText);
  void RefreshFragment(const std::string& label, std::string_view sprite, bool show);
};

/// Asks once more before a money purchase, during a store's review.
class PayBtnExaminationUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PayBtnExaminationUI>& fields);
  /// Calls back only to say yes, and at once outside a review.
  static void ShowDialog(const PayConfigItem& payItem, const IPayData* paydata, CallBack_Void_B callback);

  void OnClose();

  static inline engine::Ref<PayBtnExaminationUI> instance;
  engine::Ref<engine::Button> confirmBtn, cancleBtn;
  engine::Ref<engine::Label> showText;
  CallBack_Void_B mCallback;
  const PayConfigItem* mPayItem = nullptr;
  const IPayData* mPaydata = nullptr;

 private:
  void WhenCreated() override;
};

/// The price rows that a build does not offer.
class PayConfigBlock : public engine::Component {
 public:
  static void Describe(engine::Fields<PayConfigBlock>& fields);

  bool isInList(int payID) const { return std::ranges::count(BlockPayIDList, payID) > 0; }

  static inline engine::Ref<PayConfigBlock> instance;
  bool isBlockPayID = false;
  std::vector<int> BlockPayIDList;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
