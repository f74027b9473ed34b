/*
 * Offers a revive after a death by diamonds, payment or video, and leads on to the results when
 * the player declines. Show fills the panel, chooses the buttons for the platform and points the
 * remote at one of them. Whoever waits for a payment or video keeps the number from Death::Current
 * and passes it to Death::Revive, which ignores a death already decided. Closing may first open
 * the gift panel, which returns through ClosePanelLogic. The beat figures saved from a server
 * answer serve later deaths, and Is_Guide marks a guided death, whose continue is free.
 */
#include "gameflow/revive/resurrection_ui.h"

#include <fmt/format.h>

#include "engine/animation/motion.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "events/daily/local_rank_manager.h"
#include "foundation/player_utils.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/revive/death.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/logs/log_sender.h"
#include "online/panels/vs_ui.h"
#include "online/pay_reason.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "online/ranks/rank_bridge.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "shop/adverts/video_services.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/iptv_manager.h"
#include "ui/iptv_panel.h"
#include "ui/music_manager.h"
#include "ui/purchase/pay_pos_custom.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ResurrectionUI)
ENGINE_COMPONENT(ResurrenctionGiftPanel)

namespace {

constexpr const char* kPage = "死亡复活界面";
// Both the cost of a revive and the number of diamonds that come with the paid one.
constexpr int kReviveDiamonds = 10;
constexpr int kFreePriceRow = 0, kRevivePriceRow = 87;
/// A revive and ten diamonds.
constexpr int kReviveCharge = 20;
// Advert positions.
constexpr int kPlatformVideo = 2, kReviveVideo = -5, kGiftVideo = -17, kNativeAdvert = 10;
// Limits the free revive videos and, on iOS, the gifts, each by its own counter.
constexpr int kVideosADay = 3;
constexpr std::string_view kBeatPercent = "beat_percent", kBeatLeaveScore = "beat_leaveScore";

bool OnVivo() { return TovarinSDK::IsVIVOChannel(); }

// Show and Hide both ask here, so they act on the same panel.
const char* PanelPath() { return OnVivo() ? UIPanelNames::RESURRECTIONUIvivo : UIPanelNames::RESURRECTIONUI; }

// A revive by this video or by the gift panel's sets isAlreadyRelive, which closes both offers.
// Nothing in this file clears it.
bool IsFreeVideoOpen(int position) {
  return ZentraSDKAssist::isAdsOpen(position) && !DataController::isAlreadyRelive;
}

// iOS allows gifts until three have been counted. Elsewhere there is one, and only while its video
// is open.
bool IsGiftAllowed() {
  const int taken = CommonDefine::CurrentResurrectionGiftCount();
  return DataController::IsIos() ? taken < kVideosADay : taken == 0 && IsFreeVideoOpen(kGiftVideo);
}

CallBack_Void_B ReviveIfWatched() {
  // The number is noted when the video starts, not when it ends. A video begun in death 4 and
  // finished in death 5 revives nobody.
  return [death = Death::Current()](bool watched) {
    if (watched) Death::Revive(death);
  };
}

}  // namespace

