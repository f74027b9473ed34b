// The role panel's side buttons, and which of them the platform and the adverts allow.

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "events/daily/lottery_ui.h"
#include "events/daily/on_trial_manager.h"
#include "events/daily/puzzle_ui.h"
#include "events/planting/planting_tree_panel.h"
#include "events/redpackets/red_packet_ui.h"
#include "events/winterparty/winter_party_ui.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "online/panels/competition_ui.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/panels/shoes_ui.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/gifts/month_gift_panels.h"
#include "shop/gifts/video_gift_panels.h"
#include "shop/panels/light_tamber_panel.h"
#include "shop/panels/vip_ui.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

namespace {

// Advert positions: the show point on entering this panel, and the rewarded offers.
constexpr int kEntryPoint = 3;
// The rewarded offers have negative positions, apart from the positive show point. The refresh
// methods ask isAdsOpen about some of the same numbers that the click handlers play, so a button
// and its handler must keep using one constant.
constexpr int kTrialVideo = -1;
constexpr int kFreeDiamondsVideo = -2;
constexpr int kDailyDiamondsVideo = -3;
constexpr int kLightRoleVideo = -15;

// The congratulation in OnClickAndroidVideoBtn spells out 10 in its text, so it has to change
// together with this amount.
constexpr int kFreeDiamonds = 10;
constexpr int kDailyDiamonds = 30;
// Each route has its own key. The daily callbacks save 1 under it, and the refresh methods take
// anything but 0 to mean that the video has been watched.
constexpr std::string_view kIosDailyKey = "IOS_FREEVIDEO_DAILY";
constexpr std::string_view kZentraDailyKey = "Zentra_FREEVIDEO_DAILY";

constexpr const char* kLogPage = "选人界面";

// Asked on the Android route as well, in spite of the IOS in the call's name.
bool HasRoleToLightUp() { return DataController::instance->IsIOSVideoGetRole(); }

/// A video's callback that acts only on success.
CallBack_Void_B IfWatched(CallBack_Void then) {
  // The action is copied into the returned callback, because the answer can come long after the
  // click handler has ended. An answer of false does nothing, so a broken-off video changes no
  // button and saves no key.
  return [then](bool watched) {
    if (watched) then();
  };
}

}  // namespace

void RoleUI::OnClickBuyBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "购买按钮");
  // The empty callback means that nothing follows the purchase, whereas UnlockThen passes on a
  // step that leads into a run.
  GameHelper::dealPay(Role(), DealReason::Unlock, PayPosCustom::选人界面, {});
}

void RoleUI::OnClickUpgradeBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "升级按钮");
  RoleUpgradeUI::Show(RoleId());
}

void RoleUI::OnClickAwardBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "奖品按钮");
  PuzzleUI::Show();
}

void RoleUI::OnClickPetBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "宠物按钮");
  PetUI::Show(0);
}

void RoleUI::OnClickRoleGiftBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "人物礼包按钮");
  // The click is logged even when the gift is already owned; only the panel stays shut.
  if (!ItemManager::Owns(ItemIDCustom::RoleGift)) GiftRoleUI::Show();
}

void RoleUI::OnClickRedPacketBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "红包按钮");
  RedPacketUI::Show();
}

void RoleUI::OnClickShoesBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "跑鞋按钮");
  // ShoesUI::Show wants an index from 0, not an item id, and adds ShoesStart again when it looks
  // the pair up.
  ShoesUI::Show(Role().shoesID - ItemIDCustom::ShoesStart);
}

void RoleUI::OnClickVipBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "VIP按钮");
  if (VipManager::instance->IsVip()) {
    VipUI::Show("主界面");
  } else {
    GiftVipUI::Show();
  }
}

void RoleUI::OnClickPlantingTreeBtn() {
  LogClick(kLogPage, "植树节活动按钮");
  PlantingTreePanel::Show();
}

void RoleUI::OnClickWinterPartyBtn() {
  LogClick("主界面", "冬季派对按钮");
  WinterPartyUI::Show();
}

void RoleUI::OnClickCUPayMonthlyBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "联通包月礼包");
  GiftCUPayMonthlyUI::Show();
}

void RoleUI::OnClickCMPayMonthlyBtn() {
  MusicManager::PlayButtonClick();
  LogClick(kLogPage, "移动包月礼包");
  GiftCMPayMonthlyUI::Show();
}

void RoleUI::OnClickLotteryBtn() {
  MusicManager::PlayButtonClick();
  LotteryUI::Show();
}

