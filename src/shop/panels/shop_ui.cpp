/*
 * Runs the shop with its two tabs, one for diamonds and one for props, in a full form and in a
 * form for iOS without charges. ShopPanel holds what both share: switching tabs, buying props and
 * playing videos for coins or diamonds. ShopUI adds the table of diamond offers, which LoadConfig
 * reads and filters, Refresh turns into cells and TurnPage scrolls. ShopUI::Show decides between
 * the two forms. Both keep isActivie true while open and call the stored callback when they close.
 */
#include "shop/panels/shop_ui.h"

#include <fmt/core.h>

#include "engine/animation/tween.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/file_util.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ShopUI)
ENGINE_COMPONENT(ShopUI_NoCharge)

namespace {

// What one prop costs and which label shows how many the player owns. The label is a pointer to a
// member, so one constant table serves whichever panel is open.
struct PropOffer {
  PropType type;
  int itemId;
  ItemAmount price;
  Ref<Label> ShopPanel::*owned;
};

// BuyProp charges these prices and the count labels follow this list, so a new prop needs a row
// here and a label in ShopPanel.
constexpr PropOffer kProps[] = {
    {PropType::DoubleCoin, ItemID::DoubleCoin, {ItemID::Diamond, 30}, &ShopPanel::textDoubleCoinCount},
    {PropType::StartFlyer, ItemIDCustom::StartFly, {ItemID::Coin, 2000}, &ShopPanel::textStartFlyCount},
    {PropType::Shield, ItemID::Shield, {ItemID::Diamond, 5}, &ShopPanel::textShieldCount},
    {PropType::Magnet, ItemID::Magnet, {ItemID::Diamond, 10}, &ShopPanel::textMagnetCount},
};

constexpr const char *kDiamondTab = "钻石商店", *kPropTab = "道具商店";
constexpr int kVideoDiamonds = 10;
// On iOS the cells stand in one row, further apart.
constexpr float kIosIndent = 20, kIosGap = 40, kIosRowY = -550;

template <class Predicate>
void RemoveFirst(std::vector<DiamondShopAttr>& rows, Predicate matches) {
  const auto found = std::ranges::find_if(rows, matches);
  // Erasing at the end of a vector is undefined, so a list without a match is left alone. With
  // several matches, only the first goes.
  if (found != rows.end()) rows.erase(found);
}

}  // namespace

void ShopPanel::Describe(Fields<ShopPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTitle", &ShopPanel::textTitle);
  fields.Add("textSwitchBtn", &ShopPanel::textSwitchBtn);
  fields.Add("textStartFlyCount", &ShopPanel::textStartFlyCount);
  fields.Add("textShieldCount", &ShopPanel::textShieldCount);
  fields.Add("textMagnetCount", &ShopPanel::textMagnetCount);
  fields.Add("textDoubleCoinCount", &ShopPanel::textDoubleCoinCount);
  fields.Add("objPropContent", &ShopPanel::objPropContent);
  fields.Add("objDiamondContent", &ShopPanel::objDiamondContent);
  fields.Add("m_GetCoin", &ShopPanel::m_GetCoin);
  fields.Add("m_GetDiamond", &ShopPanel::m_GetDiamond);
  fields.Message("OnClickSwitchBtn", &ShopPanel::OnClickSwitchBtn);
  fields.Message("OnClickDiamondBtn", &ShopPanel::OnClickDiamondBtn);
  fields.Message("OnClickPropBtn", &ShopPanel::OnClickPropBtn);
  fields.Message("OnClickBuyStartFly", &ShopPanel::OnClickBuyStartFly);
  fields.Message("OnClickBuyShield", &ShopPanel::OnClickBuyShield);
  fields.Message("OnClickBuyMagnet", &ShopPanel::OnClickBuyMagnet);
  fields.Message("OnClickBuyDoubleGold", &ShopPanel::OnClickBuyDoubleGold);
  fields.Message("OnClickBuyPropGift", &ShopPanel::OnClickBuyPropGift);
  fields.Message("OnClickCoinVedio", &ShopPanel::OnClickCoinVedio);
  fields.Message("OnClickDiamondVedio", &ShopPanel::OnClickDiamondVedio);
}

