/*
 * Settles an endless run once and fills the result screen with what it earned. Show opens the
 * panel and calls Refresh, which logs the run, banks party goods, pays coins and experience, picks
 * a gift to advertise, opens the drop boxes and reports the scores. Opened boxes come back through
 * the IOpenBox overrides, so ShowAnim draws the drops apart from the rest of Refresh. PayOut must
 * run before the scores are reported, because it sets m_TotalScore. The button handlers then leave
 * the run for the role panel, the menu or the challenge panel, and cur_PushGiftItem links the gift
 * on show to its purchase.
 */
#include "gameflow/result/result_ui.h"

#include <fmt/format.h>

#include <span>

#include "engine/animation/motion.h"
#include "engine/animation/tween.h"
#include "engine/core/environment.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "events/daily/local_rank_manager.h"
#include "events/drops/item_drop_mgr.h"
#include "events/redpackets/prize_hubs.h"
#include "events/winterparty/winter_party_manager.h"
#include "foundation/game_data_manager.h"
#include "foundation/game_data_types.h"
#include "foundation/game_event.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "gameflow/result/result_widgets.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/logs/log_sender.h"
#include "online/panels/challenge_ui.h"
#include "online/ranks/rank_bridge.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/pay_data.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/music_manager.h"
#include "ui/purchase/pay_pos_custom.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ResultUI)

namespace {

// Names this screen in each Click call below.
constexpr const char* kPage = "结算界面";
// Kinds of drop. Those up to the last toy card are the four toys' cards.
constexpr int kLastToyCardDrop = 3, kMelonDrop = 4, kPeachDrop = 5, kCoinDrop = 8, kActivityDrop = 12;
// Drops past the sixth get no icon, and a coin drop among them does not reach boxOpenCoinNum.
constexpr size_t kMostDropsShown = 6;

// Governs both the dropped cards in ShowAnim and the card counter in RefreshCounters, so the two
// agree.
bool HidesToyCards() { return MosslingITovarinExtendsion::IsUCChannel(); }

// Counts the different cards held, not the copies: five copies of one card add 1, so the result
// runs from 0 to 16.
int ToyCardsOwned() {
  constexpr int kToys = 4, kCardsAToy = 4;
  int owned = 0;
  for (int toy = 0; toy < kToys; ++toy) {
    for (int card = 0; card < kCardsAToy; ++card) owned += ItemDropMgr::GetCard(toy, card) > 0;
  }
  return owned;
}

// Keeps a pack out of the random pick once the player has what it unlocks. An item id without a
// case here is not pushed at all, so a new pack needs its own case.
bool IsWorthPushing(int itemId) {
  switch (itemId) {
    case ItemIDCustom::ShoesGift:
      return !ShoesManager::instance->IsAllShoesUnLock();
    case ItemIDCustom::RoleGift:
      return !RoleManager::instance->IsAllRoleUnLock();
    case ItemID::VIP:
      return !VipManager::instance->IsVip();
    default:
      return false;
  }
}

void Close() { GameHelper::HidePanelCustom(UIPanelNames::RESULTUI, true); }

}  // namespace

// The strings are keys of their own, so renaming a member leaves its key as it was. The key
// m_GfitPrice keeps its spelling for that reason.
void ResultGiftItem::Describe(Fields<ResultGiftItem>& fields) {
  fields.Add("m_Content", &ResultGiftItem::m_Content);
  fields.Add("m_Title", &ResultGiftItem::m_Title);
  fields.Add("m_GfitPrice", &ResultGiftItem::m_GfitPrice);
  fields.Add("m_GiftItemID", &ResultGiftItem::m_GiftItemID);
}