void ResurrectionUI::Describe(Fields<ResurrectionUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textScore", &ResurrectionUI::textScore);
  fields.Add("textRewardName", &ResurrectionUI::textRewardName);
  fields.Add("textRewardDistance", &ResurrectionUI::textRewardDistance);
  fields.Add("textRankText", &ResurrectionUI::textRankText);
  fields.Add("textRankScoreText", &ResurrectionUI::textRankScoreText);
  fields.Add("textScoreText", &ResurrectionUI::textScoreText);
  fields.Add("imgReward", &ResurrectionUI::imgReward);
  fields.Add("m_GoldBox", &ResurrectionUI::m_GoldBox);
  fields.Add("m_RankSp", &ResurrectionUI::m_RankSp);
  fields.Add("objRewardTexts", &ResurrectionUI::objRewardTexts);
  fields.Add("objPetEgg", &ResurrectionUI::objPetEgg);
  fields.Add("objRankTexts", &ResurrectionUI::objRankTexts);
  fields.Add("objRankScoreTexts", &ResurrectionUI::objRankScoreTexts);
  fields.Add("objRankChampion", &ResurrectionUI::objRankChampion);
  fields.Add("objBackUp", &ResurrectionUI::objBackUp);
  fields.Add("m_Price", &ResurrectionUI::m_Price);
  fields.Add("objContinueBtn", &ResurrectionUI::objContinueBtn);
  fields.Add("objUpgradeBtn", &ResurrectionUI::objUpgradeBtn);
  fields.Add("objFreeVideoBtn", &ResurrectionUI::objFreeVideoBtn);
  fields.Add("objAndroidVideoBtn", &ResurrectionUI::objAndroidVideoBtn);
  fields.Add("ZentraVideoBtn", &ResurrectionUI::ZentraVideoBtn);
  fields.Add("objGuideMode", &ResurrectionUI::objGuideMode);
  fields.Add("objGuideMask", &ResurrectionUI::objGuideMask);
  fields.Add("objGuideUpgrade", &ResurrectionUI::objGuideUpgrade);
  fields.Add("objGuideFinger", &ResurrectionUI::objGuideFinger);
  fields.Add("objGuideContinueFinger", &ResurrectionUI::objGuideContinueFinger);
  fields.Add("dotweenAnimations", &ResurrectionUI::dotweenAnimations);
  // May be missing from a panel, so ShowNativeAdvert tests it before use.
  fields.Add("PushImageADS", &ResurrectionUI::PushImageADS).Optional();
  fields.Add("PushImageBgColor", &ResurrectionUI::PushImageBgColor);
  fields.Message("OnClickContinue", &ResurrectionUI::OnClickContinue);
  fields.Message("OnClickUpgrade", &ResurrectionUI::OnClickUpgrade);
  fields.Message("OnClickPlayVideoBtn", &ResurrectionUI::OnClickPlayVideoBtn);
  fields.Message("OnClickAndroidVideoBtn", &ResurrectionUI::OnClickAndroidVideoBtn);
  fields.Message("OnclickZentraVideBtn", &ResurrectionUI::OnclickZentraVideBtn);
  fields.Message("OnClose", &ResurrectionUI::OnClose);
}

void ResurrectionUI::Show() {
  const auto panel = GameHelper::ShowPanelCustom<ResurrectionUI>(PanelPath(), GameHelper::Above(500));
  // The order matters: Refresh decides Is_Guide, CheckIosHandle uses it to choose the buttons, and
  // FirstOffer then looks for an active one.
  panel->Refresh();
  panel->CheckIosHandle();
  panel->FocusRemoteOn(panel->Is_Guide ? *panel->objUpgradeBtn : panel->FirstOffer());
}

void ResurrectionUI::Hide() { GameHelper::HidePanelCustom(PanelPath(), false); }

void ResurrectionUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  // The native advert is shown through the SDK and not as part of this panel, so hiding the panel
  // has to hide it as well.
  HideNativeAdvert();
}

void ResurrectionUI::Refresh() {
  // Set before RefreshReward, which subtracts it from the goal.
  m_Distance = FloorToInt(RunInf()->GetGameDistance());
  textScore->text = std::to_string(AdditionManager::instance->ScoreTotalCalculation());
  LocalRankManager::instance->saveDistance();
  if (GameUI::instnce) RefreshReward();
  CheckGuide();
  for (const Ref<Motion>& motion : dotweenAnimations) motion->Restart();
  // Relies on CheckGuide above, since a guided continue costs nothing.
  m_Price->SetPrice(Is_Guide ? kFreePriceRow : kRevivePriceRow, false);
  if (OnVivo()) LogInfo(fmt::format("Screen {}x{}", Env().screenSize.x, Env().screenSize.y));
  ShowNativeAdvert();
}

