#pragma once

#include <deque>

#include "foundation/callbacks.h"
#include "progression/inventory/item_id.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// One message for the dialog, with all that belongs to it.
struct DialogAttr {
  static constexpr int kNoPrice = -1, kOwnButtonText = -2;

  std::string msg;
  CallBack_Void_B callback;
  bool isPay = false;
  /// A row of the price table for the confirm button to show, or one of the two above.
  int mPayId = kNoPrice;
  std::string mBtnStr;
  /// On China Unicom, confirming a purchase opens the shop instead.
  bool isShowShop = false;
  int m_BuyItemID = ItemID::None;
  /// Hides the close button.
  bool m_closeBtn = false;
};

/// The modal message with a confirm and a close button. Messages wait their turn, and each one's callback
/// hears its answer exactly once.
class DialogUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<DialogUI>& fields);
  static void ShowDialog(std::string showText, CallBack_Void_B callback, bool isPay = false,
                         int payID = DialogAttr::kNoPrice, std::string btnStr = {}, bool showShop = false,
                         int itemid = ItemID::None, bool closeBtn = false);
  static void showNext();
  static void CloseDialog();
  /// The message on display, or the last one.
  static const DialogAttr& Shown() { return shown; }

  void OnButtonConfirmClicked();
  void OnButtonCancelClicked() { Answer(false); }
  void OnClose() { Answer(false); }
  void OnClickAndroidVideoBtn();

  static inline engine::Ref<DialogUI> instance;
  engine::Ref<engine::Label> DialogText, btnText;
  engine::Ref<engine::Button> ButtonCancel, buttonConfirm2;
  engine::Ref<engine::Picture> imgCloseBtn;
  engine::Ref<engine::SceneObject> objAndroidVideoBtn;
  /// Where the confirm button stands without and with the video button.
  engine::Vector3 m_BuyBtnPosOne, m_BuyBtnPosTwo;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void LabelButton();
  /// On a TV the remote starts on the free video while it is offered, else on the confirm.
  void FocusFreeVideo(bool video);
  void Answer(bool confirmed);

  static inline std::deque<DialogAttr> msgList;
  static inline DialogAttr shown;
  bool answered = false;
};

}  // namespace tamber