void ShopPanel::OpenTab(bool diamonds) {
  cur_IsShop = diamonds;
  textTitle->text = diamonds ? kDiamondTab : kPropTab;
  // The switch button carries the name of the tab it leads to, the opposite of the title.
  textSwitchBtn->text = diamonds ? kPropTab : kDiamondTab;
  objDiamondContent->SetActive(diamonds);
  objPropContent->SetActive(!diamonds);
  RefreshPropCounts();
}

void ShopPanel::OnClickSwitchBtn() { OpenTab(!cur_IsShop); }

void ShopPanel::RefershPropCount(PropType type) {
  // Finds the label through the table; with 3 owned it reads "已有:3". A type that has no row
  // changes nothing.
  for (const PropOffer& prop : kProps) {
    if (prop.type == type)
      (this->*prop.owned)->text = fmt::format("已有:{}", ItemManager::CountOf(prop.itemId));
  }
}

void ShopPanel::RefreshPropCounts() {
  for (const PropOffer& prop : kProps) RefershPropCount(prop.type);
}

void ShopPanel::BuyProp(PropType type) {
  // The result of the search is used without a test, so the type must have a row in kProps.
  const PropOffer& prop = *std::ranges::find(kProps, type, &PropOffer::type);
  GameHelper::onPayIntent({PayReason::Buy, prop.itemId, 1, -1, PayPosCustom::道具界面});
  // When the player cannot pay, the diamond tab opens, also for a prop that costs coins. The prop
  // is added only after UseItem has taken the price.
  if (!ItemManager::instance->UseItem(prop.price.itemID, prop.price.count)) return OpenTab(true);
  ItemManager::instance->AddItem(prop.itemId, 1);
  RefershPropCount(type);
}

void ShopPanel::OnClickBuyPropGift() {
  // The callback recounts all the props and not just one, as the gift is not tied to a single
  // label.
  GameHelper::dealPay(GiftManager::Gift(ItemIDCustom::PropGift), DealReason::Unlock, PayPosCustom::商店界面,
                      {this, &ShopPanel::RefreshPropCounts});
}

void ShopPanel::OnClickCoinVedio() { IosFreeVideoManager::PlayVideo(videoPosition, ItemID::Coin, m_GetCoin); }

void ShopPanel::OnClickDiamondVedio() {
  IosFreeVideoManager::PlayVideo(videoPosition, ItemID::Diamond, m_GetDiamond);
}

ShopUI::ShopUI() : ShopPanel(IosVideoType::商店界面, 2000, 10) {}

void ShopUI::Describe(Fields<ShopUI>& fields) {
  fields.Extends<ShopPanel>();
  fields.Add("cellTemplate", &ShopUI::cellTemplate);
  fields.Add("transItemFather", &ShopUI::transItemFather);
  fields.Add("IOSTransItemFather", &ShopUI::IOSTransItemFather);
  fields.Add("iosFreeCoin", &ShopUI::iosFreeCoin);
  fields.Add("iosFreeDiamond", &ShopUI::iosFreeDiamond);
  fields.Add("objFreeVideoBtn", &ShopUI::objFreeVideoBtn);
  fields.Add("objSwitchBtn", &ShopUI::objSwitchBtn);
  fields.Add("m_GiftPropPrice", &ShopUI::m_GiftPropPrice);
  fields.Add("m_SwitchBtnPosNormal", &ShopUI::m_SwitchBtnPosNormal);
  fields.Add("m_SwitchBtnPosIos", &ShopUI::m_SwitchBtnPosIos);
  fields.Add("CurShowImageName", &ShopUI::CurShowImageName);
  fields.Add("DontShowImageName", &ShopUI::DontShowImageName);
  fields.Add("m_StartPos", &ShopUI::m_StartPos);
  fields.Add("m_WidthAdd", &ShopUI::m_WidthAdd);
  fields.Add("m_HeightAdd", &ShopUI::m_HeightAdd);
  fields.Add("m_ColumnNum", &ShopUI::m_ColumnNum);
  fields.Add("m_LineNum", &ShopUI::m_LineNum);
  fields.Add("m_PageItemNum", &ShopUI::m_PageItemNum);
  fields.Add("m_IOSPageItemNum", &ShopUI::m_IOSPageItemNum);
  fields.Add("m_MoveAnimTime", &ShopUI::m_MoveAnimTime);
  fields.Message("OnClickNextPageBtn", &ShopUI::OnClickNextPageBtn);
  fields.Message("OnClickPrePageBtn", &ShopUI::OnClickPrePageBtn);
  fields.Message("OnClickPlayVideoBtn", &ShopUI::OnClickPlayVideoBtn);
  fields.Message("OnClose", &ShopUI::OnClose);
}

