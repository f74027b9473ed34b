/*
 * Runs the egg panel. Show opens it and Refresh tops up the free hammers. A click on either egg
 * goes through PoundEggSuccess, which checks the day's tries and the hammer stock, charges for the
 * blow and starts a routine. HitEgg then plays the blow in timed steps, has the LoginManager give
 * the prize and puts the scene back. Is_CanClick ties this together: it is false from the charge
 * until the routine's last steps, and both clicks and closing are ignored meanwhile.
 */
#include "events/daily/pound_egg_ui.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "events/daily/login_manager.h"
#include "events/item_watcher.h"
#include "events/rules.h"
#include "gameflow/menu/main_ui.h"
#include "online/logs/log_sender.h"
#include "progression/inventory/item_manager.h"
#include "shop/panels/buy_prompts.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(PoundEggUI)

namespace {

constexpr int kFreeHammers = 2;
constexpr float kRestSeconds = 0.5f;

}  // namespace

void PoundEggUI::Describe(engine::Fields<PoundEggUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("transHammer", &PoundEggUI::transHammer);
  fields.Add("objEffect", &PoundEggUI::objEffect);
  fields.Add("objLeftEgg", &PoundEggUI::objLeftEgg);
  fields.Add("objRightEgg", &PoundEggUI::objRightEgg);
  fields.Add("textHammerCount", &PoundEggUI::textHammerCount);
  fields.Add("TimesLimit", &PoundEggUI::TimesLimit);
  fields.Add("m_HammerStartPos", &PoundEggUI::m_HammerStartPos);
  fields.Add("m_HammerMovePos", &PoundEggUI::m_HammerMovePos);
  fields.Add("m_HammerMoveTime", &PoundEggUI::m_HammerMoveTime);
  fields.Add("m_EffectTime", &PoundEggUI::m_EffectTime);
  fields.Add("m_HammerPoundAnim", &PoundEggUI::m_HammerPoundAnim);
  fields.Add("m_BuyCheapPayConfigId", &PoundEggUI::m_BuyCheapPayConfigId);
  fields.Add("m_BuyExpensiveConfigId", &PoundEggUI::m_BuyExpensiveConfigId);
  fields.Add("m_BuyCheapCount", &PoundEggUI::m_BuyCheapCount);
  fields.Add("m_BuyExpensiveCount", &PoundEggUI::m_BuyExpensiveCount);
  fields.Add("strBuyHammerDescribe", &PoundEggUI::strBuyHammerDescribe);
  fields.Message("OnClickEggLeft", &PoundEggUI::OnClickEggLeft);
  fields.Message("OnClickEggRight", &PoundEggUI::OnClickEggRight);
  fields.Message("OnClose", &PoundEggUI::OnClose);
}

void PoundEggUI::Show() { GameHelper::ShowPanelCustom<PoundEggUI>(UIPanelNames::POUNDEGGUI, 0)->Refresh(); }

void PoundEggUI::WhenCreated() {
  instance = this;
  // Handed to WatchItems so that the label can follow the hammer stock without a full Refresh.
  WatchItems(*this, [this] { ShowHammers(); });
}

void PoundEggUI::Refresh() {
  // The mark goes straight to 2 with the gift, so later calls, such as the one that ends each
  // blow, find it full and add nothing.
  if (LoginManager::m_TodayPoundTimes() < kFreeHammers) {
    ItemManager::instance->AddItem(ItemIDCustom::Hammer, kFreeHammers);
    LoginManager::m_TodayPoundTimes.Set(kFreeHammers);
  }
  TimesLimit->text = TriesText(LoginManager::m_TodayPoundTotalTimes());
  ShowHammers();
}

void PoundEggUI::ShowHammers() {
  textHammerCount->text = fmt::format("x{}", ItemManager::CountOf(ItemIDCustom::Hammer));
}

void PoundEggUI::PoundEggSuccess(bool left) {
  if (!Is_CanClick) return;
  MusicManager::PlayButtonClick();
  // Tries are tested before the stock, so a player who has none left is not offered hammers to
  // buy.
  if (LoginManager::m_TodayPoundTotalTimes() >= kTriesADay) {
    TimesLimit->text = TriesText(kTriesADay);
    return GameHelper::Tip("请明天再来！");
  }
  LogSender::SendPageLog(false, "幸运砸蛋界面", "砸蛋按钮", left ? "左边" : "右边");
  if (!ItemManager::Owns(ItemIDCustom::Hammer)) {
    return ChooseBuyTipUI::Show({ItemIDCustom::Hammer, strBuyHammerDescribe, m_BuyCheapPayConfigId,
                                 m_BuyCheapCount, m_BuyExpensiveConfigId, m_BuyExpensiveCount});
  }
  // The hammer and the try are charged and clicks shut off before the routine starts, so a second
  // click during the animation cannot charge again.
  ItemManager::instance->AddItem(ItemIDCustom::Hammer, -1);
  LoginManager::m_TodayPoundTotalTimes.Add(1);
  Is_CanClick = false;
  Run(left ? HitEggLeft() : HitEggRight());
}

engine::Routine PoundEggUI::HitEggLeft() {
  // Starting the move does not hold the routine up. The wait of equal length does, so the blow
  // begins when the hammer has arrived.
  engine::MoveTo(*transHammer, m_HammerMovePos, m_HammerMoveTime);
  co_await engine::Seconds(m_HammerMoveTime);
  co_await HitEgg(objLeftEgg);
}

engine::Routine PoundEggUI::HitEgg(engine::Ref<engine::SceneObject> egg) {
  m_HammerPoundAnim->Restart();
  co_await engine::Seconds(m_HammerPoundAnim->TotalSeconds());
  MusicManager::PlayOneShotUI("hitEgg");
  transHammer->SetActive(false);
  objEffect->SetPosition(egg->Position());
  objEffect->SetActive(true);
  egg->SetActive(false);
  co_await engine::Seconds(m_EffectTime);
  objEffect->SetActive(false);
  LoginManager::instance->GetReward();
  co_await engine::Seconds(kRestSeconds);
  // No wait lies between these last calls, so the scene is restored in the same step that lets
  // clicks in again.
  Is_CanClick = true;
  ResetHammer();
  Refresh();
}

void PoundEggUI::ResetHammer() {
  // Either egg may have been hidden by the blow, so both are shown again.
  for (const auto& part : {objLeftEgg, objRightEgg, transHammer}) part->SetActive(true);
  m_HammerPoundAnim->Rewind();
  transHammer->SetLocalPosition(m_HammerStartPos);
  transHammer->SetLocalEuler({});
}

void PoundEggUI::OnClose() {
  // Hiding the panel is refused during a blow, which lets the routine get to its prize first.
  if (!Is_CanClick) return;
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::POUNDEGGUI, true);
  if (MainUI::instance) MainUI::instance->PlayLogoAnim();
}

}  // namespace tamber