void RoleUI::OnClickLightTamber() { LightTamberPanel::Show(); }

void RoleUI::OnClickPlayVideoBtn() {
  LogClick(kLogPage, "iOS视频按钮");
  // The item and its amount go along with the request and the callback is empty, so this handler
  // adds no diamonds itself.
  IosFreeVideoManager::PlayVideo(kFreeDiamondsVideo, ItemID::Diamond, kFreeDiamonds, {});
}

void RoleUI::OnClickPlayDailyVideoBtn() {
  LogClick(kLogPage, "iOS视频按钮（30钻）");
  // Once the video has been watched, the callback hides the button and saves the key. Passing the
  // method without IfWatched would use up the daily offer on a failed video too.
  IosFreeVideoManager::PlayVideo(kDailyDiamondsVideo, ItemID::Diamond, kDailyDiamonds,
                                 IfWatched({this, &RoleUI::OnDailyVideoBtnClick}));
}

void RoleUI::OnclickZentraVideoBtn() {
  LogClick(kLogPage, "zentra视频按钮");
  ZentraSDKAssist::AndroidPlayVideo(kFreeDiamondsVideo, ItemID::Diamond, kFreeDiamonds, {});
}

void RoleUI::OnclickZentraDailyVideoBtn() {
  ZentraSDKAssist::AndroidPlayVideo(kDailyDiamondsVideo, ItemID::Diamond, kDailyDiamonds,
                                    IfWatched({this, &RoleUI::ZentraOnDailyVideoBtnClick}));
}

void RoleUI::OnClickAndroidVideoBtn() {
  LogClick(kLogPage, "小米视频按钮");
  // This service is given only a position and a callback, so the diamonds have to be added in the
  // callback.
  AndroidFreeVideoManager::PlayVideo(kEntryPoint, IfWatched([] {
                                       ItemManager::instance->AddItem(ItemID::Diamond, kFreeDiamonds);
                                       GameHelper::Tip("恭喜获得10钻石");
                                     }));
}

void RoleUI::OnClickOnTrialBtn() {
  LogClick(kLogPage, "试用按钮");
  // Goes straight to StartGame and round UnlockThen, which is how a role that isn't owned can be
  // played. The trial is set before the run starts. The mode isn't touched, so the run uses
  // whatever m_currentModel already holds.
  const CallBack_Void startTrial = WhileAlive([this] {
    OnTrialManager::instance->SetOnTrial(OnTrialType::人物, RoleId());
    StartGame();
  });
  // In the editor the trial starts at once, without a video. On a device item 0 and amount 0 go
  // with the request, since the trial itself is what the player gets.
  if (engine::Env().IsEditor()) {
    startTrial();
  } else if (DataController::IsIos()) {
    IosFreeVideoManager::PlayVideo(kTrialVideo, 0, 0, IfWatched(startTrial));
  } else {
    ZentraSDKAssist::AndroidPlayVideo(kTrialVideo, 0, 0, IfWatched(startTrial));
  }
}

// Brings the buttons up to date at once and saves the key, so that the next RefreshIosButtons also
// finds the video watched and keeps the daily button hidden.
void RoleUI::OnDailyVideoBtnClick() {
  objDailyVideoBtn->SetActive(false);
  objLightTamber->SetActive(HasRoleToLightUp());
  PlayerUtils::Save(kIosDailyKey, 1);
}

void RoleUI::ZentraOnDailyVideoBtnClick() {
  ZentraobjDailyVideoBtn->SetActive(false);
  objLightTamber->SetActive(HasRoleToLightUp());
  ZentraVideoBtn->SetActive(HasRoleToLightUp());
  PlayerUtils::Save(kZentraDailyKey, 1);
}

// The stored number is a day of the year and not a full date, so code that writes this preference
// must store DayOfYear as well.
bool RoleUI::Istoday() {
  return engine::Prefs().Int("SupergiftDateTime") == engine::DateTime::Now().DayOfYear();
}

// A routine: control goes back to the engine at the co_await, and the gift panel opens half a
// second later.
engine::Routine RoleUI::WaitShowSuper() {
  co_await engine::Seconds(0.5f);
  SuperGiftPanel::Show();
}