void ShopUI::Show(CallBack_Void onClose, bool isShowDiamondUI) {
  // Callers need not know which form of the shop applies; the callback and the choice of tab are
  // passed on unchanged.
  if (DataController::IsIos() && DataController::instance->Is_NoCharge) {
    return ShopUI_NoCharge::Show(std::move(onClose), isShowDiamondUI);
  }
  ShopUI& shop = *GameHelper::ShowPanelCustom<ShopUI>(UIPanelNames::SHOPUI, GameHelper::Above(500));
  shop.m_CallBack = std::move(onClose);
  isActivie = true;
  shop.Refresh(isShowDiamondUI);
  shop.CheckIosHandle();
}

namespace {
// Both tables are declared whatever the platform; SHOPXMLNAME picks one of the names at run time.
const DeclaredTable<std::vector<DiamondShopAttr>> kShopTable("ShopConfig"), kIosShopTable("ShopConfig-vios");
}  // namespace

std::string ShopUI::SHOPXMLNAME() { return DataController::IsIos() ? "ShopConfig-vios" : "ShopConfig"; }

void ShopUI::WhenCreated() {
  instance = this;
  LoadConfig();
}

void ShopUI::LoadConfig() {
  // LoadConfig also runs again from OnLoadConfig, so it starts from an empty list and applies the
  // filters anew.
  m_ShopAttrList.clear();
  FileUtil::loadConfig(SHOPXMLNAME(), m_ShopAttrList, {this, &ShopUI::OnLoadConfig});
  if (m_ShopAttrList.empty()) return LogError("wrong");
  // The four conditions must all hold for the row of SuperFavorableGift to stay; one that fails
  // removes it.
  const bool mobileUser = PaymentSDK::instance->mIsCMUserOnPC && !TovarinSDK::IsCX() && !TovarinSDK::IsCU() &&
                          !DataController::IsIos();
  if (!mobileUser) {
    RemoveFirst(m_ShopAttrList,
                [](const auto& row) { return row.itemId == ItemIDCustom::SuperFavorableGift; });
  }
  // The row for a video is dropped while adverts are closed for the shop. This is decided when the
  // table is loaded and not at each Show.
  if (!ZentraSDKAssist::isAdsOpen(IosVideoType::商店界面))
    RemoveFirst(m_ShopAttrList, &DiamondShopAttr::IsVideo);
}

void ShopUI::OnLoadConfig(const std::string& name) {
  // Reacts only to the table in use on this platform.
  if (name == SHOPXMLNAME()) LoadConfig();
}

void ShopUI::Refresh(bool isShowDiamondUI) {
  for (const Ref<SceneObject>& cell : Strip().Children()) cell->DestroyNow();
  // The list points to the cells destroyed just above, so it has to be emptied before AddCell
  // fills it again.
  m_ShopItemObjList.clear();
  const int rows = int(m_ShopAttrList.size());
  const int perPage = DataController::IsIos() ? m_IOSPageItemNum : m_PageItemNum;
  // Rounds up: 13 rows at 6 a page give (13 + 5) / 6 = 3 pages, and no rows give 0. The page size
  // must be above 0.
  m_PageAllCount = (rows + perPage - 1) / perPage;
  // The width leaves out one page: 3 pages of 3 columns make 6 column widths. The lower bound of 0
  // prevents a negative width when there are no pages.
  UiRect::Of(*transItemFather)
      .SetSize({m_WidthAdd * float(std::max(m_PageAllCount - 1, 0) * m_ColumnNum),
                m_HeightAdd * float(m_LineNum)});
  for (int index = 0; index < rows; ++index) AddCell(index);
  m_GiftPropPrice->SetPrice(GiftManager::Gift(ItemIDCustom::PropGift).unlockPayID, false);
  OpenTab(isShowDiamondUI);
}

