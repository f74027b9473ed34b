/*
 * Runs a card table on which the picked card is drawn by weight, turned over and paid out, after
 * which the others turn to show what they held and an offer for them appears. A click goes from
 * the card to CardUI, which binds rows, starts the turns and hears back from a turn when the card
 * is edge-on, to swap the face, and at its end. The lists and counters in CardUI carry the round's
 * state, and RefreshPage clears them for a new round. Rewards enter the inventory at once, not
 * when the panel closes.
 */
#include "gameflow/cards/card_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/cards/card_manager.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "online/logs/log_sender.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/panels/vip_ui.h"
#include "ui/animation/turn_animations.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/purchase/pay_pos_custom.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(CardItemUI)
ENGINE_COMPONENT(CardUI)

namespace {

constexpr const char* kPage = "翻牌界面";
constexpr int kVideoPos = -6;
constexpr int kMostRewards = 9;

void AddOnce(std::vector<int>& list, int value) {
  if (std::ranges::count(list, value) == 0) list.push_back(value);
}

}  // namespace

void CardItemUI::Describe(Fields<CardItemUI>& fields) {
  fields.Add("objBack", &CardItemUI::objBack);
  fields.Add("objReward", &CardItemUI::objReward);
  fields.Add("objEffect", &CardItemUI::objEffect);
  fields.Add("imgLogo", &CardItemUI::imgLogo);
  fields.Add("imgBG", &CardItemUI::imgBG);
  fields.Add("textNum", &CardItemUI::textNum);
  fields.Add("isVipItem", &CardItemUI::isVipItem);
  fields.Add("m_CardAnim", &CardItemUI::m_CardAnim);
  fields.Message("OnClickCard", &CardItemUI::OnClickCard);
}

void CardItemUI::WhenCreated() {
  m_CardAnim->SetHalfEvent(WhileAlive([this](int stage) {
    const bool done = stage == 2;
    // The turn may report its end more than once.
    const CallBack_Void_B callback = done ? std::exchange(onShowResult, {}) : onShowResult;
    // Called through a local copy, since the callback may close the panel, and Reset then clears
    // onShowResult while the call is still running.
    callback(done);
  }));
}

// The item is made with the row's count, and GiveReward later pays out this item, so binding again
// replaces the reward.
void CardItemUI::Bind(const CardItem& card) {
  m_CardItem = card;
  m_BindItem = ItemManager::instance->CloneItem(card.itemId, card.count);
  ImageUtil::SetSprite(imgLogo, m_BindItem->spriteName);
  textNum->text = fmt::format("x{}", card.count);
}

void CardItemUI::Show(CallBack_Void_B callback, float delay) {
  onShowResult = std::move(callback);
  m_CardAnim->timeToShow = delay;
  m_CardAnim->reset();
  m_CardAnim->startIntro(true);
}

void CardItemUI::Hide() { m_CardAnim->startOutro(); }

void CardItemUI::Reset() {
  m_CardAnim->stop();
  m_CardAnim->SetEnabled(false);
  // A turn cut short here must not report to the table any more.
  onShowResult = {};
  objBack->SetActive(true);
  objReward->SetActive(false);
  objEffect->SetActive(false);
  Is_ShowContent = false;
  Object().SetLocalRotation(Quaternion::kIdentity);
}

void CardItemUI::ShowContent(bool isGet) {
  objBack->SetActive(false);
  objReward->SetActive(true);
  Is_ShowContent = true;
  // Winning does not light the glow here: GiveReward does, and true merely leaves it on.
  if (!isGet) objEffect->SetActive(false);
  ImageUtil::SetSprite(imgBG, "UI_fpgn_6");
}

void CardItemUI::GiveReward(bool showTip) {
  if (showTip)
    UIMangerExtendsion::ShowAlertPicTip(fmt::format("{}_{}", m_BindItem->itemId, m_BindItem->Count()));
  ItemManager::instance->AddItem(m_BindItem->itemId, m_BindItem->Count());
  objEffect->SetActive(true);
}

void CardItemUI::OnClickCard() {
  CardUI& table = *CardUI::instance;
  // Refreshed before any return, because the turning, bonus and buy-all steps read it later.
  table.Is_HasVip = VipManager::instance->IsVip();
  if (Is_ShowContent) return;
  if (isVipItem && !table.Is_HasVip) return VipPurchaseUI::Show(kPage);
  table.OnClickItem(*this);
}