void ResultUI::Describe(Fields<ResultUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_CoinAnim", &ResultUI::m_CoinAnim);
  fields.Add("m_ScoreAnim", &ResultUI::m_ScoreAnim);
  fields.Add("m_DistanceAnim", &ResultUI::m_DistanceAnim);
  fields.Add("textCoinAdd", &ResultUI::textCoinAdd);
  fields.Add("textScoerAdd", &ResultUI::textScoerAdd);
  fields.Add("m_RoleExpSlider", &ResultUI::m_RoleExpSlider);
  fields.Add("textLevel", &ResultUI::textLevel);
  fields.Add("textRankBtn", &ResultUI::textRankBtn);
  fields.Add("textReStartBtn", &ResultUI::textReStartBtn);
  fields.Add("textShareScore", &ResultUI::textShareScore).Optional();
  fields.Add("textShareDistance", &ResultUI::textShareDistance).Optional();
  fields.Add("textBuyGiftBtn", &ResultUI::textBuyGiftBtn);
  fields.Add("m_PushGifts", &ResultUI::m_PushGifts);
  fields.Add("objBuyGiftBtn", &ResultUI::objBuyGiftBtn);
  fields.Add("objUpgradeBtn", &ResultUI::objUpgradeBtn);
  fields.Add("itemTemplate", &ResultUI::itemTemplate);
  fields.Add("transItemTopFather", &ResultUI::transItemTopFather);
  fields.Add("transItemBottomFather", &ResultUI::transItemBottomFather);
  fields.Add("m_TopResultItems", &ResultUI::m_TopResultItems);
  fields.Add("objGoldBox", &ResultUI::objGoldBox);
  fields.Add("objNoDrops", &ResultUI::objNoDrops);
  fields.Add("imgRole", &ResultUI::imgRole);
  fields.Add("m_GoldBoxEndPos", &ResultUI::m_GoldBoxEndPos);
  fields.Add("m_GoldBoxAnimTime", &ResultUI::m_GoldBoxAnimTime);
  fields.Message("OnClickRestartBtn", &ResultUI::OnClickRestartBtn);
  fields.Message("OnClickRankBtn", &ResultUI::OnClickRankBtn);
  fields.Message("OnClickUpgradeBtn", &ResultUI::OnClickUpgradeBtn);
  fields.Message("OnClickShareBtn", &ResultUI::OnClickShareBtn);
  fields.Message("OnClickBuyGift", &ResultUI::OnClickBuyGift);
  fields.Message("OnClickCloseShowShare", &ResultUI::OnClickCloseShowShare);
  fields.Message("OnClose", &ResultUI::OnClose);
}

// Each call settles the run again through Refresh, so call it once for a run, and not merely to
// bring the panel back.
void ResultUI::Show() {
  GameHelper::ShowPanelCustom<ResultUI>(UIPanelNames::RESULTUI, 0)->Refresh();
  GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::ResultUI);
  // The platform is tested first, so the flag is taken and cleared on iOS only; elsewhere it stays
  // as it was.
  if (DataController::IsIos() && std::exchange(DataController::Is_ShowCommentView, false))
    DataController::instance->ShowCommentView();
  AndroidFreeVideoManager::PlayInterstitial(1);
}

// Listens from creation, which is before the first Refresh, so an upgrade event can arrive while
// cur_RoleAttr is still null.
void ResultUI::WhenCreated() {
  instance = this;
  GameEventDispatcher::addListener(ItemUpgradeEvent::ITEM_UPGRADE_EVENT_TAG,
                                   {this, &ResultUI::OnItemUpgradeEvent});
}

void ResultUI::WhenEnabled() {
  // On a TV the remote must reach every way on, not only the back key's.
  IptvPanel::WhenEnabled();
  if (Env().IsAndroid()) ZentraSDKAssist::AndroidPlayVideo(4);
}

// The tag and method must match those given in WhenCreated, or the dispatcher would keep a
// listener to a destroyed panel.
void ResultUI::WhenDestroyed() {
  GameEventDispatcher::removeListener(ItemUpgradeEvent::ITEM_UPGRADE_EVENT_TAG,
                                      {this, &ResultUI::OnItemUpgradeEvent});
}