// Shows the award the runner was heading for and how far away it was, or the standing when the run
// was about rank. The rank blocks are all hidden first, so nothing remains from an earlier death.
void ResurrectionUI::RefreshReward() {
  const RunAwardType award = GameUI::instnce->m_RunAwardType;
  const bool egg = award == RunAwardType::宠物;
  for (const Ref<SceneObject>& block : {objRankTexts, objRankScoreTexts, objRankChampion, objBackUp})
    block->SetActive(false);
  objRewardTexts->SetActive(award != RunAwardType::排行);
  objPetEgg->SetActive(egg);
  imgReward->Object().SetActive(!egg);
  // The standing has no distance to go, so it leaves before the goal is worked out.
  if (award == RunAwardType::排行) return RefreshStanding();

  const int goal = egg ? GameUI::kPetEggDistance : GameUI::instnce->m_RunAwardDistance;
  // With a goal of 1500 and a run of 1230.6 the distance was rounded down to 1230, so the label
  // shows 270.
  textRewardDistance->text = std::to_string(goal - m_Distance);
  // A box is not looked up as an item, so its picture comes from the panel and its name is fixed.
  if (award == RunAwardType::宝箱) {
    imgReward->sprite = m_GoldBox;
    textRewardName->text = "宝箱";
    return;
  }
  const std::shared_ptr<Item> item =
      ItemManager::instance->GetItem(egg ? ItemID::Pet1 : GameUI::ItemOf(award));
  textRewardName->text = item->name;
  // The egg has its own object in place of imgReward, so only its name is needed from the item.
  if (!egg) ImageUtil::SetSprite(imgReward, item->spriteName);
}

// A high score with internet is sent off for comparison, and objBackUp stands in until
// onGotBeatOver gets the answer. Otherwise the percentage is worked out here from saved figures.
void ResurrectionUI::RefreshStanding() {
  imgReward->sprite = m_RankSp;
  const int score = AdditionManager::instance->ScoreTotalCalculation();
  if (LocalRankManager::instance->isHighScore(score) && PaymentSDK::isHaveInternet()) {
    objBackUp->SetActive(true);
    return MosslingITovarinExtendsion::GetPlayerBeatRat(score, {this, &ResurrectionUI::onGotBeatOver});
  }
  objRankTexts->SetActive(true);
  textRankText->text = fmt::format("{}%", FloorToInt(getBeatInfo(score)));
}

// Scales the saved percentage by this score over the saved points to go: a score of 15000 with 60
// percent and 30000 points gives 30. Random defaults serve when nothing is saved, and the result
// stays between 1 and 100.
float ResurrectionUI::getBeatInfo(int score) {
  const int percent = PlayerUtils::GetInt(kBeatPercent, Random().Int(30, 95));
  const int leave = PlayerUtils::GetInt(kBeatLeaveScore, Random().Int(20000, 40000));
  // A champion had no points left to go.
  if (leave <= 0) return 100;
  return Clamp(float(score) * float(percent) / float(leave), 1.f, 100.f);
}

// Expects a percentage and the points to go, joined by an underscore and perhaps in quotes. An
// answer of 85.3%_1200 saves 85 and 1200, and shows both parts as they were sent.
void ResurrectionUI::onGotBeatOver(const std::string& answer) {
  const std::vector<std::string> parts = Split(Replace(answer, "\"", ""), '_');
  const std::optional<float> percent = ParseFloat(Replace(parts[0], "%", ""));
  const std::optional<int> leaveScore = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
  // An answer that cannot be read saves nothing and leaves objBackUp on show.
  if (!percent || !leaveScore) return;
  // Saved ahead of the test for lateness, so even an answer too late to show helps getBeatInfo at
  // a later death.
  setBeatInfo(RoundToInt(*percent), *leaveScore);
  // A late answer finds another death's award on show.
  if (!objBackUp->IsActiveSelf()) return;
  objBackUp->SetActive(false);
  (*leaveScore <= 0 ? objRankChampion : objRankScoreTexts)->SetActive(true);
  textRankScoreText->text = parts[0];
  textScoreText->text = parts[1];
}

void ResurrectionUI::setBeatInfo(int percent, int leaveScore) {
  PlayerUtils::Save(kBeatPercent, percent);
  PlayerUtils::Save(kBeatLeaveScore, leaveScore);
}

void ResurrectionUI::CheckGuide() {
  // The instance is tested first, since the last condition calls through it.
  const bool pending = UIGuideManager::instance && UIGuideManager::UI_IsGuide &&
                       UIGuideManager::instance->Is_GuideResurrection();
  // The guide is meant for the first role at level 1 only; any other role or level gets the normal
  // offers.
  Is_Guide = pending && RoleManager::instance->cur_RoleId() == ItemID::Role1 &&
             ItemManager::LevelOf(ItemID::Role1) == 1;
  for (const Ref<SceneObject>& part : {objGuideMode, objGuideMask, objGuideUpgrade, objGuideFinger})
    part->SetActive(Is_Guide);
  // Stays hidden until ShowGuideContinueFinger moves the guide on from the upgrade button to the
  // continue button.
  objGuideContinueFinger->SetActive(false);
}