void CardUI::Describe(Fields<CardUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_CardsList", &CardUI::m_CardsList);
  fields.Add("objCollectAllBtn", &CardUI::objCollectAllBtn);
  fields.Add("objIosFreeVideoBtn", &CardUI::objIosFreeVideoBtn);
  fields.Add("ZentraVideoBtn", &CardUI::ZentraVideoBtn);
  fields.Add("objCloseBtn", &CardUI::objCloseBtn);
  fields.Add("textDiamond", &CardUI::textDiamond);
  fields.Add("m_CollectionAllCost", &CardUI::m_CollectionAllCost);
  fields.Add("m_CollectionAllPayId", &CardUI::m_CollectionAllPayId);
  fields.Add("m_TimeToDelay", &CardUI::m_TimeToDelay);
  fields.Add("Is_ShowVipAtEnd", &CardUI::Is_ShowVipAtEnd);
  fields.Message("CollectionAll", &CardUI::CollectionAll);
  fields.Message("OnClickPlayVideoBtn", &CardUI::OnClickPlayVideoBtn);
  fields.Message("OnclickZentraVideoBtn", &CardUI::OnclickZentraVideoBtn);
  fields.Message("OnClose", &CardUI::OnClose);
}

void CardUI::Show(CallBack_Void_B callback, int) {
  CardManager::Initilize();
  GameHelper::ShowPanelCustom<CardUI>(UIPanelNames::CARDUI, 0)->ShowPage(std::move(callback));
}

void CardUI::ShowPage(CallBack_Void_B callback) {
  mCallback = std::move(callback);
  RefreshPage();
}

void CardUI::RefreshPage() {
  objCloseBtn->SetActive(false);
  getItems.clear();
  showItems.clear();
  animationCount = addCount = 0;
  hasGetVipReward = Is_CanBack = false;
  textDiamond->text = fmt::format("x{}", m_CollectionAllCost);
  for (int index = 0; index < std::ssize(m_CardsList); ++index) {
    CardItemUI& card = *m_CardsList[index];
    card.m_Index = index;
    if (m_CardType == CardType::V2) card.isVipItem = false;
    card.Reset();
  }
  HideOffer();
}

void CardUI::OnClickItem(CardItemUI& card) {
  LogSender::SendPageLog(false, kPage, "购买全部按钮", card.isVipItem ? "VIP" : "普通");
  // A click during a turn is dropped, or a second draw could start while cards are still being
  // turned.
  if (animationCount > 0) return;
  BindByWeight(card);
  // An ordinary pick ends the picking, so the other cards get distinct rows now: with six cards
  // and one id shown, five rows are asked for. A VIP pick deals them nothing, as an ordinary pick
  // may still follow.
  if (!card.isVipItem) {
    const std::vector<CardItem> rows =
        CardManager::GetRandomCard(int(m_CardsList.size() - showItems.size()), showItems);
    auto row = rows.begin();
    for (const Ref<CardItemUI>& other : m_CardsList) {
      if (other.Get() != &card && !other->Is_ShowContent && row != rows.end()) other->Bind(*row++);
    }
  }
  ShowCard(card);
  objCloseBtn->SetActive(true);
}

void CardUI::BindByWeight(CardItemUI& card) {
  // value() throws when no row matched, so the table needs rows whose rates reach the roll.
  card.Bind(CardManager::GetRandomCard().value());
  AddOnce(showItems, card.m_CardItem.id);
}

void CardUI::ShowCard(CardItemUI& card) {
  ++animationCount;
  card.Show([this, &card](bool done) { done ? OnPickTurned(card) : card.ShowContent(true); }, 0);
}

void CardUI::OnPickTurned(CardItemUI& card) {
  --animationCount;
  Is_CanBack = true;
  Collect(card, true);
  // Nine rewards leave the panel open; a tenth closes it.
  if (addCount > kMostRewards) return OnClose();
  if (card.isVipItem) return;
  for (const Ref<CardItemUI>& other : m_CardsList) {
    if (!IsStillToTurn(*other)) continue;
    // Counted one by one, so that clicks stay blocked until the last of these turns has ended.
    ++animationCount;
    other->Show([this, other](bool done) { done ? void(--animationCount) : Reveal(*other); }, m_TimeToDelay);
  }
}