void ResultUI::Step() {
  // A also steers, so a key still held from the run does not count.
  vipKeyPressed |= input::WentDown(Key::A);
  // The press is noted on the line before, so a press and release within one frame still open the
  // panel.
  if (vipKeyPressed && input::WentUp(Key::A)) GiftVipUI::Show();
}

void ResultUI::Refresh() {
  // Runs ahead of PayOut, so the logged score is worked out before this run's experience is added.
  RecordRun();
  textReStartBtn->text = InChallenge() ? "重新挑战" : "重新开始";
  textRankBtn->text = InChallenge() ? "对战赛" : "排行";
  BankPartyGoods();
  // The new experience level raises the coin bonus, but only from the next run on.
  PayOut();
  // Comes after the payout, so the packs are judged by what the player owns by now.
  RefreshPushGift();
  RefreshButton();
  GetDropItems();
  // Uses m_TotalScore, which PayOut has just set; earlier it would still hold the value of the
  // previous run. The score submitted on the next statement is a different one,
  // ScoreTotalCalculation.
  LocalRankManager::instance->AddRankData(std::to_string(RoleManager::instance->cur_RoleId()),
                                          std::to_string(PetManager::instance->cur_PetId()), m_TotalScore);
  DataController::instance->submitScore(AdditionManager::instance->ScoreTotalCalculation());
  AchievementManager::instance->onGameOver();
}