void ResurrectionUI::ShowGuideContinueFinger() {
  // Once the guide has been used or closed, Is_Guide is false and neither finger nor focus
  // changes.
  if (!Is_Guide) return;
  objGuideContinueFinger->SetActive(true);
  FocusRemoteOn(*objContinueBtn);
}

// Prefers a video to the continue button. It reads which buttons are active, so CheckIosHandle
// must have run for this showing.
SceneObject& ResurrectionUI::FirstOffer() const {
  for (const Ref<SceneObject>& offer : {ZentraVideoBtn, objFreeVideoBtn, objAndroidVideoBtn}) {
    if (offer->IsActiveSelf()) return *offer;
  }
  return *objContinueBtn;
}

void ResurrectionUI::FocusRemoteOn(const SceneObject& control) {
  // As a wish of the controls, so that the remote keeps to it whenever it chooses the focus afresh: when the
  // panel comes back on top, or once its first frame is over.
  for (const Ref<SceneObject>& offer :
       {objContinueBtn, ZentraVideoBtn, objFreeVideoBtn, objAndroidVideoBtn, objUpgradeBtn}) {
    // The other controls are set back to Normal, so no earlier wish competes with the new one.
    offer->Find<Control>()->focus = offer.Get() == &control ? Control::Focus::First : Control::Focus::Normal;
  }
  IptvManager* remote = IptvManager::Instance.Get();
  // When another panel is on top only the wishes are kept, and the remote is left alone.
  if (!remote || remote->CurrentPanel.Get() != this) return;
  remote->RefreshButtonID();
  // The guide's own hand points at the control, so the remote shows only its frame there.
  remote->ShowHandOnTop(!Is_Guide);
}

void ResurrectionUI::CheckIosHandle() {
  const bool ios = DataController::IsIos();
  // The first death's guide points at the free continue, so nothing may take its place then.
  const bool video = !Is_Guide && !ios && IsFreeVideoOpen(kReviveVideo) && FreeRelive() < kVideosADay;
  objFreeVideoBtn->SetActive(ios && !Is_Guide);
  objAndroidVideoBtn->SetActive(!ios && AndroidFreeVideoManager::IsCanPlayVideo(kPlatformVideo));
  ZentraVideoBtn->SetActive(video);
  // Outside iOS either this or the Zentra video is shown, never both. On iOS it appears only in
  // the guide, and the free video takes its place otherwise.
  objContinueBtn->SetActive(Is_Guide || (!ios && !video));
}

void ResurrectionUI::OnClickContinue() {
  // Without this test a tap after the decision could still spend diamonds, as Revive would refuse
  // only afterwards.
  if (!Death::IsUndecided(Death::Current())) return;
  Click(kPage, "复活按钮");
  LogSender::SaveIntentPayInfo(PayReason::Buy, ItemID::Resurrect, 1, -1, PayPosCustom::死亡复活界面, "");
  // In the guide the first half is true, so no diamonds are used. Clearing the flag at the same
  // time makes that free revive happen once. Without enough diamonds UseItem fails and the paid
  // offer follows.
  if (std::exchange(Is_Guide, false) || ItemManager::instance->UseItem(ItemID::Diamond, kReviveDiamonds)) {
    Death::Revive(Death::Current());
  } else {
    OfferForMoney();
  }
}

// Takes the native advert away while the dialog and payment run. Declining or a failed payment
// brings it back.
void ResurrectionUI::OfferForMoney() {
  HideNativeAdvert();
  const CallBack_Void declined{this, &ResurrectionUI::ShowNativeAdvert};
  const auto OnPayMoneyResult = [declined, death = Death::Current()](bool success, int, int) {
    if (!success) return declined();
    Death::Revive(death);
    // Added whatever Revive returned, so a payment that answers after the death was decided still
    // yields the diamonds.
    ItemManager::instance->AddItem(ItemID::Diamond, kReviveDiamonds);
  };
  GameHelper::ShowDialogPanel("钻石不足，是否花费2 万购买死亡复活和10钻石？", [=](bool confirmed) {
    if (!confirmed) return declined();
    PaymentManager::instance->StartPayment(kReviveCharge, -1, OnPayMoneyResult);
  });
}

