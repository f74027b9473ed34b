/*
 * Runs the party's exchange panel, whose slots offer rows of the exchange table. A refresh gives
 * each slot its stored row again or draws one from the pool of unshown rows, then brings the
 * offers up one by one. A click on an offer checks ownership and price and pays; the offer then
 * animates away, and the panel fills its slot anew. Stored rows outlive the panel, while the pool
 * and the offer objects are rebuilt at each refresh. The offers share _isChangeItem, which refuses
 * clicks during a swap.
 */
#include "events/winterparty/winter_party_ui.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "events/item_watcher.h"
#include "events/rules.h"
#include "gameflow/data_controller.h"
#include "online/logs/log_sender.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/fragment_widgets.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(WinterPartyExchangeItem)
ENGINE_COMPONENT(WinterPartyUI)

namespace {

// Row ids of the exchange table, not item ids, one for each slot from the left.
constexpr int initExchangeItemid[WinterPartyUI::kSlots] = {7, 6, 3};
/// Two pets and a pair of shoes, of which a second is of no use.
constexpr int kUniqueRewards[] = {36, 37, 1509};
constexpr int kSnowManPriceRow = 107;
// Replace waits this long before the offer can be destroyed; a wait shorter than the backward
// motion would cut it off.
constexpr float kLeaveSeconds = 1.1f;

std::string SlotKey(int pos) { return fmt::format("WINTER_PARTY_DISPLAY_ITEM_INDEX{}", pos); }

// The pool admits only ids whose row is not null, and the ids on show come from the pool, so
// DisplayExchangeItem can dereference the result untested.
const FragmentExchangeData* RowOf(int id) {
  return FragmentExchangeManager::instance->GetFragmenrExchangeData(id);
}

// A row that may be taken repeatedly never counts as used up, however many exchanges are recorded
// for it.
bool IsUsedUp(const FragmentExchangeData& row) {
  return row.isOnce == 1 && FragmentExchangeManager::GetExchangeTimes(row.id) > 0;
}

}  // namespace

void WinterPartyExchangeItem::Describe(engine::Fields<WinterPartyExchangeItem>& fields) {
  fields.Add("imgReward", &WinterPartyExchangeItem::imgReward);
  fields.Add("imgFragment", &WinterPartyExchangeItem::imgFragment);
  fields.Add("textRewardNum", &WinterPartyExchangeItem::textRewardNum);
  fields.Add("textNeedCollectionNum", &WinterPartyExchangeItem::textNeedCollectionNum);
  fields.Add("textExchange", &WinterPartyExchangeItem::textExchange);
  fields.Add("btnExchange", &WinterPartyExchangeItem::btnExchange);
  fields.Add("dotweenAnimations", &WinterPartyExchangeItem::dotweenAnimations);
  fields.Message("OnClickExchangeBtn", &WinterPartyExchangeItem::OnClickExchangeBtn);
}

void WinterPartyExchangeItem::InitItem(const FragmentExchangeData& row, int pos) {
  // Only a pointer is kept, so the row has to outlive the offer.
  m_ExchangeData = &row;
  m_pos = pos;
  GameHelper::SetSpriteCustom(imgReward, row.rewardIcon);
  GameHelper::SetSpriteCustom(imgFragment, row.fragmentIcon);
  textRewardNum->text = fmt::format("x{}", row.rewardCount);
  textNeedCollectionNum->text = fmt::format("x{}", row.exchangePrice);
}

void WinterPartyExchangeItem::OnClickExchangeBtn() {
  const FragmentExchangeData& row = *m_ExchangeData;
  LogSender::SendPageLog(false, "冬季派对界面", "兑换按钮", std::to_string(row.itemID));
  // The flag belongs to the panel, so a swap in one slot also refuses clicks in the others.
  if (WinterPartyUI::instance->_isChangeItem) return GameHelper::Tip("正在兑换，请稍后");
  // Nothing is paid here, yet the slot moves on as after a purchase, and a one-time row is
  // recorded as taken.
  if (std::ranges::count(kUniqueRewards, row.itemID) > 0 && ItemManager::Owns(row.itemID)) {
    GameHelper::Tip("已拥有该物品，此次点击无消耗");
    return ChangeDataItem();
  }
  // With a price of 30 and 12 owned, 18 are missing and the player is offered those; at 0 or less
  // the exchange can be paid.
  const int missing = row.exchangePrice - ItemManager::CountOf(row.fragmentID);
  if (missing > 0) return OfferShortfall(missing);
  GameHelper::dealPay(row, DealReason::Unlock, PayPosCustom::冬季派对界面,
                      {this, &WinterPartyExchangeItem::ChangeDataItem});
}

