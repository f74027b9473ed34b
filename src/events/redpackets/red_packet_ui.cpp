/*
 * Runs the red packet panel as a loop of entrance, choice, opening and result. TakeRow puts the
 * current table row in myItem, and the later steps read costs, pools and the pushed item from
 * there. Choose remembers the side, Pay takes the cards and shows the closed packet, and OnOpen
 * draws and grants the rewards. OnCloseResult moves on to the next row and starts the loop again
 * through BackToStart. The active flags of the StepsUI objects are the only record of the current
 * view, so handlers ask IsShowing before they act.
 */
#include "events/redpackets/red_packet_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "events/item_watcher.h"
#include "events/rules.h"
#include "foundation/common_tools.h"
#include "foundation/file_util.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "online/logs/log_sender.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/panels/buy_prompts.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(RedPacketInfo)
ENGINE_COMPONENT(RedPacketUI)

namespace {

constexpr float kFanSeconds = 1, kAdmireSeconds = 1;
/// Among the entrance's animations.
constexpr size_t kThrowAnimation = 1;

// The date is part of the key, so a new day starts from a missing entry and nothing has to reset
// the count.
std::string TodayKey() { return "EveryDay_RedPacket_Open_Count_" + engine::DateTime::Now().ShortDate(); }

std::shared_ptr<Item> ItemOf(int itemId) { return ItemManager::instance->GetItem(itemId); }

/// No item for a malformed text.
ItemAmount AmountOf(std::string_view text) {
  const std::vector<int> numbers = ParseNumbers(text, '_');
  return numbers.size() < 2 ? ItemAmount{} : ItemAmount{numbers[0], numbers[1]};
}

bool IsCard(int itemId) { return itemId == ItemIDCustom::whiteCard || itemId == ItemIDCustom::RedCard; }

void ShowCost(std::string_view text, engine::Picture& icon, engine::Label& label) {
  const ItemAmount cost = AmountOf(text);
  // A cost that is not a card leaves the icon unchanged, since there may be no item to take a
  // sprite from.
  if (IsCard(cost.itemID)) icon.SetSprite(ItemOf(cost.itemID)->spriteName);
  label.text = fmt::format("x{}", cost.count);
}

/// The nearest row below stands in for a missing one.
RedPacketItem RowAt(const std::map<int, RedPacketItem>& rows, int lv) {
  // upper_bound finds the first row above lv, and the one before it is the row wanted. With rows
  // 0, 1 and 3, level 2 gets row 1. If no row is at or below lv, an empty row comes back.
  const auto after = rows.upper_bound(lv);
  return after == rows.begin() ? RedPacketItem() : std::prev(after)->second;
}

}  // namespace

void RedPacketInfo::Describe(engine::Fields<RedPacketInfo>& fields) {
  fields.Add("imgIcon", &RedPacketInfo::imgIcon);
  fields.Add("textNum", &RedPacketInfo::textNum);
  fields.Add("particle", &RedPacketInfo::particle);
}

void RedPacketInfo::UpdateInfo(std::string_view spriteName, const std::string& count,
                               engine::Vector3 target) {
  particle->SetActive(false);
  imgIcon->SetSprite(spriteName);
  textNum->text = "x" + count;
  // The icon moves from wherever it stands, so the caller has to place it at the start point
  // first.
  engine::MoveTo(Object(), target, kFanSeconds).With(engine::Ease::OutBack);
}

