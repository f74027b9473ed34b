#pragma once

#include "foundation/game_event.h"
#include "progression/panels/page_dots.h"
#include "progression/pay_data.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;
class ShoesAttr;
class UIModelHelper;
class UINodeHelper;
class UISliderListener;

/// One of the shoes panel's two places for a button. It shows one of its parts at a time.
struct ShoesButtonRow {
  static void Describe(engine::Fields<ShoesButtonRow>& fields);

  engine::Ref<engine::SceneObject> objBuyBtn, objUpgradeBtn, objOneKeyBtn, objMaxLevel;
};

/// Pages through all shoes and sells them and their levels.
class ShoesUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ShoesUI>& fields);
  static void Show(int shoesIndex);
  static inline engine::Ref<ShoesUI> instance;

  void OnClickBuyBtn() { Pay(DealReason::Unlock); }
  void OnClickUpgradeBtn() { Pay(DealReason::Upgrade); }
  void OnClickOnekeyUpgrade() { Pay(DealReason::QuickUpgrade); }
  void OnClickPreBtn() { Turn(-1); }
  void OnClickNextBtn() { Turn(1); }
  void OnSlider(bool isLeft) { Turn(isLeft ? -1 : 1); }
  void OnClickGiftBtn();
  /// Leaves the role panel on the owner of the shoes shown last.
  void OnClose();

  /// The shown shoes' item id less 1500.
  int cur_ShoesIndex = 0;
  engine::Ref<engine::Label> textName, textDescribe, textAttribute, textRole;
  engine::Ref<engine::Picture> imgCurLevel, imgMaxLevel, imgRole;
  engine::Ref<UINodeHelper> m_CurLevelNode, m_MaxLevelNode, m_CurLevelNodeCenter;
  engine::Ref<UIModelHelper> m_UIModelHelp;
  engine::Ref<UISliderListener> m_UISliderListener;
  engine::Ref<PageDots> m_NodeList;
  /// The gap between two indicators.
  float m_NodeDistance = 10;
  /// Older panels name the indicators' sprites here; empty keeps the row's own.
  std::string m_NodeNormalImageName, m_NodeSelectedImageName;
  ShoesButtonRow topRow, bottomRow;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  void OnItemEvent(const std::any& sender, const GameEvent& event);

  const ShoesAttr& Shoes() const;
  void Pay(DealReason reason);
  void Turn(int step);
  void Refresh();
  void RefreshNode();
  void RefreshButtons(const ShoesButtonRow& stepRow, const ShoesButtonRow& oneKeyRow);
};

}  // namespace tamber
