/*
 * Lets the player page through the shoes, see what a pair gives, and buy it or raise its level.
 * The panel keeps an index from 0, and Shoes turns it into an item id for each lookup. Show and
 * Turn change the index and then redraw both the page and the page indicators, while an item event
 * redraws only the page. Purchases go out without a callback, so the page follows them through
 * those events. Closing hands the index back to the role panel.
 */
#include "progression/panels/shoes_ui.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/sprite.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "progression/panels/role_ui.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"
#include "ui/widgets/picture_rows.h"
#include "ui/widgets/swipe_listeners.h"

namespace tamber {

ENGINE_COMPONENT(ShoesUI)

namespace {

constexpr int kEntryAdvertPoint = 6;
// The row for the top level draws this many pips for each pair, whatever its own maxLevel says.
constexpr int kTopLevelPips = 5;

// Score and coin bonuses are fractions shown as whole per cents, rounded down: 0.25 gives 25%, and
// 0.125 gives 12%. The two durations are shown as they are, in seconds. An additionId of another
// type gives an empty text.
std::string BonusText(const ShoesAttr& shoes) {
  const float bonus = shoes.GetAdditionNum(shoes.Iitem()->Level());
  switch (AdditionManager::instance->GetAdditionAttr(shoes.additionId).Type()) {
    case AdditionType::积分:
      return fmt::format("结算分数加成+{}%", engine::FloorToInt(bonus * 100));
    case AdditionType::金币:
      return fmt::format("结算金币加成+{}%", engine::FloorToInt(bonus * 100));
    case AdditionType::吸铁石时间:
      return "吸铁石道具持续时间+" + engine::FloatText(bonus) + "秒";
    case AdditionType::开场飞行时间:
      return "开场飞行道具持续时间+" + engine::FloatText(bonus) + "秒";
    default:
      return {};
  }
}

PayPriceHelper& ShowPriced(const engine::Ref<engine::SceneObject>& button, int priceRow) {
  button->SetActive(true);
  // The price helper sits on the button or below it and may be inactive itself, so the search has
  // to include inactive objects.
  PayPriceHelper& price = *button->FindInChildren<PayPriceHelper>(engine::Search::IncludeInactive);
  price.SetPrice(priceRow, false);
  return price;
}

}  // namespace

void ShoesButtonRow::Describe(engine::Fields<ShoesButtonRow>& fields) {
  fields.Add("objBuyBtn", &ShoesButtonRow::objBuyBtn);
  fields.Add("objUpgradeBtn", &ShoesButtonRow::objUpgradeBtn);
  fields.Add("objOneKeyBtn", &ShoesButtonRow::objOneKeyBtn);
  fields.Add("objMaxLevel", &ShoesButtonRow::objMaxLevel);
}

void ShoesUI::Describe(engine::Fields<ShoesUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textName", &ShoesUI::textName);
  fields.Add("textDescribe", &ShoesUI::textDescribe);
  fields.Add("textAttribute", &ShoesUI::textAttribute);
  fields.Add("textRole", &ShoesUI::textRole);
  fields.Add("imgCurLevel", &ShoesUI::imgCurLevel);
  fields.Add("imgMaxLevel", &ShoesUI::imgMaxLevel);
  fields.Add("imgRole", &ShoesUI::imgRole);
  fields.Add("m_CurLevelNode", &ShoesUI::m_CurLevelNode);
  fields.Add("m_MaxLevelNode", &ShoesUI::m_MaxLevelNode);
  fields.Add("m_CurLevelNodeCenter", &ShoesUI::m_CurLevelNodeCenter);
  fields.Add("m_UIModelHelp", &ShoesUI::m_UIModelHelp);
  fields.Add("m_UISliderListener", &ShoesUI::m_UISliderListener);
  fields.Add("m_NodeList", &ShoesUI::m_NodeList);
  fields.Add("m_NodeDistance", &ShoesUI::m_NodeDistance);
  fields.Add("m_NodeNormalImageName", &ShoesUI::m_NodeNormalImageName);
  fields.Add("m_NodeSelectedImageName", &ShoesUI::m_NodeSelectedImageName);
  fields.Add("topRow", &ShoesUI::topRow);
  fields.Add("bottomRow", &ShoesUI::bottomRow);
  fields.Message("OnClickBuyBtn", &ShoesUI::OnClickBuyBtn);
  fields.Message("OnClickUpgradeBtn", &ShoesUI::OnClickUpgradeBtn);
  fields.Message("OnClickOnekeyUpgrade", &ShoesUI::OnClickOnekeyUpgrade);
  fields.Message("OnClickPreBtn", &ShoesUI::OnClickPreBtn);
  fields.Message("OnClickNextBtn", &ShoesUI::OnClickNextBtn);
  fields.Message("OnClickGiftBtn", &ShoesUI::OnClickGiftBtn);
  fields.Message("OnClose", &ShoesUI::OnClose);
}

void ShoesUI::Show(int shoesIndex) {
  ShoesUI& panel = *GameHelper::ShowPanelCustom<ShoesUI>(UIPanelNames::SHOESUI, 0);
  // ShowPanelCustom comes first because it yields the panel, so the index can be set only
  // afterwards. Both redraws then use the new index, and a gift prompt comes last, once the page
  // is complete.
  panel.cur_ShoesIndex = shoesIndex;
  panel.Refresh();
  panel.RefreshNode();
  GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::ShoesUI);
}