void RedPacketUI::Describe(engine::Fields<RedPacketUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("StepsUI", &RedPacketUI::StepsUI);
  fields.Add("Btn_Close", &RedPacketUI::Btn_Close);
  fields.Add("Btn_Receive", &RedPacketUI::Btn_Receive);
  fields.Add("imgPriceLeft", &RedPacketUI::imgPriceLeft);
  fields.Add("imgPriceRight", &RedPacketUI::imgPriceRight);
  fields.Add("textPriceLeft", &RedPacketUI::textPriceLeft);
  fields.Add("textPriceRight", &RedPacketUI::textPriceRight);
  fields.Add("textWhiteCard", &RedPacketUI::textWhiteCard);
  fields.Add("textRedCard", &RedPacketUI::textRedCard);
  fields.Add("text_UseTimes", &RedPacketUI::text_UseTimes);
  fields.Add("textGetRewarBtn", &RedPacketUI::textGetRewarBtn);
  fields.Add("showDoubleReward", &RedPacketUI::showDoubleReward);
  fields.Add("showDoubleRewardAnimation", &RedPacketUI::showDoubleRewardAnimation);
  fields.Add("openEffect", &RedPacketUI::openEffect);
  fields.Add("itemTemplate", &RedPacketUI::itemTemplate);
  fields.Add("myTrans2D", &RedPacketUI::myTrans2D);
  fields.Add("itemRadius", &RedPacketUI::itemRadius);
  fields.Add("myani", &RedPacketUI::myani);
  fields.Add("allAni", &RedPacketUI::allAni);
  fields.Add("myAniRedPacket", &RedPacketUI::myAniRedPacket);
  fields.Add("delayThrowTime", &RedPacketUI::delayThrowTime);
  fields.Add("m_GetRewardPrice", &RedPacketUI::m_GetRewardPrice);
  fields.Add("m_UIModelHelper", &RedPacketUI::m_UIModelHelper);
  fields.Add("objPush", &RedPacketUI::objPush);
  fields.Add("m_BuyCheapPayConfigId_WhiteCard", &RedPacketUI::m_BuyCheapPayConfigId_WhiteCard);
  fields.Add("m_BuyCheapCount_WhiteCard", &RedPacketUI::m_BuyCheapCount_WhiteCard);
  fields.Add("m_BuyExpensiveConfigId_WhiteCard", &RedPacketUI::m_BuyExpensiveConfigId_WhiteCard);
  fields.Add("m_BuyExpensiveCount_WhiteCard", &RedPacketUI::m_BuyExpensiveCount_WhiteCard);
  fields.Add("m_BuyCheapPayConfigId_RedCard", &RedPacketUI::m_BuyCheapPayConfigId_RedCard);
  fields.Add("m_BuyCheapCount_RedCard", &RedPacketUI::m_BuyCheapCount_RedCard);
  fields.Add("m_BuyExpensiveConfigId_RedCard", &RedPacketUI::m_BuyExpensiveConfigId_RedCard);
  fields.Add("m_BuyExpensiveCount_RedCard", &RedPacketUI::m_BuyExpensiveCount_RedCard);
  fields.Add("strDescribe", &RedPacketUI::strDescribe);
  fields.Message("OnButtonLeft", &RedPacketUI::OnButtonLeft);
  fields.Message("OnButtonRight", &RedPacketUI::OnButtonRight);
  fields.Message("OnOpen", &RedPacketUI::OnOpen);
  fields.Message("OnCloseResult", &RedPacketUI::OnCloseResult);
  fields.Message("OnReceive", &RedPacketUI::OnReceive);
  fields.Message("OnClose", &RedPacketUI::OnClose);
}

void RedPacketUI::Show() {
  GameHelper::ShowPanelCustom<RedPacketUI>(UIPanelNames::REDPACKETUI, GameHelper::Above(500))->Refresh();
}

int RedPacketUI::OpenedToday() { return engine::Prefs().Int(TodayKey()); }

namespace {
const DeclaredTable<std::vector<RedPacketItem>> kPackets("RedPacketConfig");
const DeclaredTable<std::vector<RedPacketRewardItem>> kRewards("RedPacketRewardConfig");
}  // namespace

void RedPacketUI::WhenCreated() {
  instance = this;
  WatchItems(*this, [this] { ShowCounts(); });
  std::vector<RedPacketItem> packets;
  FileUtil::loadConfig("RedPacketConfig", packets);
  // Guide rows and level rows have separate maps because both count by lv. emplace keeps the first
  // row when an lv occurs twice.
  for (const RedPacketItem& row : packets) (row.isGuide ? guideItems : configs).emplace(row.lv, row);
  // The map is sorted by level, so its last key is the highest one.
  RedLevelMax = configs.empty() ? 0 : configs.rbegin()->first;
  std::vector<RedPacketRewardItem> rewards;
  FileUtil::loadConfig("RedPacketRewardConfig", rewards);
  for (const RedPacketRewardItem& row : rewards) rewardCfg.emplace(row.id, row);
}

