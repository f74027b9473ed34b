/*
 * Runs the home screen: it decides which buttons the platform, sales channel and current events
 * allow, and leads from each button to its panel. Show() raises the panel, rebuilds the role model
 * when needed and lets Refresh() settle the event buttons, while WhenEnabled() settles the
 * platform and login buttons. Championship and challenge are marked in state that outlives this
 * panel, so the mode buttons clear what does not belong to them before moving on. Describe() ties
 * the scene's fields and button messages to the members by name.
 */
#include "gameflow/menu/main_ui.h"

#include <fmt/format.h>

#include "engine/animation/motion.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "events/planting/planting_tree_panel.h"
#include "events/redpackets/prize_hubs.h"
#include "events/redpackets/red_packet_ui.h"
#include "foundation/game_data_manager.h"
#include "foundation/game_data_types.h"
#include "gameflow/data_controller.h"
#include "gameflow/data_convert.h"
#include "gameflow/flow_steps.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/side_panels.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/panels/challenge_ui.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "platform/sdk_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/panels/service_widgets.h"
#include "shop/panels/vip_ui.h"
#include "shop/payment/payment_sdk.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/iptv_panel.h"
#include "ui/music_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(MainUI)

namespace {

constexpr const char* kPage = "主界面";
// The ids form two unbroken rows, roles 112 to 114 and shoes 1512 to 1514, and set n pairs 112 + n
// with 1512 + n. The ownership count and the refund both rely on this.
constexpr int kFirstFootballRole = 112, kFirstFootballShoes = 1512, kFootballSets = 3;
constexpr int kFootballGift = 324;

// These roles get the special idle instead of the sitting pose. Role 114 is also enlarged by the
// showcase but sits like the others, so it does not belong here.
bool IsAntagonist(int roleId) { return roleId == 105 || roleId == 108; }

// Tells the player about the missing network itself, so a caller just returns on false.
bool RequireNetwork() {
  const bool online = TovarinSDK::IsHaveInternet();
  if (!online) GameHelper::Tip("无网络连接！");
  return online;
}

// The flag is static and survives the panel, so it has to be cleared by hand.
void LeaveChampionship() { CompetitionUI::Is_JoinCompetition = false; }

void LeaveChallenge() { ChallengeManager::instance->m_ChallengeType = ChallengeType::无; }

}  // namespace

void MainUI::Describe(Fields<MainUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("objSetContent", &MainUI::objSetContent);
  // This field and the next are marked optional, unlike the others in the list.
  fields.Add("ResourceImage", &MainUI::ResourceImage).Optional();
  fields.Add("newYearSprite", &MainUI::newYearSprite).Optional();
  fields.Add("m_MusicOff", &MainUI::m_MusicOff);
  fields.Add("m_MusicOn", &MainUI::m_MusicOn);
  fields.Add("imgMusic", &MainUI::imgMusic);
  fields.Add("objAthleticsBtn", &MainUI::objAthleticsBtn);
  fields.Add("objAthleticsRightBtn", &MainUI::objAthleticsRightBtn);
  fields.Add("objCompeteBtn", &MainUI::objCompeteBtn);
  fields.Add("objRedPackageBtn", &MainUI::objRedPackageBtn);
  fields.Add("objPlantingTreeBtn", &MainUI::objPlantingTreeBtn);
  fields.Add("objOnCloseBtn", &MainUI::objOnCloseBtn);
  fields.Add("objMoreGameBtn", &MainUI::objMoreGameBtn);
  fields.Add("objDataRecoverBtn", &MainUI::objDataRecoverBtn);
  fields.Add("objQihooLoginBtn", &MainUI::objQihooLoginBtn);
  fields.Add("objAnZhiLoginBtn", &MainUI::objAnZhiLoginBtn);
  fields.Add("m_LOGOAnims", &MainUI::m_LOGOAnims);
  fields.Message("OnClickStartGameEndLess", &MainUI::OnClickStartGameEndLess);
  fields.Message("OnClickPlantingTreeBtn", &MainUI::OnClickPlantingTreeBtn);
  fields.Message("OnClickCompetitionBtn", &MainUI::OnClickCompetitionBtn);
  fields.Message("OnClickAthleticsBtn", &MainUI::OnClickAthleticsBtn);
  fields.Message("OnClickChestBtn", &MainUI::OnClickChestBtn);
  fields.Message("OnClickActivityBtn", &MainUI::OnClickActivityBtn);
  fields.Message("OnClickVipBtn", &MainUI::OnClickVipBtn);
  fields.Message("OnClickMoreGameBtn", &MainUI::OnClickMoreGameBtn);
  fields.Message("OnClickServiceBtn", &MainUI::OnClickServiceBtn);
  fields.Message("OnClickSetBtn", &MainUI::OnClickSetBtn);
  fields.Message("OnClickMusicBtn", &MainUI::OnClickMusicBtn);
  fields.Message("OnClickHelpBtn", &MainUI::OnClickHelpBtn);
  fields.Message("OnClickAboutBtn", &MainUI::OnClickAboutBtn);
  fields.Message("OnClickRedPacketBtn", &MainUI::OnClickRedPacketBtn);
  fields.Message("OnClickShareBtn", &MainUI::OnClickShareBtn);
  fields.Message("OnClickLoginBtn", &MainUI::OnClickLoginBtn);
  fields.Message("OnClickDataRecoverBtn", &MainUI::OnClickDataRecoverBtn);
  fields.Message("OnClose", &MainUI::OnClose);
}