// Each limit passed adds 1 to 200, and a championship run is told apart by the sign. A run of
// 60000 gives 202, or -202 in a championship. The comparisons are strict, so exactly 10000 still
// gives 200.
int ResultUI::LevelCode(float distance, bool championship) {
  const int code = 200 + (distance > 10'000) + (distance > 50'000) + (distance > 100'000);
  return championship ? -code : code;
}

void ResultUI::RecordRun() {
  const float distance = RunInf()->GetGameDistance();
  GameDataManager::setVal(G_DataType::Score_Game, AdditionManager::instance->ScoreTotalCalculation());
  GameDataManager::setVal(G_DataType::Coin_Collection, RunInf()->GetPlayCoin());
  GameDataManager::setVal(G_DataType::Distance_Game, distance);
  GameDataManager::setVal(G_DataType::Game_Level, LevelCode(distance, InChampionship()));
  // Carries none of the figures itself, so the four values above have to be stored before it.
  LogSender::sendPlayLog(false);
}

// Moves the water, fertilizer and snowmen picked up in the run into the inventory. It does nothing
// when there is no party manager.
void ResultUI::BankPartyGoods() {
  if (!WinterPartyManager::instance) return;
  WinterPartyManager& party = *WinterPartyManager::instance;
  // The counts are taken and set to 0 before the test for an open party, so goods collected while
  // it is closed are dropped and not carried into a later run.
  const ItemAmount garden[] = {{ItemIDCustom::Water, std::exchange(party.m_GetWaterCountInGame, 0)},
                               {ItemIDCustom::Fertilize, std::exchange(party.m_GetFertilizeCountInGame, 0)}};
  if (!DataController::instance->isOpenWinterParty) return;
  ItemManager::instance->AddItem(ItemIDCustom::SnowMan, party.m_GetSnowManCountInGame);
  std::vector<std::string> shown;
  for (const auto [itemId, count] : garden) {
    ItemManager::instance->AddItem(itemId, count);
    CommonDefine::MaxPlantingTreeItemOneDay.Add(count);
    // A count of 0 is still passed to the calls above but leaves no entry in the tip. With 3 water
    // and no fertilizer the tip gets a single entry, the water id followed by _3.
    if (count > 0) shown.push_back(fmt::format("{}_{}", itemId, count));
  }
  if (!shown.empty()) UIMangerExtendsion::ShowAlertPicTip(Join(shown, ","));
}

// Starts the rolling numbers, banks the coins, then adds the experience. It also leaves
// m_TotalScore and m_Distance for the methods that run later.
void ResultUI::PayOut() {
  TamberUIInf& run = *RunInf();
  const AdditionManager& bonuses = *AdditionManager::instance;
  m_CoinAnim->StartNumAnim(run.GetPlayCoin());
  textCoinAdd->text = std::to_string(bonuses.CoinAddCalculation());
  // The rolling number shows the coins picked up, while the sum banked is the total from
  // AdditionManager. It is worked out before AddExp below can change the level.
  ItemManager::instance->AddItem(ItemID::Coin, bonuses.CoinTotalCalculation());

  // Rounded down, so 1234.9 becomes 1234, in the label as well as in the local ranking and the
  // share.
  m_TotalScore = FloorToInt(run.GetGameScore());
  m_ScoreAnim->StartNumAnim(m_TotalScore);
  textScoerAdd->text = std::to_string(bonuses.ScoreAddCalculation());

  m_Distance = FloorToInt(run.GetGameDistance());
  m_DistanceAnim->StartNumAnim(m_Distance);

  ExpManager& experience = *ExpManager::instance;
  // Takes the distance unrounded. The slider and level label are read afterwards, so they show the
  // level after this run.
  experience.AddExp(run.GetGameDistance());
  m_RoleExpSlider->SetValue(experience.GetCurLevelPercent(RoleManager::instance->cur_RoleId()));
  textLevel->text = std::to_string(experience.curLevel());
}

void ResultUI::RefreshButton() {
  // Kept so that OnItemUpgradeEvent can tell whether an upgrade concerns the role on show.
  cur_RoleAttr = &RoleManager::instance->CurrentRole();
  ImageUtil::SetSprite(imgRole, cur_RoleAttr->Iitem()->spriteName);
  objUpgradeBtn->SetActive(true);
}

// Upgrades of other items are ignored. The null test covers events that arrive before the first
// Refresh.
void ResultUI::OnItemUpgradeEvent(const std::any&, const GameEvent& event) {
  if (cur_RoleAttr && event.As<ItemUpgradeEvent>()->itemId == cur_RoleAttr->itemId) RefreshButton();
}

void ResultUI::GetDropItems() {
  // Has to precede OpenBox, which is given only the panel and not the number of extra boxes.
  ItemDropMgr::SetVipOwnBox(VipManager::m_BoxNumAdd);
  ItemDropMgr::OpenBox(this);
}

void ResultUI::SendCardToServer() {
  // The drops are due even when the player has left the screen before the answer.
  TovarinSDK::getPuzzlePieceData(&ItemDropMgr::ServerCallback);
}

// Icon numbers are one above the kind, so kind 4 gives reward_5. An activity drop adds the
// activity id: kind 12 with id 7 gives reward_13_7.
std::string ResultUI::DropIcon(const Drop& drop, int activityId) {
  const int kind = drop[0], count = drop[1];
  const std::string name = fmt::format("reward_{}", kind + 1);
  if (kind == kActivityDrop) return fmt::format("{}_{}", name, activityId);
  if (kind != kCoinDrop) return name;
  // Coins have three pictures by amount: 250 gives reward_9_1, 400 gives reward_9_2 and 500 gives
  // reward_9_3. Exactly 300 is a case of its own and gets the largest picture too.
  return name + (count < 300 ? "_1" : count == 300 || count >= 500 ? "_3" : "_2");
}

// Called with the opened drops, each holding a kind and a count. The counters are refreshed first,
// then each drop shown gets a copy of itemTemplate in the bottom row.
void ResultUI::ShowAnim(const std::vector<Drop>& iconArr, const std::vector<std::string>&) {
  RefreshCounters();
  Run(FlyGoldBox());
  // The limit applies before toy cards are filtered out, so a hidden card still uses up a place:
  // six drops with two hidden cards show four icons.
  for (const Drop& drop : std::span(iconArr).first(std::min(iconArr.size(), kMostDropsShown))) {
    const int kind = drop[0], count = drop[1];
    if (kind == kCoinDrop) boxOpenCoinNum = count;
    if (kind <= kLastToyCardDrop && HidesToyCards()) continue;
    const Ref<SceneObject> item = Instantiate(itemTemplate, transItemBottomFather);
    // Switched on explicitly, so the template itself can stay inactive in the panel.
    item->SetActive(true);
    item->Find<ResultUIItem>()->Refresh(kind, DropIcon(drop, ItemDropMgr::curActId), count);
  }
  objNoDrops->SetActive(transItemBottomFather->ChildCount() == 0);
  // Clears the flag as it reads it, so one egg is presented once.
  if (std::exchange(is_ShowRunGetPetEgg, false)) Run(ShowPetEgg());
}

// Shows what the player owns now, not what the run brought. Each counter finds its role by m_Type,
// so their order in the array does not matter.
void ResultUI::RefreshCounters() {
  for (const Ref<ResultUIItem>& counter : m_TopResultItems) {
    // Reuses DropIcon, so a counter and a drop of the same kind share a picture: melons get
    // reward_5 and toy cards reward_1.
    const auto show = [&](int kind, int count) { counter->Refresh(kind, DropIcon({kind}, 0), count); };
    if (counter->m_Type == ResultUIItem::kMelons) {
      show(kMelonDrop, ItemManager::CountOf(ItemIDCustom::Melon));
    } else if (counter->m_Type == ResultUIItem::kPeaches) {
      show(kPeachDrop, ItemManager::CountOf(ItemIDCustom::Peach));
    } else if (HidesToyCards()) {
      // Reached only by counters that are neither melons nor peaches, so those two stay visible
      // where toy cards are hidden.
      counter->Object().SetActive(false);
    } else {
      counter->m_Type == ResultUIItem::kToyCards ? show(0, ToyCardsOwned()) : counter->Refresh(0, "", 0);
    }
  }
}

Routine ResultUI::FlyGoldBox() {
  objGoldBox->SetActive(true);
  MoveTo(*objGoldBox, m_GoldBoxEndPos, m_GoldBoxAnimTime);
  // Waits half a second longer than the flight, so the box rests at its end point before it goes.
  // With the default of 0.5 it is visible for one second.
  co_await Seconds(m_GoldBoxAnimTime + 0.5f);
  objGoldBox->SetActive(false);
}

Routine ResultUI::ShowPetEgg() {
  co_await Seconds(0.1f);
  // The pet panel opens from the callback, so it follows the egg panel and does not cover it.
  GetPetEggShowUI::Show(ItemID::Pet1, [] { PetUI::Show(GameHelper::Above(200)); });
}

// Hides all packs, collects those still worth having and offers one at random. Without internet,
// on an operator build or with nothing left to offer, it falls back to CannotPushGift.
void ResultUI::RefreshPushGift() {
  std::vector<ResultGiftItem*> candidates;
  for (ResultGiftItem& gift : m_PushGifts) {
    gift.m_Content->SetActive(false);
    // Stores addresses inside m_PushGifts, one of which lives on in cur_PushGiftItem. Adding or
    // removing packs later would leave that pointer dangling.
    if (IsWorthPushing(gift.m_GiftItemID)) candidates.push_back(&gift);
  }
  if (!PaymentSDK::isHaveInternet() || TovarinSDK::isOperators() || candidates.empty())
    return CannotPushGift();
  cur_PushGiftItem = candidates[Random().Int(0, int(candidates.size()))];
  cur_PushGiftItem->m_Content->SetActive(true);
  // Switched on again because HideGiftOffer may have hidden it for this pack earlier.
  cur_PushGiftItem->m_Title->SetActive(true);

  const int payId = PushedGift()->getPayConfigIDUnlock();
  const bool ios = DataController::IsIos(), saysBuy = DataController::instance->UseValidateUI();
  cur_PushGiftItem->m_GfitPrice->SetPrice(payId, false);
  // iOS shows the price in its own label and only the verb on the button. Elsewhere the label is
  // hidden and the price goes in front of the verb.
  cur_PushGiftItem->m_GfitPrice->Object().SetActive(ios);
  if (ios) {
    textBuyGiftBtn->text = saysBuy ? "购 买" : "领 取";
  } else {
    const PayConfigItem* price = PayConfigManager::getPayConfig(payId);
    // A pack without a price entry gets a button with the verb alone.
    textBuyGiftBtn->text = (price ? MoneyText(price->priceInMoney) : "") + (saysBuy ? "购买" : "领取");
  }
  objBuyGiftBtn->SetActive(true);
  objBuyGiftBtn->Find<Motion>()->SetEnabled(!TovarinSDK::IsCU());
}

void ResultUI::CannotPushGift() {
  // Picks among the first three packs as a mere picture, so the list needs at least three entries;
  // at() throws otherwise.
  ResultGiftItem& decoration = m_PushGifts.at(Random().Int(0, 3));
  decoration.m_Content->SetActive(true);
  HideGiftOffer(decoration);
}

// Leaves the pack's picture in place and takes away only what invites a purchase. It serves both
// the decoration and a pack that has just been bought.
void ResultUI::HideGiftOffer(const ResultGiftItem& gift) {
  objBuyGiftBtn->SetActive(false);
  gift.m_Title->SetActive(false);
  gift.m_GfitPrice->Object().SetActive(false);
}

// Needs cur_PushGiftItem to be set. VIP is not kept by GiftManager, so its data comes from
// VipManager at level 1.
const IPayData* ResultUI::PushedGift() const {
  const int itemId = cur_PushGiftItem->m_GiftItemID;
  if (itemId == ItemID::VIP) return VipManager::instance->GetVipDataByLevel(1);
  return GiftManager::instance->GetGiftAttrBuyItemID(itemId);
}

void ResultUI::OnClickBuyGift() {
  constexpr int kRequestCode = 100;
  Click(kPage, "礼包购买按钮");
  if (!cur_PushGiftItem) return;
  // Payment can answer after the panel is gone, and the callback uses this, hence the WhileAlive
  // wrapper.
  GameHelper::dealPay(*PushedGift(), DealReason::Unlock, PayPosCustom::结算界面,
                      WhileAlive([this] { HideGiftOffer(*cur_PushGiftItem); }), kRequestCode);
}

void ResultUI::OnClickRestartBtn() {
  Click(kPage, "重新开始按钮");
  Close();
  LeaveRun();
  ClearVersusSignUp();
  // Only a normal run advertises a role; a challenge passes -1, as does a run with the switch off.
  const bool advertiseRole = !InChallenge() && DataController::instance->IsOpenSwitchRole();
  RoleUI::Show(advertiseRole ? RoleManager::instance->GetRandomUnLockRoleId() : -1);
}

void ResultUI::OnClose() {
  // Outside a challenge closing equals restarting, so the player lands on the role panel. In a
  // challenge it leads back to the menu.
  if (!InChallenge()) return OnClickRestartBtn();
  MusicManager::PlayButtonClick();
  ClearVersusSignUp();
  Close();
  LeaveRunForMenu();
}

void ResultUI::OnClickRankBtn() {
  Click(kPage, "排行按钮");
  // Follows the label set in Refresh. In a normal run the toy rewards open while the result screen
  // stays; in a challenge the run is left before the challenge panel opens.
  if (!InChallenge()) return ToyRewardUI::Show();
  Close();
  LeaveRunForMenu();
  ChallengeUI::Show();
}

void ResultUI::OnClickUpgradeBtn() {
  Click(kPage, "升级按钮");
  // No refresh is needed here, since the upgrade event leads back to RefreshButton.
  RoleUpgradeUI::Show(RoleManager::instance->cur_RoleId());
}

void ResultUI::OnClickShareBtn() {
  Click(kPage, "分享按钮");
  TovarinSDK::shareWeiXin(m_TotalScore, {});
  Prefs().SetInt("todayHaveShareWeixin", 1);
}

void ResultUI::OnClickCloseShowShare() { MusicManager::PlayButtonClick(); }

}  // namespace tamber