void ShoesUI::WhenCreated() {
  instance = this;
  m_NodeList->SetGap(m_NodeDistance);
  // An empty name leaves the indicator with the sprite it already has.
  if (!m_NodeNormalImageName.empty()) m_NodeList->m_NodeNormal = engine::LoadSprite(m_NodeNormalImageName);
  if (!m_NodeSelectedImageName.empty())
    m_NodeList->m_NodeSelect = engine::LoadSprite(m_NodeSelectedImageName);
  m_UISliderListener->OnSlideEvent = {this, &ShoesUI::OnSlider};
}

void ShoesUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // Listens only while the panel is enabled; WhenDisabled takes the same listener off again, and
  // the two calls must stay a pair.
  ListenToItems({this, &ShoesUI::OnItemEvent}, true);
  if (engine::Env().IsAndroid()) ZentraSDKAssist::AndroidPlayVideo(kEntryAdvertPoint, 0, 0, {});
}

void ShoesUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  ListenToItems({this, &ShoesUI::OnItemEvent}, false);
}

void ShoesUI::OnItemEvent(const std::any&, const GameEvent& event) {
  // An event may report a new count, as after a purchase, or a new level. Either redraws the page,
  // but only for the pair on show.
  if (RecountedItem(event) == Shoes().itemId || UpgradedItem(event) == Shoes().itemId) Refresh();
}

const ShoesAttr& ShoesUI::Shoes() const {
  // Index 2 stands for the item id ShoesStart + 2. An index without shoes throws here, so the
  // callers can use the reference without a test.
  const ShoesAttr* shoes = ShoesManager::instance->GetShoesAttr(ItemIDCustom::ShoesStart + cur_ShoesIndex);
  if (!shoes) throw std::out_of_range(fmt::format("there are no shoes number {}", cur_ShoesIndex));
  return *shoes;
}

void ShoesUI::Pay(DealReason reason) {
  MusicManager::PlayButtonClick();
  GameHelper::dealPay(Shoes(), reason, PayPosCustom::跑鞋界面, {});
}

void ShoesUI::Turn(int step) {
  cur_ShoesIndex = TurnPage(cur_ShoesIndex, step, ShoesManager::instance->m_ShoesConut());
  Refresh();
  RefreshNode();
}