void ResurrectionUI::OnClickAndroidVideoBtn() {
  LogClick("复活界面", "小米视频按钮");
  // ReviveIfWatched is evaluated at the tap, which ties the video to the present death. This way
  // does not count towards FreeRelive.
  AndroidFreeVideoManager::PlayVideo(kPlatformVideo, ReviveIfWatched());
}

void ResurrectionUI::OnclickZentraVideBtn() {
  LogClick("复活界面", "Zentra视频");
  ZentraSDKAssist::AndroidPlayVideo(kReviveVideo, 0, 0, [death = Death::Current()](bool watched) {
    // Stops before the counters when the death was already decided, so a late answer does not use
    // up the daily allowance.
    if (!watched || !Death::Revive(death)) return;
    DataController::isAlreadyRelive = true;
    FreeRelive.Add(1);
  });
}

void ResurrectionUI::OnClickPlayVideoBtn() {
  LogClick("复活界面", "iOS视频按钮");
  IosFreeVideoManager::PlayVideo(kReviveVideo, 0, 0, ReviveIfWatched());
}

void ResurrectionUI::OnClickUpgrade() {
  Click(kPage, "升级按钮");
  HideNativeAdvert();
  // The callback restores the advert that was hidden for the upgrade panel.
  RoleUpgradeUI::Show(RoleManager::instance->cur_RoleId(), {this, &ResurrectionUI::ShowNativeAdvert});
  if (!Is_Guide) return;
  objGuideMode->SetActive(false);
  // Ends the guide for later deaths. Is_Guide stays set for this one, so the continue here is
  // still free.
  UIGuideManager::instance->SetGuideResurrection(false);
}

void ResurrectionUI::OnClose() {
  // Declining also gives up the guide's free revive.
  Is_Guide = false;
  MusicManager::PlayButtonClick();
  // The gift is one more chance to revive, so the death is not settled before its panel has been
  // closed too.
  IsGiftAllowed() ? ResurrenctionGiftPanel::Show() : ClosePanelLogic();
}

void ResurrectionUI::ClosePanelLogic() {
  // When the death has been decided already, only the panel is left to hide; going on would show
  // the results a second time.
  if (!Death::IsUndecided(Death::Current())) return Hide();
  // Comes before the rank and versus panels, so those open after the result screen.
  Death::ShowResults();
  if (InGroupChallenge()) CelebrateRank();
  if (InVersus()) DecideVersus();
}

void ResurrectionUI::CelebrateRank() {
  const ChallengeManager& challenges = *ChallengeManager::instance;
  const auto passed = GameUI::instnce ? GameUI::instnce->prePassTarget : nullptr;
  // With two users or fewer there is no celebration.
  if (!passed || challenges.rankChallengeUsersInfo.size() <= 2) return;
  const int ownRank = challenges.mChallengeUserInfo ? challenges.mChallengeUserInfo->rank : 0;
  // A smaller rank is better, and compareRank keeps the best one celebrated. From rank 8, passing
  // rank 5 is celebrated; passing rank 6 afterwards is not, since 6 is not below 5.
  if (passed->rank >= (compareRank != 0 ? compareRank : ownRank)) return;
  compareRank = passed->rank;
  RankChangeUI::Show();
}

void ResurrectionUI::DecideVersus() {
  ChallengeManager& challenges = *ChallengeManager::instance;
  const int opponentScore = challenges.singleEnemyPKInfo.score;
  // Strictly less, so a tie is not a win.
  if (opponentScore < AdditionManager::instance->ScoreTotalCalculation()) {
    challenges.vsUIState = VSState::Win;
  } else {
    // An opponent whose score does not equal virtualEnemyScore still counts as done about one time
    // in ten. In the other cases the state stays at Wait.
    const bool opponentDone = opponentScore == challenges.virtualEnemyScore || Random().Int(1, 11) == 1;
    challenges.vsUIState = opponentDone ? VSState::Lose : VSState::Wait;
  }
  VSUI::Show();
}

// Also serves as callback for the payment dialog and the upgrade panel, so it checks that this
// panel is still live.
void ResurrectionUI::ShowNativeAdvert() const {
  if (OnVivo() && PushImageADS && IsLive())
    ShowNativeHorizontalCenter(kNativeAdvert, *PushImageADS, PushImageBgColor);
}