// A guide that was left unfinished is not taken up again.
void RedPacketUI::Refresh() {
  // Cleared before BackToStart, which would otherwise announce the rewards of an earlier visit
  // again.
  awardInfo.clear();
  RedLevel = 0;
  // The flag is read before it is set below. On the first visit it is still false and the guide
  // runs; on later visits the step jumps to the end of the guide, which makes IsGuiding false.
  if (IsRedPacketGuided()) redPacketGuidedStep.Set(int(guideItems.size()));
  IsRedPacketGuided.Set(true);
  // The row must be in place before the entrance ends, because SetUpChoice shows its costs.
  TakeRow();
  isMonkeyOut = false;
  BackToStart();
  ShowCounts();
}

bool RedPacketUI::IsGuiding() const { return redPacketGuidedStep() < std::ssize(guideItems); }

void RedPacketUI::TakeRow() {
  myItem = IsGuiding() ? RowAt(guideItems, redPacketGuidedStep()) : RowAt(configs, RedLevel);
}

void RedPacketUI::ShowCounts() {
  textWhiteCard->text = fmt::format("x{}", ItemManager::CountOf(ItemIDCustom::whiteCard));
  textRedCard->text = fmt::format("x{}", ItemManager::CountOf(ItemIDCustom::RedCard));
  text_UseTimes->text =
      fmt::format("今日剩余次数：{}/{}", kTriesADay - std::clamp(OpenedToday(), 0, kTriesADay), kTriesADay);
}

void RedPacketUI::ShowView(std::optional<View> view) {
  // An empty view equals none of the three, so nullopt hides them all, as during the entrance.
  for (const View each : {kChoose, kOpen, kResult}) StepsUI.at(each)->SetActive(each == view);
  Refocus(*this);
}

// Each call rolls anew. The result only switches signs and an animation; the amounts granted come
// from DrawRewards alone.
bool RedPacketUI::RollDouble() const { return RollPercent() < myItem.doubleRandom; }

void RedPacketUI::BackToStart() {
  ClearResult();
  ShowView(std::nullopt);
  if (!awardInfo.empty()) GameHelper::Tip("恭喜获得：" + awardInfo);
  // Stops an entrance or delayed sound that is still running. It has to come before Run, or the
  // new entrance would be stopped as well.
  StopAllRoutines();
  Run(Entrance());
}

engine::Routine RedPacketUI::Entrance() {
  isMonkeyOut = !isMonkeyOut;
  for (const Ref<SceneObject>& packet : myAniRedPacket) packet->SetActive(true);
  // Plays each animation for its full length and leaves out the last, which loops below while the
  // player chooses. Writing i + 1 avoids a wrap-around when the list is empty.
  for (size_t i = isMonkeyOut ? 0 : kThrowAnimation; i + 1 < allAni.size(); ++i) {
    myani->Play(allAni[i], false);
    if (i == kThrowAnimation) ShowThrowRedPackageSound();
    co_await engine::Seconds(myani->Length(allAni[i]));
  }
  myani->Play(allAni.at(allAni.size() - 1), true);
  for (const Ref<SceneObject>& packet : myAniRedPacket) packet->SetActive(false);
  // The choice appears only now, so no button of it can be pressed while the packets are still
  // being thrown.
  ShowView(kChoose);
  SetUpChoice();
}

void RedPacketUI::ShowThrowRedPackageSound() {
  Run(GameHelper::YieldCallback(delayThrowTime, [] { MusicManager::PlayOneShotUI("throwRedPackage"); }));
}

void RedPacketUI::SetUpChoice() {
  ShowCost(myItem.costLeft, *imgPriceLeft, *textPriceLeft);
  ShowCost(myItem.costRight, *imgPriceRight, *textPriceRight);
  const bool doubled = RollDouble();
  for (const Ref<SceneObject>& marker : showDoubleReward) marker->SetActive(doubled);
}

void RedPacketUI::Choose(bool left) {
  Click("红包界面", left ? "金币红包按钮" : "钻石红包按钮");
  // Kept beyond this call: OnPayResult pays again for the same side after a purchase, and
  // DrawRewards picks the pool by it.
  isClickLeft = left;
  Pay();
}

void RedPacketUI::OnPayResult(bool result, int, int) {
  // The purchase only brings in the cards. Pay then runs from the top, so the daily limit and the
  // card count are checked again.
  if (result) Pay();
}

