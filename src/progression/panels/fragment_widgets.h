#pragma once

#include <optional>

#include "foundation/game_event.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Offers to sell the fragments that an exchange lacks.
class FragmentBuyTipUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<FragmentBuyTipUI>& fields);
  static void Show(const FragmentBuyData& buyData);
  static inline engine::Ref<FragmentBuyTipUI> instance;

  void OnClickBuy();
  void PayExchangeCallBack(bool result, int chargeId, int count);
  void OnClose();

  engine::Ref<engine::Label> textDescribe;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh();
  bool BuyWith(int currency);

  std::optional<FragmentBuyData> m_BuyData;
  int m_TotalPrice = 0;
};

/// Shows how many fragments of one kind the player owns.
class FragmentNumExchange : public engine::Component {
 public:
  static void Describe(engine::Fields<FragmentNumExchange>& fields);

  void InitItem() { RefreshPage(); }
  void RefreshPage();
  void OnItemCountChangeEvent(const std::any& sender, const GameEvent& event);

  int m_FragmentItemID = 1041;
  engine::Ref<engine::Label> textFragmentNum;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
};

/// Numbers one cell of a picture in nine parts.
class FragnentInNineGrid : public engine::Component {
 public:
  static void Describe(engine::Fields<FragnentInNineGrid>& fields);

  int index = 0;
};

}  // namespace tamber