void MainUI::Show(bool isShowModel) {
  const Ref<MainUI> menu = GameHelper::ShowPanelCustom<MainUI>(UIPanelNames::MAINUI, 0);
  // A role browsed but not owned gives way to the first, as it will at the start of a run.
  const int roleId = RoleManager::instance->cur_RoleId();
  // Without isShowModel the model on the stage is kept, unless the chosen role is an antagonist or
  // is not owned.
  if (isShowModel || IsAntagonist(roleId) || !ItemManager::Owns(roleId)) RefreshModel();
  menu->Refresh();
  MusicManager::PlayHouseMusic();
  DemoSceneManager::instance()->IsShowLight(false);
}

void MainUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  DemoSceneManager::instance()->IsShowUICamera(true);
  // The settings fold-out starts closed each time the menu comes up.
  objSetContent->SetActive(false);
  CheckIosHandle();
  CheckLoginBtn();
  // Coming back to the menu ends a championship entry, whichever way the player came.
  LeaveChampionship();
  IosFreeVideoManager::PlayVideo(1);
  ZentraSDKAssist::AndroidPlayVideo(1);
  AndroidFreeVideoManager::PlayInterstitial(0);
}

void MainUI::WhenStarted() { TovarinSDK::showInitAd(); }

void MainUI::CheckIosHandle() {
  const bool ios = DataController::IsIos();
  objRedPackageBtn->SetActive(false);
  objDataRecoverBtn->SetActive(false);
  // iOS gets neither the exit button nor the one for more games. Elsewhere the latter also depends
  // on the payment SDK having some to offer.
  objOnCloseBtn->SetActive(!ios);
  objMoreGameBtn->SetActive(!ios && PaymentSDK::haveMoreGame());
}

void MainUI::CheckLoginBtn() {
  const GameChannel channel = GameDataManager::getCurrentChannel();
  // Login is offered on two channels and only until it has succeeded. As there is one current
  // channel, at most one of the two buttons shows.
  const bool loggedOut = !DataController::s_Is_LoginSuccess;
  objQihooLoginBtn->SetActive(loggedOut && channel == GameChannel::QIHOO);
  objAnZhiLoginBtn->SetActive(loggedOut && channel == GameChannel::安智包);
}