void WinterPartyExchangeItem::OfferShortfall(int missing) const {
  const int currency = m_ExchangeData->fragmentID;
  if (currency == ItemID::Diamond || currency == ItemID::Coin) {
    PaymentManager::instance->StartBuyItem(-1, currency, missing, {});
  } else if (currency == ItemIDCustom::SnowMan) {
    FragmentBuyTipUI::Show({currency, kSnowManPriceRow, missing});
  } else {
    engine::LogError("碎片类型错误");
  }
}

void WinterPartyExchangeItem::ChangeDataItem() {
  const FragmentExchangeData& row = *m_ExchangeData;
  // The test keeps a one-time row from being recorded twice. Once recorded, the row counts as used
  // up, so the call to Replace below passes kNoRow and the row does not return to the pool.
  if (row.isOnce == 1 && !IsUsedUp(row)) FragmentExchangeManager::SaveExchangeTimes(row.id);
  // The slot is emptied in storage before the animation, so if the game ends during the wait, the
  // next refresh draws for this slot instead of restoring the row just taken.
  WinterPartyUI::StoreRow(m_pos, WinterPartyUI::kNoRow);
  Run(Replace(IsUsedUp(row) ? WinterPartyUI::kNoRow : row.id));
}

engine::Routine WinterPartyExchangeItem::Replace(int putInID) {
  WinterPartyUI::instance->_isChangeItem = true;
  dotweenAnimations->PlayBackwards();
  co_await engine::Seconds(kLeaveSeconds);
  // This may destroy the offer whose routine is running, so nothing that uses the offer may
  // follow. It also lowers the flag raised above.
  WinterPartyUI::instance->RefreshExchangeItem(putInID, m_pos);
}

void WinterPartyUI::Describe(engine::Fields<WinterPartyUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_FragmentItemID", &WinterPartyUI::m_FragmentItemID);
  fields.Add("textFragmentNum", &WinterPartyUI::textFragmentNum);
  fields.Add("lblTip", &WinterPartyUI::lblTip);
  fields.Add("TitleImage", &WinterPartyUI::TitleImage).Optional();
  fields.Add("NewYearTitle", &WinterPartyUI::NewYearTitle).Optional();
  fields.Add("PropImage", &WinterPartyUI::PropImage).Optional();
  fields.Add("NewYearProp", &WinterPartyUI::NewYearProp).Optional();
  fields.Add("m_ExchangeItem", &WinterPartyUI::m_ExchangeItem);
  fields.Add("objExchangeFather", &WinterPartyUI::objExchangeFather);
  fields.Add("WinterItemPosOri", &WinterPartyUI::WinterItemPosOri);
  fields.Add("WinterItemPosStep", &WinterPartyUI::WinterItemPosStep);
  fields.Add("waitShowTime", &WinterPartyUI::waitShowTime);
  fields.Message("GoSelectedReward", &WinterPartyUI::GoSelectedReward);
  fields.Message("OnClose", &WinterPartyUI::OnClose);
}

void WinterPartyUI::Show() {
  GameHelper::ShowPanelCustom<WinterPartyUI>(UIPanelNames::WINTERPARTYUI, 0)->RefreshPage();
}

void WinterPartyUI::SetDeleteRecord() {
  for (int pos = 0; pos < kSlots; ++pos) StoreRow(pos, initExchangeItemid[pos]);
}

int WinterPartyUI::StoredRow(int pos) { return PlayerUtils::GetInt(SlotKey(pos), kNoRow); }

void WinterPartyUI::StoreRow(int pos, int id) { PlayerUtils::Save(SlotKey(pos), id); }

void WinterPartyUI::WhenCreated() {
  instance = this;
  WatchItems(*this, [this] { ShowCount(); });
}

void WinterPartyUI::RefreshPage() {
  for (auto& offer : m_ExchangeItemObjList) {
    if (offer) std::exchange(offer, {})->Object().Destroy();
  }
  // A swap cut short by the destruction above would otherwise leave the flag up and every exchange
  // click refused.
  _isChangeItem = false;
  SetDisplayExchangeItem();
  const DataController& hub = *DataController::instance;
  lblTip->text = !hub.isOpenWinterParty   ? "快去游戏中收集冰淇淋兑换奖品吧！"
                 : hub.isOpenNewYearParty ? "快去游戏中收集新年金猪兑换奖品吧！"
                                          : "快去游戏中收集圣诞雪人兑换奖品吧！";
  ShowCount();
}