void ShoesUI::Refresh() {
  // Chance decides whether the single step or the one-tap offer stands in the top row. It is drawn
  // anew at each refresh, so the rows may change places after an upgrade as well as on turning a
  // page.
  const bool stepOnTop = engine::Random().Int(0, 2) == 1;
  MusicManager::PlayShoesTipMusic(cur_ShoesIndex);

  const ShoesAttr& shoes = Shoes();
  const auto item = shoes.Iitem();
  textName->text = item->name;
  textRole->text = ItemManager::instance->GetItem(shoes.roleId)->name + "专属";
  textDescribe->text = shoes.describe;
  // An owned pair shows the bonus for its present level, one not owned the fixed text about what
  // unlocking gives.
  textAttribute->text = shoes.isGet() ? BonusText(shoes) : shoes.unlockAttributeDesc;
  for (const auto& picture : {imgCurLevel, imgMaxLevel}) picture->SetSprite(item->spriteName);
  imgRole->SetSprite(shoes.roleImageName);
  // Both rows show the present level, so they are always filled together.
  for (const auto& row : {m_CurLevelNode, m_CurLevelNodeCenter}) row->RefreshNode(item->Level());
  m_MaxLevelNode->RefreshNode(kTopLevelPips);
  if (stepOnTop) {
    RefreshButtons(topRow, bottomRow);
  } else {
    RefreshButtons(bottomRow, topRow);
  }
  m_UIModelHelp->init(shoes.itemId);
}

// Kept apart from Refresh because the indicators depend only on the index and the number of pairs,
// which an upgrade doesn't change.
void ShoesUI::RefreshNode() { m_NodeList->Show(ShoesManager::instance->m_ShoesConut(), cur_ShoesIndex); }

void ShoesUI::RefreshButtons(const ShoesButtonRow& stepRow, const ShoesButtonRow& oneKeyRow) {
  // Everything in both rows is switched off first. The rows may have swapped parts since the last
  // refresh, and a button left from then would stand beside the new one.
  for (const ShoesButtonRow& row : {stepRow, oneKeyRow}) {
    for (const auto& part : {row.objBuyBtn, row.objUpgradeBtn, row.objOneKeyBtn, row.objMaxLevel})
      part->SetActive(false);
  }
  const ShoesAttr& shoes = Shoes();
  const int level = shoes.Iitem()->Level();
  const bool atTop = level >= shoes.maxLevel;

  // The step row shows one of three things: the purchase, the top-level mark or the next step.
  // With a maxLevel of 5, an owned pair at level 3 gets the step priced for leaving 3, and one at
  // level 5 gets the mark in both rows.
  if (!shoes.isGet()) {
    ShowPriced(stepRow.objBuyBtn, shoes.unlockPayconfigId);
  } else if (atTop) {
    stepRow.objMaxLevel->SetActive(true);
  } else {
    ShowPriced(stepRow.objUpgradeBtn, shoes.getPayConfigIDUpgradeByLevel(level));
  }

  if (atTop) return oneKeyRow.objMaxLevel->SetActive(true);
  // Offered for a pair that isn't owned yet too, beside its purchase button.
  PayPriceHelper& oneKeyPrice = ShowPriced(oneKeyRow.objOneKeyBtn, shoes.onekeyUpgradePayId);
  // Added after ShowPriced has set the price, onto the text that is already there.
  if (!shoes.isGet() && DataController::instance->UseValidateUI()) oneKeyPrice.textMoney->text += "购买";
}

void ShoesUI::OnClickGiftBtn() {
  MusicManager::PlayButtonClick();
  // Once all shoes are unlocked the click only makes its sound.
  if (!ShoesManager::instance->IsAllShoesUnLock()) GiftShoesUI::Show();
}

void ShoesUI::OnClose() {
  MusicManager::PlayButtonClick();
  // The shoes' index is used as a role index, so the role panel opens on the role at the same
  // place in its list. This relies on shoes and roles being kept in the same order.
  if (RoleUI::instance) RoleUI::instance->ShowRoles(cur_ShoesIndex);
  GameHelper::HidePanelCustom(UIPanelNames::SHOESUI, false);
}

}  // namespace tamber