// Decides which cards turn after the pick and, in Reveal, whether the last one is up. VIP cards
// that neither condition admits stay face down and do not hold back the offer.
bool CardUI::IsStillToTurn(const CardItemUI& card) const {
  return !card.Is_ShowContent && (!card.isVipItem || Is_HasVip || Is_ShowVipAtEnd);
}

void CardUI::Reveal(CardItemUI& card) {
  // A VIP player wins one VIP card as an extra; Collect sets hasGetVipReward, so a further one is
  // shown but not given.
  const bool bonus = card.isVipItem && Is_HasVip && !hasGetVipReward;
  if (bonus) {
    // Drawn anew by rate in place of the row dealt with the others, while the card is edge-on and
    // its face still unseen.
    std::erase(showItems, card.m_CardItem.id);
    BindByWeight(card);
    Collect(card, true);
  }
  card.ShowContent(bonus);
  if (addCount > kMostRewards) return OnClose();
  AddOnce(showItems, card.m_CardItem.id);
  // ShowContent has already marked this card face up, so the test succeeds at the last one.
  if (std::ranges::none_of(m_CardsList, [this](const auto& other) { return IsStillToTurn(*other); }))
    ShowOffer();
  if (getItems.size() == m_CardsList.size()) HideOffer();
}

void CardUI::Collect(CardItemUI& card, bool showTip) {
  card.GiveReward(showTip);
  ++addCount;
  AddOnce(getItems, card.m_Index);
  hasGetVipReward |= card.isVipItem;
}

// Shows exactly one button: the iOS video, else the Android video if one is open, else the
// purchase.
void CardUI::ShowOffer() {
  const bool ios = DataController::IsIos();
  const bool video = !ios && ZentraSDKAssist::isAdsOpen(kVideoPos);
  objIosFreeVideoBtn->SetActive(ios);
  ZentraVideoBtn->SetActive(video);
  objCollectAllBtn->SetActive(!ios && !video);
}

void CardUI::HideOffer() {
  for (const Ref<SceneObject>& button : {objCollectAllBtn, objIosFreeVideoBtn, ZentraVideoBtn})
    button->SetActive(false);
}

void CardUI::CollectionAll() {
  LogClick(kPage, "购买全部按钮");
  GameHelper::dealPay(m_CollectionAllPayId, 1, -1, -1, PayReason::Buy, PayPosCustom::翻牌界面,
                      {this, &CardUI::OnBuyCollectionAllSuccess});
}

void CardUI::OnBuyResult(bool result, int, int) {
  // The cards are not given here: a success starts the buy-all payment.
  if (result) CollectionAll();
}

void CardUI::OnClickPlayVideoBtn() {
  LogClick(kPage, "iOS视频按钮");
  IosFreeVideoManager::PlayVideo(kVideoPos, 0, 0, {this, &CardUI::OnVideoResult});
}

void CardUI::OnclickZentraVideoBtn() {
  LogClick(kPage, "Zentra视频按钮");
  ZentraSDKAssist::AndroidPlayVideo(kVideoPos, 0, 0, {this, &CardUI::OnVideoResult});
}

void CardUI::OnVideoResult(bool watched) {
  if (watched) OnBuyCollectionAllSuccess();
}

void CardUI::OnBuyCollectionAllSuccess() {
  std::vector<std::string> summary;
  for (const Ref<CardItemUI>& card : m_CardsList) {
    // Skips what is already won, and VIP cards unless the player is VIP, even if they were turned
    // over for show.
    if (std::ranges::count(getItems, card->m_Index) > 0 || (card->isVipItem && !Is_HasVip)) continue;
    // No tip for the single card; one summary follows for them all, such as "3_10,5_2".
    Collect(*card, false);
    card->ShowContent(true);
    summary.push_back(fmt::format("{}_{}", card->m_CardItem.itemId, card->m_CardItem.count));
  }
  if (!summary.empty()) UIMangerExtendsion::ShowAlertPicTip(Join(summary, ","));
  HideOffer();
}

void CardUI::OnClose() {
  if (!Is_CanBack) return;
  for (const Ref<CardItemUI>& card : m_CardsList) card->Reset();
  GameHelper::HidePanelCustom(UIPanelNames::CARDUI, true);
  // Emptied before the call, so the callback runs once and may open the panel again with a new
  // one.
  std::exchange(mCallback, {})(true);
}

}  // namespace tamber
