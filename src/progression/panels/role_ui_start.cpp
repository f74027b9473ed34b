// The role panel's way into a run.

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/render/camera.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/master.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/panels/vs_ui.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/prop_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/panels/buy_prompts.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"

namespace tamber {

namespace {

// For these roles UnlockThen asks through AskWithTwoPrices, which offers coins for Role5 and
// fragments for the other two when the player holds enough.
bool HasTwoPrices(int roleId) {
  return roleId == ItemID::Role2 || roleId == ItemID::Role4 || roleId == ItemID::Role5;
}

}  // namespace

void RoleUI::OnClickStartEndlessGame() {
  // StartGame reads the mode from this field, so it is set before the unlocking begins. It stays
  // set if the player then declines to buy the role.
  m_currentModel = GAME_TYPE::EndLess;
  OnClickStartGame();
}

void RoleUI::OnClickStartGame() {
  // Runs in whichever mode m_currentModel holds. Both conditions matter only for a role that isn't
  // owned yet; an owned one starts without a connection.
  UnlockThen(PaymentSDK::isHaveInternet() && !TovarinSDK::isOperators(), {this, &RoleUI::StartGame});
}

void RoleUI::OnClickStartGameWorldCup() {
  // Here the mode changes only once the role is owned, and the World Cup panel opens instead of a
  // run.
  UnlockThen(!TovarinSDK::isOperators(), WhileAlive([this] {
    m_currentModel = GAME_TYPE::WorldCup;
    WorldCupUI::Show();
  }));
}

void RoleUI::UnlockThen(bool canPay, CallBack_Void unlocked) {
  const RoleAttr& role = Role();
  // For an owned role the next step runs at once, inside this call. Otherwise it may run much
  // later, or not at all if the player declines.
  if (role.isGet()) return unlocked();
  if (!canPay) {
    GameHelper::Tip("当前人物尚未购买！");
    return ShowRoles(0);
  }

  // A purchase answered after the player has left this panel, perhaps for a run with a role of his own,
  // unlocks the role and goes no further.
  const CallBack_Void goOn = WhileAlive([this, unlocked] {
    if (Object().IsActiveInTree()) unlocked();
  });
  // The role is fixed at the click, so browsing on before answering doesn't change which one is
  // paid for. It is held by reference, so its entry must outlive the question.
  const auto answered = [&role, goOn](bool confirmed) {
    if (confirmed) GameHelper::dealPay(role, DealReason::Unlock, PayPosCustom::选人界面, goOn);
  };
  // In this case the panel's own question is skipped and dealPay runs straight away, as if the
  // player had confirmed.
  if (PaymentManager::instance->IsNeedShowChargeGiftUI(false)) {
    answered(true);
  } else if (HasTwoPrices(role.itemId)) {
    AskWithTwoPrices(answered);
  } else {
    NeedBuyTipUI::Show(role.itemId, role.unlockPayconfigId, answered, true);
  }
}

void RoleUI::AskWithTwoPrices(CallBack_Void_B answer) {
  const RoleAttr& role = Role();
  const PayConfigItem* price = PayConfigManager::getPayConfig(role.unlockPayconfigId);
  // Without a price row the fault is reported and the answer is never called, so neither a
  // purchase nor a run follows.
  if (!price) return engine::ReportFault(role.name + " has no price row");

  const bool takesCoins = role.itemId == ItemID::Role5;
  const auto means = ItemManager::instance->GetItem(takesCoins ? ItemID::Coin : price->buyInFragmentId);
  const int cost = takesCoins ? price->priceInCoin : price->priceInFragment;
  const std::string question = "尚未购买" + role.name + "，是否花费";
  // With a cost of 50, a player holding 50 is asked to spend them. One holding 49 is asked for the
  // money price for Role5, and gets the general purchase prompt for the other two roles.
  if (means->Count() >= cost) {
    NeedBuyTipUI::ShowSpecial(fmt::format("{}{}{}立即购买？", question, cost, means->name), -1, answer,
                              false);
  } else if (takesCoins) {
    NeedBuyTipUI::ShowSpecial(question + engine::FloatText(price->priceInMoney) + " 万立即购买？", price->id,
                              answer, false);
  } else {
    NeedBuyTipUI::Show(role.itemId, price->id, answer, false);
  }
}

void RoleUI::StartGame() {
  // What was left open beneath the role panel, such as a wheel from the last run, must not come up over the
  // intro or the run, nor take the remote from them.
  UIManager::instance->HideBelow(Object());
  DataController::instance->SaveGameData(RoleId());
  DemoSceneManager::instance()->IsShowLight(false);
  RoleManager::instance->SetCurRoleId(RoleId());
  PropManager::instance->InitData();

  // A single PK in endless mode goes to the match panel instead. The run isn't started here, so
  // the steps below, the saved entry count among them, are skipped. The state is set before Show
  // so that the panel opens in matching.
  if (ChallengeManager::instance->IsSinglePK() && m_currentModel == GAME_TYPE::EndLess) {
    GameHelper::HidePanelCustom(UIPanelNames::ROLEUI, false);
    ChallengeManager::instance->vsUIState = VSState::Match;
    return VSUI::Show();
  }

  RunInf()->StartGame1(m_currentModel);
  GameHelper::HidePanelCustom(UIPanelNames::ROLEUI, false);
  // Comes after StartGame1, because LeaveShowcase expects a run that has already been started and
  // asks it whether it has an intro.
  LeaveShowcase(m_currentModel);
  DataController::instance->SaveEnterGameCount();
}

void RoleUI::LeaveShowcase(GAME_TYPE type) {
  DemoSceneManager& showcase = *DemoSceneManager::instance();
  if (RunInf()->IsShowStartScene()) {
    showcase.StartGameAnim();
    // A match has begun already, and must not kick off behind the garden.
    if (type == GAME_TYPE::WorldCup) showcase.IsShowUICamera(false);
  } else {
    // Without an intro everything happens at once: the menu camera goes off, the music starts, the
    // game state becomes Running, the main camera comes on and the game's own panel opens.
    showcase.IsShowUICamera(false);
    MusicManager::PlayBackgroundMusic();
    Master::gameState = GameState::Running;
    DataController::instance->m_MainCamera->Object().SetActive(true);
    GameUI::Show();
  }
}

}  // namespace tamber
