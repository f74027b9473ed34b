#pragma once

#include <memory>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "foundation/callbacks.h"
#include "gameflow/cards/card_manager.h"
#include "ui/iptv_panel.h"

namespace tamber {

class CardAnima;
class Item;

/// One card on the table.
class CardItemUI : public engine::Component {
 public:
  static void Describe(engine::Fields<CardItemUI>& fields);

  void Bind(const CardItem& card);
  /// Flips. The callback hears false when the card stands edge-on, and true when the turn is done.
  void Show(CallBack_Void_B callback, float delay);
  void Hide();
  void Reset();
  /// Face up; a card that was not won has no glow.
  void ShowContent(bool isGet);
  void GiveReward(bool showTip);
  void OnClickCard();

  engine::Ref<engine::SceneObject> objBack, objReward, objEffect;
  engine::Ref<engine::Picture> imgLogo, imgBG;
  engine::Ref<engine::Label> textNum;
  bool isVipItem = false;
  engine::Ref<CardAnima> m_CardAnim;

  std::shared_ptr<Item> m_BindItem;
  CardItem m_CardItem;
  int m_Index = 0;
  bool Is_ShowContent = false;

 private:
  void WhenCreated() override;

  CallBack_Void_B onShowResult;
};

/// The card flip: the player picks one card, sees what the others held, and may then buy them all.
class CardUI : public IptvPanel {
 public:
  /// V2 has no VIP cards.
  enum class CardType { V1, V2 };

  static void Describe(engine::Fields<CardUI>& fields);
  static inline engine::Ref<CardUI> instance;

  /// The callback hears true when the panel closes.
  static void Show(CallBack_Void_B callback, int depth = 0);
  void ShowPage(CallBack_Void_B callback);
  void Test() { RefreshPage(); }

  void OnClickItem(CardItemUI& card);
  void CollectionAll();
  void OnBuyResult(bool result, int param1, int param2);
  void OnClickPlayVideoBtn();
  void OnclickZentraVideoBtn();
  /// Nothing until a card has been won.
  void OnClose();

  std::vector<engine::Ref<CardItemUI>> m_CardsList;
  engine::Ref<engine::SceneObject> objCollectAllBtn, objIosFreeVideoBtn, ZentraVideoBtn, objCloseBtn;
  engine::Ref<engine::Label> textDiamond;
  /// The price on show, and the price row that is paid.
  int m_CollectionAllCost = 50, m_CollectionAllPayId = 101;
  float m_TimeToDelay = 0.5f;
  /// The VIP cards turn over for everyone.
  bool Is_ShowVipAtEnd = false;

  bool Is_CanBack = true;
  bool Is_HasVip = false;

 private:
  void WhenCreated() override { instance = this; }

  void RefreshPage();
  void BindByWeight(CardItemUI& card);
  void ShowCard(CardItemUI& card);
  void OnPickTurned(CardItemUI& card);
  void Reveal(CardItemUI& card);
  bool IsStillToTurn(const CardItemUI& card) const;
  void Collect(CardItemUI& card, bool showTip);
  void ShowOffer();
  void HideOffer();
  void OnVideoResult(bool watched);
  void OnBuyCollectionAllSuccess();

  CardType m_CardType = CardType::V1;
  CallBack_Void_B mCallback;
  /// The positions of the cards collected, and the table ids shown.
  std::vector<int> getItems, showItems;
  bool hasGetVipReward = false;
  /// Flips under way, and rewards given.
  int animationCount = 0, addCount = 0;
};

}  // namespace tamber
