#pragma once

#include <array>

#include "engine/animation/motion.h"
#include "engine/ui/controls.h"
#include "ui/iptv_panel.h"

namespace tamber {

class FragmentExchangeData;

/// One offer of the winter party.
class WinterPartyExchangeItem : public engine::Component {
 public:
  static void Describe(engine::Fields<WinterPartyExchangeItem>& fields);

  void InitItem(const FragmentExchangeData& row, int pos);
  void OnClickExchangeBtn();

  engine::Ref<engine::Picture> imgReward, imgFragment;
  engine::Ref<engine::Label> textRewardNum, textNeedCollectionNum;
  /// The exchange button and its caption, which the click reaches by its message.
  engine::Ref<engine::Label> textExchange;
  engine::Ref<engine::SceneObject> btnExchange;
  /// Brings the offer in, and backwards takes it away.
  engine::Ref<engine::Motion> dotweenAnimations;

  const FragmentExchangeData* m_ExchangeData = nullptr;
  int m_pos = 0;

 private:
  void OfferShortfall(int missing) const;
  void ChangeDataItem();
  engine::Routine Replace(int putInID);
};

/// Where snowmen buy rewards. Each of three slots keeps its offer, across starts, until that is taken.
class WinterPartyUI : public IptvPanel {
 public:
  static constexpr int kSlots = 3;
  /// The row of a slot that needs a new one, or no row.
  static constexpr int kNoRow = -1;

  static void Describe(engine::Fields<WinterPartyUI>& fields);
  static inline engine::Ref<WinterPartyUI> instance;
  static void Show();
  /// Gives the slots their first offers back.
  static void SetDeleteRecord();
  static int StoredRow(int pos);
  static void StoreRow(int pos, int id);

  void RefreshPage();
  /// Draws a new offer for the slot, and then returns the row `putInID` to the pool.
  void RefreshExchangeItem(int putInID, int pos);
  void GoSelectedReward();
  void OnClose();

  int m_FragmentItemID = 1041;
  engine::Ref<engine::Label> textFragmentNum, lblTip;
  /// The season's title and prop pictures, with their New Year forms; nothing changes them.
  engine::Ref<engine::Picture> TitleImage, NewYearTitle, PropImage, NewYearProp;
  engine::Ref<engine::SceneObject> m_ExchangeItem, objExchangeFather;
  float WinterItemPosOri = -200, WinterItemPosStep = 200;
  /// Seconds between two offers coming up.
  float waitShowTime = 1;

  /// By slot; none for a slot without an offer.
  std::array<engine::Ref<WinterPartyExchangeItem>, kSlots> m_ExchangeItemObjList;
  /// The rows that no slot shows.
  std::vector<int> m_undisplayItemDataList;
  bool _isChangeItem = false;

 private:
  void WhenCreated() override;
  void ShowCount();
  void SetDisplayExchangeItem();
  int DrawFromPool();
  engine::Routine BringOffersUp();
  void DisplayExchangeItem(int id, int pos);

  std::array<int, kSlots> displayItemID{};
};

}  // namespace tamber