void WinterPartyUI::ShowCount() {
  textFragmentNum->text = std::to_string(ItemManager::CountOf(m_FragmentItemID));
}

// Every slot claims its stored row before any draws, so that no row is on offer twice.
void WinterPartyUI::SetDisplayExchangeItem() {
  m_undisplayItemDataList.clear();
  for (int id = 0; id < FragmentExchangeManager::instance->OfferCount(); ++id) {
    // Ids without a row and one-time rows already taken stay out of the pool, so no slot can claim
    // or draw them.
    if (RowOf(id) && !IsUsedUp(*RowOf(id))) m_undisplayItemDataList.push_back(id);
  }
  for (int pos = 0; pos < kSlots; ++pos) {
    // Erasing both checks and claims the row. An id that is used up, unknown or claimed by an
    // earlier slot is not in the pool, so nothing is erased: with 7, 7 and 3 stored, the second
    // slot gets kNoRow and draws below.
    displayItemID[pos] = std::erase(m_undisplayItemDataList, StoredRow(pos)) > 0 ? StoredRow(pos) : kNoRow;
  }
  for (int pos = 0; pos < kSlots; ++pos) {
    if (displayItemID[pos] == kNoRow) StoreRow(pos, displayItemID[pos] = DrawFromPool());
  }
  // A second refresh while offers are still coming up would otherwise leave two routines filling
  // the same slots.
  StopAllRoutines();
  Run(BringOffersUp());
}

int WinterPartyUI::DrawFromPool() {
  std::vector<int>& pool = m_undisplayItemDataList;
  if (pool.empty()) return kNoRow;
  // The upper bound is exclusive: a pool of 4 gives an index from 0 to 3. An empty pool has to be
  // turned away before this.
  const int id = pool[engine::Random().Int(0, int(pool.size()))];
  std::erase(pool, id);
  return id;
}

engine::Routine WinterPartyUI::BringOffersUp() {
  for (int pos = 0; pos < kSlots; ++pos) {
    // The first offer appears at once; with the default wait, the others follow after 1 and 2
    // seconds.
    if (pos > 0) co_await engine::Seconds(waitShowTime);
    DisplayExchangeItem(displayItemID[pos], pos);
  }
}

void WinterPartyUI::DisplayExchangeItem(int id, int pos) {
  if (id == kNoRow) return;
  if (!m_ExchangeItem) return engine::LogError("m_ExchangeItem Is NULL !");
  const engine::Ref<engine::SceneObject> offer = engine::Instantiate(m_ExchangeItem, objExchangeFather);
  // The defaults put the three slots at -200, 0 and 200.
  offer->SetLocalPosition({WinterItemPosOri + WinterItemPosStep * float(pos), 0, 0});
  offer->SetActive(true);
  m_ExchangeItemObjList[pos] = offer->Find<WinterPartyExchangeItem>();
  m_ExchangeItemObjList[pos]->InitItem(*RowOf(id), pos);
}

void WinterPartyUI::RefreshExchangeItem(int putInID, int pos) {
  _isChangeItem = false;
  // Drawing comes before the old row goes back, so the slot cannot get the same row again at once.
  // If row 7 leaves and the pool holds 4 and 9, a draw of 9 leaves 4 and 7 for later.
  const int drawn = DrawFromPool();
  // With nothing else to offer, a row that can be taken again comes back.
  if (drawn == kNoRow && putInID != kNoRow) return m_ExchangeItemObjList[pos]->dotweenAnimations->Restart();
  std::exchange(m_ExchangeItemObjList[pos], {})->Object().Destroy();
  if (putInID != kNoRow) m_undisplayItemDataList.push_back(putInID);
  // With an empty pool and a used-up row, kNoRow is stored and the slot stays empty; a later
  // refresh tries to draw for it again.
  StoreRow(pos, displayItemID[pos] = drawn);
  DisplayExchangeItem(drawn, pos);
}

void WinterPartyUI::GoSelectedReward() {
  OnClose();
  GoCollecting();
}

void WinterPartyUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::WINTERPARTYUI, true); }

}  // namespace tamber