void ResurrectionUI::ShowNativeHorizontalCenter(int position, const UiRect& area, Color background) {
  const Rect bounds = area.CanvasArea();
  const float canvasHeight = CanvasSize().y, pixels = Env().screenSize.y / canvasHeight;
  // Moves the origin from the middle of the canvas to its bottom and scales to pixels. On a canvas
  // 1080 high and a screen of 2160 the scale is 2, so an area at y -400 with height 200 gives
  // bottom 280 and height 400.
  const int bottom = ToInt((bounds.y + canvasHeight / 2) * pixels), height = ToInt(bounds.height * pixels);
  const auto channel = [](float value) { return uint32_t(ToInt(Clamp01(value) * 255)); };
  // Packs alpha, red, green and blue from the highest byte down, so opaque red becomes 0xFFFF0000.
  // The channels are unsigned, so alpha fits the top byte.
  const uint32_t argb = channel(background.a) << 24 | channel(background.r) << 16 |
                        channel(background.g) << 8 | channel(background.b);
  AdvertSdk::current->ShowNative(position, bottom, height, argb, {});
}

void ResurrectionUI::HideNativeAdvert() {
  if (OnVivo()) AdvertSdk::current->HideNative();
}

void ResurrenctionGiftPanel::Describe(Fields<ResurrenctionGiftPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("iosVideoBtn", &ResurrenctionGiftPanel::iosVideoBtn);
  fields.Add("ZentraVideoBtn", &ResurrenctionGiftPanel::ZentraVideoBtn);
  fields.Message("OnclickZentraVideobtn", &ResurrenctionGiftPanel::OnclickZentraVideobtn);
  fields.Message("OnFreeVideoClick", &ResurrenctionGiftPanel::OnFreeVideoClick);
  fields.Message("OnCloseClick", &ResurrenctionGiftPanel::OnCloseClick);
  // Both keys lead to one method, so either way of closing goes on to ClosePanelLogic.
  fields.Message("OnClose", &ResurrenctionGiftPanel::OnCloseClick);
}

void ResurrenctionGiftPanel::Show() {
  UIManager::instance->ShowPanel(UIPanelNames::RESURRECTIONGIFTUI, 1000);
}

void ResurrenctionGiftPanel::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // One of the two buttons is active, by platform, each time the panel appears.
  iosVideoBtn->SetActive(DataController::IsIos());
  ZentraVideoBtn->SetActive(!DataController::IsIos());
}

void ResurrenctionGiftPanel::OnclickZentraVideobtn() {
  // The result goes to a static method with the death's number, so it does not need this panel to
  // exist any more.
  ZentraSDKAssist::AndroidPlayVideo(
      kGiftVideo, 0, 0, [death = Death::Current()](bool watched) { FreeVideoResult(watched, death); });
}

void ResurrenctionGiftPanel::FreeVideoResult(bool watched, int death) {
  constexpr int kGoods[] = {ItemID::Magnet, ItemID::Shield, ItemIDCustom::StartFly};
  constexpr int kEach = 2;
  // Revive must succeed before anything is counted or given, so a late video brings no goods.
  if (!watched || !Death::Revive(death)) return;
  // IsGiftAllowed reads this counter. Together with the flag below it closes the offer outside
  // iOS.
  CommonDefine::CurrentResurrectionGiftCount.Add(1);
  DataController::isAlreadyRelive = true;
  std::vector<std::string> goods;
  for (const int itemId : kGoods) {
    // Two of each of the three goods are added, and the tip lists them by name, each followed by
    // x2.
    ItemManager::instance->AddItem(itemId, kEach);
    goods.push_back(fmt::format("{}x{}", ItemManager::instance->GetItem(itemId)->name, kEach));
  }
  GameHelper::Tip("复活成功，恭喜获得:" + Join(goods, ","));
}

void ResurrenctionGiftPanel::OnCloseClick() {
  UIManager::instance->HidePanel(UIPanelNames::RESURRECTIONGIFTUI, true);
  // Carries on with the closing that OnClose put off, so an undecided death now goes to the
  // results.
  if (ResurrectionUI::instance) ResurrectionUI::instance->ClosePanelLogic();
}

}  // namespace tamber