void MainUI::RefreshModel() {
  RoleManager& roles = *RoleManager::instance;
  LogError(fmt::format("当前角色ID {}", roles.cur_RoleId()));
  // Must come before the id is read below: a role that is not owned is replaced by Role1, and the
  // model, pose and companion must all follow the replacement.
  if (!ItemManager::Owns(roles.cur_RoleId())) roles.SetCurRoleId(ItemID::Role1);
  const int roleId = roles.cur_RoleId();
  DemoSceneManager& showcase = *DemoSceneManager::instance();
  showcase.ShowRoleModel(roleId);
  // Needs the model already in place, since ShowRoleModel() finds the players that these calls
  // use.
  IsAntagonist(roleId) ? showcase.PlaySpecialIdle(roleId) : showcase.PlaySit(roleId);
  showcase.IsShowTamber2(roles.CurrentRole());
}

void MainUI::Refresh() {
  GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::MainUI);
  CheckWorldCupReward();
  // A TV shows none of the three buttons below. On a phone an open championship brings its own
  // button and the right-hand athletics one; otherwise the plain athletics button shows, so there
  // is one way into athletics in either case.
  const bool phone = !GameHelper::IsIptv(), championship = DataController::instance->IsShowCompeteBtn() == 1;
  objCompeteBtn->SetActive(phone && championship);
  objAthleticsRightBtn->SetActive(phone && championship);
  objAthleticsBtn->SetActive(phone && !championship);
  objPlantingTreeBtn->SetActive(true);
}

void MainUI::CheckWorldCupReward() {
  // Owning a single one of the six football items is enough for the offer.
  const int owned = ItemManager::OwnedAmong(kFirstFootballRole, kFootballSets) +
                    ItemManager::OwnedAmong(kFirstFootballShoes, kFootballSets);
  // Any value but 0 means that the refund has been taken.
  if (DataController::IsGetTheWorldCupMakeUp() != 0 || owned == 0) return;
  const auto refund = [](bool confirmed) {
    // Each refresh queues an offer, so a second one may still be waiting when the first is taken.
    if (!confirmed || DataController::IsGetTheWorldCupMakeUp() != 0) return;
    // Worked out when the player confirms, not when the offer is queued, so it follows what is
    // owned at that moment.
    const int payBackDiamonds = WorldCupRefund();
    ItemManager::instance->AddItem(ItemID::Diamond, payBackDiamonds);
    GameHelper::Tip(fmt::format("领取{}钻石", payBackDiamonds));
    // This makes any offer still waiting in the queue do nothing when it is confirmed.
    DataController::IsGetTheWorldCupMakeUp.Set(1);
  };
  DialogUI::ShowDialog("世界杯”活动已经结束！点击“确定”将会根据您的表现返还一定数量的钻石！", refund, false,
                       DialogAttr::kOwnButtonText, "确定", true);
}

// Adds up the diamonds for the football items, less 120 if the gift is owned. With the gift, level
// 3 shoes and a level 4 role from one set, it gives -120 + 50 + 20 + 190 = 140.
int MainUI::WorldCupRefund() {
  int diamonds = ItemManager::Owns(kFootballGift) ? -120 : 0;
  for (int set = 0; set < kFootballSets; ++set) {
    const int shoes = kFirstFootballShoes + set, role = kFirstFootballRole + set;
    if (ItemManager::Owns(shoes)) diamonds += 50;
    // Comes on top of the 50 above, so shoes at level 3 or higher bring 70.
    if (ItemManager::LevelOf(shoes) > 2) diamonds += 20;
    const int level = ItemManager::LevelOf(role);
    // Up to level 3 a role brings 140, at level 5 it brings 270, and any other level, such as 4,
    // brings 190.
    if (ItemManager::Owns(role)) diamonds += level <= 3 ? 140 : level == 5 ? 270 : 190;
  }
  // The gift alone would come to -120; the floor makes that 0, so the refund cannot take diamonds
  // away.
  return std::max(diamonds, 0);
}

void MainUI::PlayLogoAnim() {
  for (const Ref<Motion>& motion : m_LOGOAnims) motion->Restart();
}

void MainUI::OnClickStartGameEndLess() {
  Click(kPage, "无尽模式按钮");
  GameHelper::HidePanelCustom(UIPanelNames::MAINUI, false);
  // An endless run belongs to neither mode, so both marks go before the role panel opens.
  LeaveChampionship();
  LeaveChallenge();
  // May put Role1 in place of a role that is not owned, so it runs before the role panel is shown.
  RefreshModel();
  RoleUI::Show();
}

