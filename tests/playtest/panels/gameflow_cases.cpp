#include "engine/scene/scene.h"
#include "gameflow/cards/card_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/hud/pause_ui.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/loading/loading_wc_ui.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/menu/side_panels.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "gameflow/revive/death.h"
#include "gameflow/revive/resurrection_ui.h"
#include "gameflow/tamber_game_inf.h"
#include "playtest/panels/panel_cases.h"
#include "playtest/panels/panel_checks.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

/// The HUD of a run of that kind, standing still.
GameUI& ShowHud(GAME_TYPE kind) {
  GameHelper::HidePanelCustom(UIPanelNames::MAINUI, false);
  GameHelper::HidePanelCustom(UIPanelNames::GAMEUI, true);
  const Ref<GameUI> hud = GameHelper::ShowPanelCustom<GameUI>(UIPanelNames::GAMEUI, 0);
  hud->cur_Game_type = kind;
  hud->Object().SetActive(false);
  hud->Object().SetActive(true);
  hud->StopAllRoutines();
  return *hud;
}

void ShowBusyHud(Playtest& test) {
  GameUI& hud = ShowHud(GAME_TYPE::EndLess);
  hud.is_PushStartFly = true;
  hud.objPushStartFly->SetActive(true);
  hud.textScoreNum->text = "1284650";
  hud.textGetCoinNum->text = "2317";
  hud.textPetEggDistance->text = "1260";
  hud.textBoxCount->text = "4";
  hud.textTitle->text = "距离下个目标";
  hud.textEnemyName->text = "追风的小鹿";
  hud.textChallengeScore->text = "35200分";
  hud.SetPropProgress(PropType::Magnet, 0.4f);
  hud.PlayShieldAnim();
  hud.ShowCompetitionCountDown(75.5f);
  // A championship's countdown stays clear of every block that may share its screen.
  test.Wait(0.1f);
  Problems problems;
  for (const Ref<SceneObject>& group : {hud.objChallengeGroup, hud.objPetEgg, hud.objInf, hud.objRoleLife})
    CheckClear(*hud.textCompetitionCountDown, *group, problems);
  const std::string first = problems.empty() ? "" : ": " + problems.front();
  test.Require(problems.empty(), "the countdown stays clear of the other blocks" + first);
}

/// After three video revives today the continue, which costs diamonds, takes the advert's place.
void OfferRevive(bool guided, int videosToday = 0) {
  UIGuideManager::UI_IsGuide = guided;
  ResurrectionUI::FreeRelive.Set(videosToday);
  ShowHud(GAME_TYPE::EndLess);
  GameInf()->ShowDieUI(false);
}

void ShowGuide(Gesture gesture) {
  GameHelper::HidePanelCustom(UIPanelNames::MAINUI, false);
  GuideUI::Show(gesture);
}

void ShowResult(Playtest&) {
  ResultUI::Show();
  ResultUI& result = *ResultUI::instance;
  result.m_ScoreAnim->StartNumAnim(1284650);
  result.m_CoinAnim->StartNumAnim(2317);
  result.m_DistanceAnim->StartNumAnim(8642);
  for (const Ref<SceneObject>& drop : result.transItemBottomFather->Children()) drop->DestroyNow();
  result.ShowAnim({{8, 500}, {1, 1}, {4, 2}, {5, 1}, {13, 3}, {14, 1}}, {});
}

