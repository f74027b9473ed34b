#pragma once

#include "foundation/callbacks.h"
#include "progression/prop_type.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;

/// A row of "ShopConfig".
struct DiamondShopAttr {
  static void Describe(engine::Fields<DiamondShopAttr>& fields);
  bool IsVideo() const { return chargeId < 0; }

  int id = 0;
  /// Negative for a row that a video pays for.
  int chargeId = 0;
  std::string title = "超值";
  std::string content = "钻石x1";
  /// On iOS, in place of a hint.
  std::string giftContent = "赠送";
  std::string price = "5 万";
  std::string imageName = "UI_xr_zuanshi";
  int itemId = 0;
  int itemCount = 0;
  /// The cell shows a hint, and a tap tells the content.
  int isClickShowTip = 0;
  int isBuyOnce = 0;
  int isGift = 0;
  int isMonthGift = 0;
};

/// One cell of the diamond shop.
class ShopItemUI : public engine::Component {
 public:
  static void Describe(engine::Fields<ShopItemUI>& fields);

  void RefreshItem(const DiamondShopAttr& row);
  bool IsMonthGift() const { return cur_ItemAttr.isGift == 1 && cur_ItemAttr.isMonthGift == 1; }
  bool IsCanShowMonthGift() const;
  void OnClickItem();
  void OnClickBuyButton();

  engine::Ref<engine::Label> textTitle, textContent, textPrice;
  engine::Ref<engine::Picture> imgContent;
  engine::Ref<engine::Button> m_BuyButton;
  DiamondShopAttr cur_ItemAttr;

 private:
  bool IsSoldOut() const;
  void Buy();
  void OnBought();
  void OnPayBuyItemsCallBack(bool success, int chargeId, int nums);
};

/// What both shops have: two tabs, of which one sells props, and videos that give currency on iOS.
class ShopPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<ShopPanel>& fields);

  void OnClickSwitchBtn();
  void OnClickDiamondBtn() { OpenTab(true); }
  void OnClickPropBtn() { OpenTab(false); }
  void OnClickBuyStartFly() { BuyProp(PropType::StartFlyer); }
  void OnClickBuyShield() { BuyProp(PropType::Shield); }
  void OnClickBuyMagnet() { BuyProp(PropType::Magnet); }
  void OnClickBuyDoubleGold() { BuyProp(PropType::DoubleCoin); }
  void OnClickBuyPropGift();
  void OnClickCoinVedio();
  void OnClickDiamondVedio();
  void RefershPropCount(PropType type);

  engine::Ref<engine::Label> textTitle, textSwitchBtn;
  engine::Ref<engine::Label> textStartFlyCount, textShieldCount, textMagnetCount, textDoubleCoinCount;
  engine::Ref<engine::SceneObject> objPropContent, objDiamondContent;
  /// What a video gives.
  int m_GetCoin;
  int m_GetDiamond;
  /// The diamond tab is the one shown.
  bool cur_IsShop = true;

 protected:
  ShopPanel(int videoPosition, int coins, int diamonds)
      : m_GetCoin(coins), m_GetDiamond(diamonds), videoPosition(videoPosition) {}
  void OpenTab(bool diamonds);
  void RefreshPropCounts();

  CallBack_Void m_CallBack;

 private:
  void BuyProp(PropType type);

  int videoPosition;
};

/// The shop: pages of things that money buys, and props for coins or diamonds.
class ShopUI : public ShopPanel {
 public:
  static void Describe(engine::Fields<ShopUI>& fields);
  static inline engine::Ref<ShopUI> instance;
  static inline bool isActivie = false;
  static void Show(CallBack_Void onClose = {}, bool isShowDiamondUI = true);
  static std::string SHOPXMLNAME();

  ShopUI();
  void Refresh(bool isShowDiamondUI);
  void OnClickNextPageBtn() { TurnPage(1); }
  void OnClickPrePageBtn() { TurnPage(-1); }
  void OnClickPlayVideoBtn();
  void OnClose();

  engine::Ref<engine::SceneObject> cellTemplate, transItemFather, IOSTransItemFather;
  engine::Ref<engine::SceneObject> iosFreeCoin, iosFreeDiamond, objFreeVideoBtn, objSwitchBtn;
  engine::Ref<PayPriceHelper> m_GiftPropPrice;
  engine::Vector3 m_SwitchBtnPosNormal;
  // Older shops carry an iOS place for the switch and two picture names; nothing applies them.
  engine::Vector3 m_SwitchBtnPosIos{-170, 0, 0};
  std::string CurShowImageName, DontShowImageName;
  /// The first cell's place, and the steps to its neighbours.
  engine::Vector2 m_StartPos;
  float m_WidthAdd = 0, m_HeightAdd = 0;
  int m_ColumnNum = 3, m_LineNum = 2, m_PageItemNum = 6, m_IOSPageItemNum = 4;
  float m_MoveAnimTime = 0.5f;

  std::vector<DiamondShopAttr> m_ShopAttrList;
  std::vector<engine::Ref<ShopItemUI>> m_ShopItemObjList;
  int cur_PageIndex = 0;
  int m_PageAllCount = 0;
  float m_EndItemFatherPos = 0;

 private:
  void WhenCreated() override;
  void LoadConfig();
  void OnLoadConfig(const std::string& name);
  void AddCell(int index);
  float Pitch() const;
  engine::SceneObject& Strip() const;
  void TurnPage(int step);
  void CheckIosHandle();
};

/// The shop of an iOS build that sells nothing for money.
class ShopUI_NoCharge : public ShopPanel {
 public:
  static void Describe(engine::Fields<ShopUI_NoCharge>& fields);
  static inline engine::Ref<ShopUI_NoCharge> instance;
  static inline bool isActivie = false;
  static void Show(CallBack_Void onClose = {}, bool isShowDiamondUI = true);

  ShopUI_NoCharge();
  void OnClose();

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