void RoleUI::RefreshSideButtons() {
  // Must come before the platform's own refresh, because RefreshIosButtons hides this button again
  // whatever was decided here.
  objRoleGiftBtn->SetActive(!RoleManager::instance->IsAllRoleUnLock());
  textCompetitionTitle->text = CompetitionUI::m_CompetitionTitle;
  // Reads the label that was filled just above, so the two lines can't change places. A joined
  // competition with an empty title shows no mark.
  objCompetitionMark->SetActive(CompetitionUI::Is_JoinCompetition && !textCompetitionTitle->text.empty());
  if (DataController::IsIos()) {
    RefreshIosButtons();
  } else {
    RefreshAndroidButtons();
  }
  objWinterPartyBtn->SetActive(DataController::instance->isOpenWinterParty);
  objPlantingTreeBtn->SetActive(false);
}

void RoleUI::RefreshIosButtons() {
  for (const Part& shown : {objFreeVideoBtn, objLotteryBtn}) shown->SetActive(true);
  for (const Part& hidden : {objRoleGiftBtn, objVipBtn, objAndroidVideoBtn}) hidden->SetActive(false);

  // passedItBy means at least two entries to the panel without a click on the 30 diamonds. On
  // entry 1, unwatched, the daily button shows and the light-up button doesn't. On entry 2, still
  // without a click, they swap, even if there is no role to light up. After a watched video the
  // light-up button needs such a role, unless passedItBy holds.
  const bool watchedToday = PlayerUtils::GetInt(kIosDailyKey) != 0;
  const bool passedItBy = !CommonDefine::ClickThirtyDiamondsCount() && CommonDefine::EnterRoleUICount() >= 2;
  objDailyVideoBtn->SetActive(!watchedToday && !passedItBy);
  objLightTamber->SetActive(passedItBy || (watchedToday && HasRoleToLightUp()));
}

void RoleUI::RefreshAndroidButtons() {
  // The channel's video button and the VIP button exclude each other: one answer shows the first
  // or the second.
  const bool channelVideo = AndroidFreeVideoManager::IsCanPlayVideo(kEntryPoint);
  objAndroidVideoBtn->SetActive(channelVideo);
  objVipBtn->SetActive(!channelVideo);
  for (const Part& hidden : {objFreeVideoBtn, objDailyVideoBtn, objLotteryBtn}) hidden->SetActive(false);

  // The two video buttons take turns. Until the daily video is watched only the 30 diamond offer
  // can show, afterwards only the 10 diamond one, and each also needs its own advert position to
  // be open. The light-up button needs a watched video, an open position and a role to light up.
  const bool watchedToday = PlayerUtils::GetInt(kZentraDailyKey) != 0;
  ZentraobjDailyVideoBtn->SetActive(!watchedToday && ZentraSDKAssist::isAdsOpen(kDailyDiamondsVideo));
  ZentraVideoBtn->SetActive(watchedToday && ZentraSDKAssist::isAdsOpen(kFreeDiamondsVideo));
  objLightTamber->SetActive(watchedToday && ZentraSDKAssist::isAdsOpen(kLightRoleVideo) &&
                            HasRoleToLightUp());
}

void RoleUI::RefreshMonthlyGiftButtons() {
  const bool offered = MonthGiftMgr::IsShowMonthGiftBtn();
  // The card is asked about only when the monthly gift is offered at all, since && stops at the
  // first false.
  objCUPayMonthlyBtn->SetActive(offered && PaymentSDK::instance->isCUCard());
  objCMPayMonthlyBtn->SetActive(offered && PaymentSDK::instance->IsCMUser());
  // Shows the one picture whose index equals the price in use. An index outside the list leaves
  // them all hidden.
  for (int i = 0; i < std::ssize(objCUPayImages); ++i)
    objCUPayImages[i]->SetActive(i == MonthGiftMgr::MonthGiftPriceUse());
}

void RoleUI::ShowEntryAdverts() {
  ZentraSDKAssist::AndroidPlayVideo(kEntryPoint, 0, 0, {});
  IosFreeVideoManager::PlayVideo(kEntryPoint, 0, 0, {});
  // A null class is only logged, and the panel carries on.
  if (!TovarinSDK::GetSDKJavaClass()) Log::e("GetSDKJavaClass is NULL");
}

// Writes the advert positions to the log and changes nothing. The entries go out at error level
// although they report no failure.
void RoleUI::WhenStarted() {
  const std::vector<int>& positions = DataController::hasVideoPos;
  engine::LogError(fmt::format("DataController.hasVideoPosCount == {}", positions.size()));
  for (const int position : positions) engine::LogError(fmt::format("hasVideoPos == {}", position));
}

}  // namespace tamber
