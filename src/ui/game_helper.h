#pragma once

#include "engine/ui/controls.h"
#include "foundation/callbacks.h"
#include "foundation/l_tool.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_id.h"
#include "progression/pay_data.h"
#include "ui/purchase/pay_pos_custom.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

class PayConfigItem;

/// What the player is about to pay for, for the analytics log.
struct PayIntent {
  PayReason reason = PayReason::Buy;
  int itemId = -1;
  int itemLevel = -1;
  int param2 = -1;
  PayPosCustom position = PayPosCustom::UnDefine;
};

/// What all panels share: opening and closing by the phone path, small utilities, and the purchase flow.
class GameHelper {
 public:
  static bool IsIptv();
  /// Whether the menus exist, as they do not in a bare game scene.
  static bool isGame() { return bool(UIManager::instance); }

  // On a TV these turn "currentUI" into "iptvUI".
  static UIManager::Panel ShowPanelCustom(std::string_view panelName, int priority);
  /// Gives the panel's component: `ShowPanelCustom<ShopUI>(UIPanelNames::SHOPUI, Above(500))->Open(page)`.
  template <class Panel>
  static engine::Ref<Panel> ShowPanelCustom(std::string_view panelName, int priority) {
    return ShowPanelCustom(panelName, priority)->template Find<Panel>();
  }
  static void HidePanelCustom(std::string_view panelName, bool isDestroy);
  static UIManager::Panel GetPanelCustom(std::string_view panelName);
  /// The priority that lies that far above the top panel.
  static int Above(int depth) { return UIManager::instance->GetTopPanelZ() + depth; }

  static void ShowDialogPanel(std::string TipString, CallBack_Void_B callBack, bool isPay = false,
                              int payid = -1, std::string btnStr = {}, bool showShop = false,
                              int buyItemID = ItemID::None);
  /// A floating tip now; nothing without the menus.
  static void Tip(const std::string& tip);
  static engine::Routine showAlertTip(std::string tip, float delayTime);
  static engine::Routine YieldCallback(float t, CallBack_Void callback);

  // Without a sprite these hide the picture.
  static void SetSpriteCustom(engine::Ref<engine::Picture> image, std::string_view spriteName);
  static void SetSpriteCustom(engine::Ref<engine::Picture> image, engine::SpritePtr sprite);
  static void SetSpriteCustom(engine::Ref<engine::Button> button, std::string_view spriteName);
  static void SetSpriteCustom(engine::Ref<engine::Button> button, engine::SpritePtr sprite);
  /// The object's and all its descendants'.
  static void SetLayer(engine::SceneObject& object, engine::Layer layer);
  /// Fits the picture inside `size`, keeping its shape.
  static void setScaleBySize(engine::Ref<engine::Picture> image, engine::Vector2 size);
  static void addTouchListener(engine::SceneObject& object, CallBack_Void callbackLeft,
                               CallBack_Void callbackRight);
  /// Keeps the label showing the item's count.
  static void addItemListener(int itemId, engine::Ref<engine::Label> label);
  /// How many kinds of item carry the tag.
  static int getItemCountByTag(std::string_view tag);
  static void saveTimeByKey(std::string_view key, engine::DateTime time);
  /// `time` when nothing readable is stored.
  static engine::DateTime getTimeByKey(std::string_view key, engine::DateTime time);
  /// Writes a table of `count` copies of a row, for an author to fill in.
  template <class Row>
  static bool writeFile(const Row& c, std::string_view path, int count) {
    const std::vector<Row> rows(size_t(std::max(count, 0)), c);
    return WriteTable(path, rows);
  }

  // The purchase flow. It pays with fragments, else coins or diamonds, else money; when a row has no money
  // price it first sells the missing currency. Only success calls back. While a payment is pending, further
  // requests are ignored. A request code of -1 is none.
  /// Takes the price row and the target level from the thing.
  static void dealPay(const IPayData& payData, DealReason reason, PayPosCustom pos, CallBack_Void callback,
                      int reqCode = -1);
  static void dealPay(int payID, const IPayData& payData, int toLevel, DealReason reason, PayPosCustom pos,
                      CallBack_Void callback, int reqCode = -1);
  /// A plain buy of a price row.
  static void dealPay(int payID, int tolevel, int payLog1, int payLog2, PayReason reason, PayPosCustom payPos,
                      CallBack_Void callback);
  static void dealPay(const PayConfigItem* payItem, const IPayData* payData, int toLevel, DealReason reason,
                      CallBack_Void callback, bool force);
  static void dealPay(const PayConfigItem* payItem, int retCode, const IPayData* payData, int toLevel,
                      DealReason reason, CallBack_Void callback, bool force);
  /// Records the intent for analytics.
  static void sendPayLog(const IPayData& payData, int toLevel, DealReason reason, PayPosCustom pos);
  /// With `force` the row's money price counts as paid.
  static void dealPayLogic(const PayConfigItem* payItem, int reqCode, const IPayData* payData, int toLevel,
                           DealReason reason, CallBack_Void callback, bool force);
  static void OnPayResult(bool result, int params1, int params2);

  static inline bool s_isInPay = false;
  static inline Callback<const PayIntent&> onPayIntent;

 private:
  static bool WriteTable(std::string_view path, ConstTableRef rows);
  static void SellCurrency(int reqCode, int currency, int price);
  static void PayWithMoney(int reqCode);
  static void AwaitPayment(const std::function<bool()>& start);
  static void CompletePurchase();

  static inline const PayConfigItem* s_payItem = nullptr;
  static inline const IPayData* s_payData = nullptr;
  static inline int s_toLevel = 0;
  static inline DealReason s_reason = DealReason::Other;
  static inline CallBack_Void s_callback;
};

}  // namespace tamber