// The order matters: the limit is checked before any card is spent, and the day's count goes up
// only after UseItem has succeeded. A refused payment therefore uses up no try.
void RedPacketUI::Pay() {
  if (OpenedToday() >= kTriesADay) return GameHelper::Tip("今日开启次数已达上限！");
  const ItemAmount cost = AmountOf(isClickLeft ? myItem.costLeft : myItem.costRight);
  // A cost that names neither card, such as that of an empty row, spends nothing and leads to the
  // red card offer.
  if (!IsCard(cost.itemID)) return OfferCards(ItemIDCustom::RedCard);
  LogSender::SaveIntentPayInfo(PayReason::Buy, cost.itemID, 1, cost.count, PayPosCustom::红包界面, "");
  if (!ItemManager::instance->UseItem(cost.itemID, cost.count)) return OfferCards(cost.itemID);
  engine::Prefs().SetInt(TodayKey(), OpenedToday() + 1);
  ShowCounts();
  ShowView(kOpen);
}

void RedPacketUI::OfferCards(int card) const {
  if (card == ItemIDCustom::whiteCard) {
    return ChooseBuyTipUI::Show({card, strDescribe, m_BuyCheapPayConfigId_WhiteCard,
                                 m_BuyCheapCount_WhiteCard, m_BuyExpensiveConfigId_WhiteCard,
                                 m_BuyExpensiveCount_WhiteCard});
  }
  ChooseBuyTipUI::Show({card, strDescribe, m_BuyCheapPayConfigId_RedCard, m_BuyCheapCount_RedCard,
                        m_BuyExpensiveConfigId_RedCard, m_BuyExpensiveCount_RedCard});
}

void RedPacketUI::OnOpen() {
  // ShowView below leaves kOpen before anything is granted, so a second press ends here and one
  // payment cannot give rewards twice.
  if (!IsShowing(kOpen)) return;
  MusicManager::PlayOneShotUI("openRedPackage");
  ShowView(kResult);
  CommonTools::PlayEffect(openEffect);
  showDoubleRewardAnimation->SetActive(RollDouble());
  const std::vector<ItemAmount> rewards = DrawRewards();
  awardInfo.clear();
  for (const ItemAmount& reward : rewards) {
    // Rewards are granted on opening, not on closing the result, so leaving the panel from the
    // result view does not lose them.
    ItemManager::instance->AddItem(reward.itemID, reward.count);
    // Collected here for the tip that BackToStart shows once the result is closed.
    awardInfo += fmt::format("{} x{}\n", ItemOf(reward.itemID)->name, reward.count);
  }
  FanOut(rewards);
  ShowPush();
}

std::vector<ItemAmount> RedPacketUI::DrawRewards() const {
  const std::vector<int> ids = isClickLeft ? RedPacketItem::GetItemId(myItem.randomLeft, myItem.getNumLeft)
                                           : RedPacketItem::GetItemId(myItem.randomRight, myItem.getNumRight);
  std::vector<ItemAmount> rewards;
  for (const int id : ids) {
    // An id without a row and a row with malformed text both end as an empty amount. It is logged
    // and skipped, and the other rewards are still given.
    const ItemAmount reward = rewardCfg.contains(id) ? AmountOf(rewardCfg.at(id).reward) : ItemAmount{};
    if (reward.count > 0) {
      rewards.push_back(reward);
    } else {
      engine::LogError(fmt::format("RedPacketRewardConfig has no reward {}", id));
    }
  }
  return rewards;
}

void RedPacketUI::FanOut(const std::vector<ItemAmount>& rewards) {
  // Spreads the icons evenly over a half circle above the parent, without using its ends. Two
  // rewards give a step of 60 and the angles 60 and 120; at radius 240 the first lands near (-120,
  // 208). One reward goes straight up to (0, 240). The minus before the cosine makes the row run
  // from left to right.
  const int step = 180 / (int(rewards.size()) + 1);
  int degrees = 0;
  for (const ItemAmount& reward : rewards) {
    const float angle = float(degrees += step) * engine::kDegreesToRadians;
    const Ref<SceneObject> icon = engine::Instantiate(itemTemplate, myTrans2D);
    icon->SetLocalPosition({});
    icon->SetActive(true);
    icon->Find<RedPacketInfo>()->UpdateInfo(
        ItemOf(reward.itemID)->spriteName, std::to_string(reward.count),
        engine::Vector3{-std::cos(angle), std::sin(angle), 0} * itemRadius);
  }
}