void ShopUI::AddCell(int index) {
  // The order of the division matters, as it is meant to round down. With 6 items and 3 columns a
  // page, index 10 gives slot 4 and first column 10 / 6 * 3 = 3.
  const int slot = index % m_PageItemNum, firstColumn = index / m_PageItemNum * m_ColumnNum;
  const Ref<SceneObject> object = Instantiate(cellTemplate, Strip());
  if (DataController::IsIos()) {
    // One row only, so the slot is added as a whole: slot 4 after first column 3 stands in column
    // 7.
    object->SetLocalPosition({m_StartPos.x + kIosIndent + Pitch() * float(firstColumn + slot), kIosRowY, 0});
  } else {
    object->SetLocalPosition({m_StartPos.x + Pitch() * float(firstColumn + slot % m_ColumnNum),
                              m_StartPos.y - m_HeightAdd * float(slot / m_ColumnNum), 0});
  }
  const Ref<ShopItemUI> cell = object->Find<ShopItemUI>();
  cell->RefreshItem(m_ShopAttrList[index]);
  // Needs the row that RefreshItem has just stored. The position comes from the index, so a hidden
  // cell leaves its place free and the others do not move up.
  object->SetActive(!cell->IsMonthGift() || cell->IsCanShowMonthGift());
  if (object->IsActiveSelf()) m_ShopItemObjList.push_back(cell);
}

// Shared by AddCell and TurnPage; with different distances a page would not stop at the start of
// its first column.
float ShopUI::Pitch() const { return m_WidthAdd + (DataController::IsIos() ? kIosGap : 0); }

SceneObject& ShopUI::Strip() const {
  return *(DataController::IsIos() ? IOSTransItemFather : transItemFather);
}

void ShopUI::TurnPage(int step) {
  const int page = cur_PageIndex + step;
  // A step past the first or last page does nothing, and with no pages every step is refused.
  if (page < 0 || page >= m_PageAllCount) return;
  cur_PageIndex = page;
  // Worked out from the page number and not from where the strip is now, so a click during the
  // movement adds no error. A pitch of 200 with 3 columns puts page 2 at -1200.
  m_EndItemFatherPos = -Pitch() * float(m_ColumnNum * page);
  MoveTo(Strip(), {m_EndItemFatherPos, Strip().LocalPosition().y, 0}, m_MoveAnimTime).Unscaled();
}

void ShopUI::CheckIosHandle() {
  objFreeVideoBtn->SetActive(false);
  iosFreeCoin->SetActive(DataController::IsIos());
  iosFreeDiamond->SetActive(DataController::IsIos());
  objSwitchBtn->SetLocalPosition(m_SwitchBtnPosNormal);
}

void ShopUI::OnClickPlayVideoBtn() {
  LogClick("商店界面", "iOS视频按钮");
  IosFreeVideoManager::PlayVideo(IosVideoType::商店界面, ItemID::Diamond, kVideoDiamonds);
}

void ShopUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::SHOPUI, true);
  // Cleared before the callback, so code called from there already finds the shop closed.
  isActivie = false;
  m_CallBack();
}

ShopUI_NoCharge::ShopUI_NoCharge() : ShopPanel(IosVideoType::无计费点版本商店界面按钮, 5000, 20) {}

void ShopUI_NoCharge::Describe(Fields<ShopUI_NoCharge>& fields) {
  fields.Extends<ShopPanel>();
  fields.Message("OnClose", &ShopUI_NoCharge::OnClose);
}

void ShopUI_NoCharge::Show(CallBack_Void onClose, bool isShowDiamondUI) {
  ShopUI_NoCharge& shop =
      *GameHelper::ShowPanelCustom<ShopUI_NoCharge>(UIPanelNames::SHOPUI_NOCHARGE, GameHelper::Above(500));
  shop.m_CallBack = std::move(onClose);
  isActivie = true;
  // This form builds no cells, so opening the tab is all the drawing it needs.
  shop.OpenTab(isShowDiamondUI);
}

void ShopUI_NoCharge::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::SHOPUI_NOCHARGE, false);
  // Keeps the order of ShopUI::OnClose: hide, clear the flag, then call back.
  isActivie = false;
  m_CallBack();
}

}  // namespace tamber
