/*
 * Declares a panel that is opened through its static Show and keeps only the role's item id, from
 * which level, prices and captions are looked up whenever they are needed.
 */
#pragma once

#include "foundation/game_event.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;
class RoleAttr;
class UINodeHelper;

/// Shows a role's level beside its top level, and sells the next step or all of them.
class RoleUpgradeUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<RoleUpgradeUI>& fields);
  static void Show(int roleId, CallBack_Void callback = {});
  static inline engine::Ref<RoleUpgradeUI> instance;
  /// Runs whenever the panel goes away.
  static inline CallBack_Void CloseCallbackForPush;

  void Refresh();
  void OnClickUpgradeBtn();
  void OnClickOneKeyBtn();
  void OnClose();

  // An item id, set by Show before the first Refresh; upgrade events are compared with it.
  int cur_RoleID = 0;
  engine::Ref<UINodeHelper> cur_StarsNode, cur_BloodsNode, max_StarsNode, max_BloodsNode;
  engine::Ref<engine::Label> cur_CoinAdd, cur_PropAdd, max_CoinAdd, max_PropAdd, textUpgradeBtn,
      objOneKeyText;
  // Two captions for the second bonus, one pair for footballers and one for other roles.
  // RefreshData shows one pair and hides the other.
  engine::Ref<engine::SceneObject> cur_ShootText, cur_PropText, max_ShhotText, max_PropText;
  engine::Ref<engine::SceneObject> objUpgradeBtn, objOneKeyBtn, objMaxLevel;
  engine::Ref<engine::Picture> imgRole;
  engine::Ref<PayPriceHelper> m_UpgradePrice, m_OneKeyPrice;

 private:
  void WhenCreated() override;
  void WhenDisabled() override;
  void OnItemUpgrade(const std::any& sender, const GameEvent& event);

  const RoleAttr& Role() const;
  int Level() const;
  bool IsFreeUpgrade() const;
  void RefreshData();
  std::string UpgradeCaption() const;
  void UpgradeForDiamonds();
};

}  // namespace tamber