void RedPacketUI::ClearResult() {
  for (const Ref<SceneObject>& icon : myTrans2D->Children()) icon->Destroy();
  // CloseAfterPurchase hides these two buttons, so they have to come back before the next result.
  Btn_Close->SetActive(true);
  Btn_Receive->SetActive(true);
}

void RedPacketUI::ShowPush() {
  const std::string tag = myItem.pushId > 0 ? ItemOf(myItem.pushId)->tag : "";
  // Only a role or other item that is not owned yet counts as for sale; shoes are given without
  // payment.
  const bool forSale = myItem.pushId > 0 && tag != "shoes" && !ItemManager::Owns(myItem.pushId);
  textGetRewarBtn->text = forSale && DataController::instance->UseValidateUI() ? "点击购买" : "点击领取";
  objPush->SetActive(tag == "role" || tag == "shoes");
  // Hidden first, because the price of an earlier push may still be showing. It returns only for
  // an unowned role that has a pay config.
  m_GetRewardPrice->Object().SetActive(false);
  if (tag == "shoes") m_UIModelHelper->init(myItem.pushId);
  if (tag != "role") return;

  const int priceRow = RoleManager::instance->GetRoleAttrsByItemID(myItem.pushId).unlockPayconfigId;
  if (forSale && PayConfigManager::getPayConfig(priceRow)) {
    m_GetRewardPrice->Object().SetActive(true);
    m_GetRewardPrice->SetPrice(priceRow, true);
  }
  m_UIModelHelper->init(myItem.pushId);
  // init has to run first, since the clips are looked up on the model it leaves in m_model.
  // Without a model or a clip player the stand simply shows no pose.
  const auto clips =
      m_UIModelHelper->m_model ? m_UIModelHelper->m_model->FindInChildren<engine::ClipPlayer>() : nullptr;
  if (!clips) return;
  const char* pose = myItem.pushId == SpecialRoleID::KVD ? "Idle9" : "Pose2";
  clips->Play(pose);
  clips->PlayQueued(pose);
}

void RedPacketUI::OnCloseResult() {
  MusicManager::PlayButtonClick();
  if (IsGuiding()) {
    // RedLevel does not move during the guide. With two guide rows the step goes from 0 to 2,
    // IsGuiding turns false, and TakeRow continues with level 0 of the normal rows.
    redPacketGuidedStep.Add(1);
  } else if (RedLevel < RedLevelMax) {
    ++RedLevel;
  }
  TakeRow();
  BackToStart();
}

void RedPacketUI::OnReceive() {
  MusicManager::PlayButtonClick();
  if (myItem.pushId <= 0) return BackToStart();
  const std::shared_ptr<Item> pushed = ItemOf(myItem.pushId);
  // Something already owned is neither granted nor sold again; the button then acts like the close
  // button.
  if (pushed->IsOwned()) return OnCloseResult();
  if (pushed->tag == "shoes") {
    ItemManager::instance->SetItemCount(myItem.pushId, 1);
    awardInfo += pushed->name;
  } else if (pushed->tag == "role") {
    // The result view stays open during the purchase, and the callback closes it through
    // CloseAfterPurchase.
    GameHelper::dealPay(RoleManager::instance->GetRoleAttrsByItemID(myItem.pushId), DealReason::Unlock,
                        PayPosCustom::红包界面, WhileAlive([this] { Run(CloseAfterPurchase()); }));
  }
}

engine::Routine RedPacketUI::CloseAfterPurchase() {
  // The player may have left the result while the purchase was running; closing then would skip a
  // level.
  if (!IsShowing(kResult)) co_return;
  // With both buttons hidden, the player cannot close the result during the pause and so advance
  // twice.
  Btn_Close->SetActive(false);
  Btn_Receive->SetActive(false);
  co_await engine::Seconds(kAdmireSeconds);
  // This must stay the last step, because BackToStart stops all routines of the panel, this one
  // included.
  OnCloseResult();
}

void RedPacketUI::OnClose() {
  // The packet is paid for, and leaving now would lose it.
  if (IsShowing(kOpen)) return OnOpen();
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::REDPACKETUI, false);
}

}  // namespace tamber