const PanelCases kCases{
    {"LoadingUI",
     [](Playtest&) {
       // Were it to start, it would load the game scene again.
       const Ref<LoadingUI> screen = GameHelper::ShowPanelCustom<LoadingUI>(UIPanelNames::LOADINGUI, 0);
       screen->SetEnabled(false);
       screen->SetProgressValue(0.6f);
     },
     true},
    {"LoadWaitUI", [](Playtest&) { LoadWaitUI::Show(); }},
    {"LoadingWCUI",
     [](Playtest&) {
       DataController::SemiPlayerList.Set("森林队_钟楼队");
       DataController::WorldCupPromotionLevel.Set(1);
       LoadingWCUI::Show();
       LoadingWCUI::instance->StopAllRoutines();
       DataController::WorldCupPromotionLevel.Set(0);
       DataController::IsOnWorldCupGame.Set(0);
     },
     true},
    {"MainUI",
     [](Playtest&) {
       DemoSceneManager::instance()->CameraMoveFar();
       MainUI::Show(true);
     },
     true},
    {"MainUI.settings",
     [](Playtest& test) {
       MainUI::instance->OnClickSetBtn();
       test.Wait(0.1f);
       UIMangerExtendsion::ShowAlertPicTip("2_1000,1_50,20_1", 0.4f);
     },
     true},
    {"GameUI", ShowBusyHud, true, false},
    {"GameUI.football",
     [](Playtest&) {
       GameUI& hud = ShowHud(GAME_TYPE::WorldCup);
       hud.objChallengeGroup->SetActive(false);
     },
     true, false},
    {"GuideUI", [](Playtest&) { ShowGuide(Gesture::up); }, true},
    {"GuideUI.left", [](Playtest&) { ShowGuide(Gesture::left); }, true},
    {"GuideUI.click", [](Playtest&) { ShowGuide(Gesture::click); }, true},
    {"PauseUI", [](Playtest&) { PauseUI::Show(); }, true},
    {"PauseUI.versus",
     [](Playtest&) {
       PauseUI::Show();
       PauseUI::instance->objPKTipsPanel->SetActive(true);
     },
     true},
    {"ClickResurrectionUI",
     [](Playtest&) {
       ClickResurrectionUI::Show();
       ClickResurrectionUI::instance->fillContent_Front->fill = 0.6f;
     }},
    {"ResurrectionUI", [](Playtest&) { OfferRevive(false); }, true},
    // The paid continue beside the platform's free video, which has the remote's first focus.
    {"ResurrectionUI.paid", [](Playtest&) { OfferRevive(false, 3); }, true},
    // The guide holds the remote on the control its hand points at.
    {"ResurrectionUI.guide", [](Playtest&) { OfferRevive(true); }, true, false},
    // A video skipped on the offer.
    {"ResurrectionUI.tip",
     [](Playtest& test) {
       OfferRevive(false);
       GameHelper::Tip("视频未加载完毕或播放失败!");
       test.Wait(0.6f);
     },
     true},
    // Back from the guide's free upgrade, with the hand on the free continue.
    {"ResurrectionUI.continue",
     [](Playtest&) {
       OfferRevive(true);
       ResurrectionUI::instance->objGuideMode->SetActive(false);
       ResurrectionUI::instance->ShowGuideContinueFinger();
     },
     true},
    {"ResurrectionUIvivo",
     [](Playtest&) {
       const auto panel = GameHelper::ShowPanelCustom<ResurrectionUI>(UIPanelNames::RESURRECTIONUIvivo, 0);
       panel->ZentraVideoBtn->SetActive(false);
       panel->objFreeVideoBtn->SetActive(false);
     },
     true},
    {"ResurrectionGiftPanel", [](Playtest&) { ResurrenctionGiftPanel::Show(); }},
    {"ResurrectionGiftPanel.over",
     [](Playtest& test) {
       OfferRevive(false);
       test.Wait(0.4f);
       ResurrenctionGiftPanel::Show();
     }},
    {"ResultUI", ShowResult},
    // As offline, where no gift is offered for sale.
    {"ResultUI.nogift",
     [](Playtest& test) {
       ShowResult(test);
       ResultUI::instance->objBuyGiftBtn->SetActive(false);
     }},
    // A player of a few runs, to whom an iPhone shows a promoted app once its picture has come.
    {"ResultUI.promoted",
     [](Playtest& test) {
       for (int run = 0; run < 3; ++run) DataController::instance->SaveEnterGameCount();
       ShowResult(test);
       test.Wait(1.5f);
     }},
    {"CardUI",
     [](Playtest& test) {
       CardUI::Show({});
       CardUI::instance->m_CardsList[1]->OnClickCard();
       test.Wait(1);
     }},
    {"ActivityIntroduceUI", [](Playtest&) { ActivityIntroduceUI::Show(); }},
    // Only the iOS build shows it, and no TV box runs that.
    {"AlertDialogUI", [](Playtest&) { AlertDialogUI::Show(); }, false, false},
    {"JoinChallengeUI", [](Playtest&) { JoinChallengeUI::Show(); }},
    // Tips near the top of their rise, which is where they stay longest.
    {"JoinChallengeUI.tip",
     [](Playtest& test) {
       JoinChallengeUI::Show();
       GameHelper::Tip("用户名带有敏感词，请重新输入！");
       test.Wait(0.6f);
     }},
    {"InputUI.tip",
     [](Playtest& test) {
       InputUI::Show();
       GameHelper::Tip("无效的操作");
       test.Wait(0.6f);
     }},
};

}  // namespace

}  // namespace tamber