void MainUI::OnClickPlantingTreeBtn() {
  LogClick("选人界面", "植树节活动按钮");
  PlantingTreePanel::Show();
}

void MainUI::OnClickCompetitionBtn() {
  Click(kPage, "争霸赛按钮");
  // Tested before the challenge type is cleared, so a press without a network changes no mode.
  if (!RequireNetwork()) return;
  LeaveChallenge();
  CompetitionUI::Show();
}

void MainUI::OnClickAthleticsBtn() {
  Click(kPage, "竞技模式按钮");
  // Comes before the network test: a player still in the guide is told to finish an endless run
  // first, online or not.
  if (GameUI::is_Guide()) return GameHelper::Tip("请先完成一局无尽模式！");
  if (!RequireNetwork()) return;
  // Only the championship is left here. The challenge type stays as it is, because this button
  // leads into the challenge.
  LeaveChampionship();
  ChallengeManager& challenges = *ChallengeManager::instance;
  // The advice to stay online is given once, as the flag is cleared right after it.
  if (challenges.isFirstInChallenge()) {
    GameHelper::Tip("请保持网络通畅！");
    challenges.isFirstInChallenge.Set(false);
  }
  // A player who has not registered goes to the joining panel, and the nickname step below is
  // skipped.
  if (!challenges.IsRegistered()) return JoinChallengeUI::Show();
  if (DataConvert::Is_NeedConvertNickName()) DataConvert::PlayerNickNameConvert();
  ChallengeUI::Show();
}

void MainUI::OnClickChestBtn() {
  MusicManager::PlayButtonClick();
  TreasureChestUI::Show();
}

void MainUI::OnClickActivityBtn() {
  MusicManager::PlayButtonClick();
  TovarinSDK::showActivityPage(true);
}

void MainUI::OnClickVipBtn() {
  Click(kPage, "VIP按钮");
  // Members see the VIP panel, and everyone else gets the gift offer for it.
  VipManager::instance->IsVip() ? VipUI::Show(kPage) : GiftVipUI::Show();
}

void MainUI::OnClickMoreGameBtn() {
  MusicManager::PlayButtonClick();
  // The button's visibility was settled when the menu was enabled, so the SDK is asked again at
  // the press.
  if (PaymentSDK::haveMoreGame()) PaymentSDK::startMoreGame();
}

void MainUI::OnClickServiceBtn() {
  MusicManager::PlayButtonClick();
  ServiceUI::Show();
}

void MainUI::OnClickSetBtn() {
  MusicManager::PlayButtonClick();
  objSetContent->SetActive(!objSetContent->IsActiveSelf());
  // The icon is set on each press, because the fold-out does not follow changes to the music by
  // itself.
  RefreshMusicButton();
}

void MainUI::OnClickMusicBtn() {
  MusicManager::Toogle();
  // Has to follow the toggle, as the icon is picked from the new state.
  RefreshMusicButton();
}

void MainUI::RefreshMusicButton() { imgMusic->sprite = MusicManager::isMusic() ? m_MusicOn : m_MusicOff; }

void MainUI::OnClickHelpBtn() {
  MusicManager::PlayButtonClick();
  HelpUI::Show();
}

void MainUI::OnClickAboutBtn() {
  MusicManager::PlayButtonClick();
  AboutUI::Show();
}

void MainUI::OnClickRedPacketBtn() {
  Click(kPage, "红包按钮");
  RedPacketUI::Show();
}

void MainUI::OnClickShareBtn() {
  // Shares the score that the run interface holds at the time of the press, rounded down to a
  // whole number.
  const int score = FloorToInt(RunInf()->GetGameScore());
  LogError(fmt::format("分享按钮 分数{}", score));
  TovarinSDK::shareWeiXin(score, {});
}

void MainUI::OnClickLoginBtn() { SDKManager::Adapter().Login(); }

void MainUI::OnClose() {
  // Leaving the game from here is for Android; on other platforms the message has no effect.
  if (Env().IsAndroid()) PaymentSDK::exitGame();
}

}  // namespace tamber
