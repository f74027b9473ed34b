// What the buttons of a pet's block do, and the animations that they start.

#include <fmt/core.h>

#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/core/environment.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "online/logs/log_sender.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/pet_food_panels.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/pet_ui_item.h"
#include "shop/adverts/video_services.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using enum HatchState;

namespace {

constexpr PayPosCustom kHere = PayPosCustom::宠物界面;
constexpr int kNoChargeSkipVideo = -13;
// Seconds of pause added after a model's clip before the buttons answer again.
constexpr float kRestAfterClip = 0.2f;

// Switching on an effect that is still active from an earlier click would change nothing, so it
// goes off first and starts over.
void Replay(const engine::Ref<engine::SceneObject>& effect) {
  effect->SetActive(false);
  effect->SetActive(true);
}

/// Gives how long to wait for it, which for a model without that clip is only the rest.
float PlayOnModel(const UIModelHelper& view, std::string_view clip, std::string_view queued = {}) {
  // No model, no clip player and no such clip all end in the 0.2 s rest. A clip of 1.5 s gives 1.7
  // s; the queued clip is not counted in the wait.
  const auto clips = view.m_model ? view.m_model->FindInChildren<engine::ClipPlayer>() : nullptr;
  if (!clips || !clips->Play(clip)) return kRestAfterClip;
  if (!queued.empty()) clips->PlayQueued(queued);
  return clips->State(clip).Length() + kRestAfterClip;
}

constexpr const char* kLogPage = "宠物界面";

}  // namespace

// Every button handler here passes this gate first. PetUI::Is_CanClick is shared by all blocks, so
// an animation in one block also holds back the buttons of the others. A refused click gets the
// tip instead of the click sound.
bool PetUIItem::TakesClicks() {
  if (!PetUI::Is_CanClick) {
    GameHelper::Tip("宠物准备中，请稍候！");
    return false;
  }
  MusicManager::PlayButtonClick();
  return true;
}

void PetUIItem::OnClickBuyPetBtn() {
  if (TakesClicks()) GameHelper::dealPay(*cur_PetAttr, DealReason::Unlock, kHere, {});
}

void PetUIItem::OnClickStartHatch() {
  if (!TakesClicks()) return;
  // The start time goes in before the state changes, so a pet in the first stage already has a
  // time to count from.
  PetManager::instance->SavePetStartHatchTime(PetId());
  Advance(正在孵化第一阶段, false);
}

void PetUIItem::OnClickOneKeyHatchFirst() {
  if (!TakesClicks()) return;
  if (DataController::IsIos() && DataController::instance->Is_NoCharge) {
    IosFreeVideoManager::PlayVideo(kNoChargeSkipVideo, 0, 0, SkipIfWatched());
  }
  // The video, or the time that a purchase of diamonds took, may have ended the wait already.
  if (!Is_StartHatchFirstTimeCount) return;

  LogSender::SaveIntentPayInfo(PayReason::Buy, ItemID::Diamond, 1, cur_OnekeyHatchPrice, kHere, "");
  if (ItemManager::instance->UseItem(ItemID::Diamond, cur_OnekeyHatchPrice))
    return Advance(孵化第一阶段完成未确认, false);
  // The diamonds did not suffice, so this offers a purchase and then runs the handler again to
  // spend them. The second run repeats the wait check, so a stage that ended during the payment
  // costs no diamonds. If the block has turned to another pet, nothing is spent for it.
  PaymentManager::instance->StartBuyItem(-1, ItemID::Diamond, SkipPriceRow().priceInLess,
                                         WhileAlive([this, pet = cur_PetAttr](bool bought, int, int) {
                                           if (bought && cur_PetAttr == pet) OnClickOneKeyHatchFirst();
                                         }));
}

// One button confirms the end of both stages, and the current state decides which. The first leads
// into the second stage; the second leads to the hatched pet and its entrance.
void PetUIItem::OnClickEndHatch() {
  if (!TakesClicks()) return;
  Replay(objStarsEffect);
  if (cur_PetHatchState == 孵化第一阶段完成未确认) return Advance(正在孵化第二阶段, true);
  if (cur_PetHatchState != 孵化第二阶段完成未确认) return;
  // The new state is saved before PlayHatchEnd refreshes the block, so that the refresh finds a
  // hatched pet.
  PetManager::instance->SavePetHatchState(PetId(), 确认孵化完成升级阶段);
  Run(PlayHatchEnd());
  Replay(objInfoUpgradeEffect);
}

// Spends one honey or apple, and opens the food shop if there is none. The new count is saved
// before any animation starts, so cutting the animation short loses no food.
void PetUIItem::Feed(PetFeedType type) {
  if (!TakesClicks()) return;
  const bool hatching = type == PetFeedType::孵化;
  if (!ItemManager::instance->UseItem(hatching ? ItemIDCustom::Honey : ItemIDCustom::Apple, 1))
    return PetFoodShopUI::Show();

  Replay(objFeedEffect);
  Meal meal = MealOf(type);
  ++meal.m_FeedCount;
  PetManager& pets = *PetManager::instance;
  hatching ? pets.SavePetHatchHoneyNum(PetId(), meal.m_FeedCount)
           : pets.SavePetUpgradeAppleNum(PetId(), meal.m_FeedCount);

  // With 5 needed and 3 eaten, this meal makes 4 and moves the bar to its new share. With 4 eaten
  // it makes 5, which ends the second hatching stage or asks for the level upgrade.
  if (meal.m_FeedCount < meal.m_FeedAllCount) {
    (hatching ? textHatchSecond : textUpgradeProgress)->text = meal.Text();
    Run(PlayFeeding(type, meal.Share()));
  } else if (hatching) {
    Advance(孵化第二阶段完成未确认, false);
  } else {
    GameHelper::dealPay(*cur_PetAttr, DealReason::Upgrade, kHere, ShowOff());
    Replay(objInfoUpgradeEffect);
  }
}

void PetUIItem::OnClickOneKeyUpgradeBtn() {
  if (TakesClicks()) GameHelper::dealPay(*cur_PetAttr, DealReason::QuickUpgrade, kHere, ShowOff());
}

void PetUIItem::OnClickEquipBtn() {
  if (!TakesClicks()) return;
  // The required level itself is enough: if it is 5, level 4 gets the tip and level 5 passes.
  if (Level() < PetManager::m_PetEquipLevel) {
    return GameHelper::Tip(fmt::format("宠物达到{}级，才能召唤！", PetManager::m_PetEquipLevel));
  }
  PetManager::instance->SetCurPetId(PetId());
  GameHelper::Tip("召唤成功!");
  ShowEquipped(true);
}

void PetUIItem::OnClickDontEquipBtn() {
  // A pet that is not the current one is left alone, so this cannot dismiss a pet chosen in
  // another block.
  if (!TakesClicks() || PetManager::instance->cur_PetId() != PetId()) return;
  PetManager::instance->SetCurPetId(-1);
  GameHelper::Tip("隐藏成功！");
}

void PetUIItem::OnClickPlayVideoBtn() {
  if (!TakesClicks()) return;
  LogClick(kLogPage, "iOS视频按钮");
  IosFreeVideoManager::PlayVideo(kSkipVideoPosition, 0, 0, SkipIfWatched());
}

void PetUIItem::OnClickAndroidVideoBtn() {
  if (!TakesClicks()) return;
  LogClick(kLogPage, "小米视频按钮");
  AndroidFreeVideoManager::PlayVideo(kChannelVideoPosition, SkipIfWatched());
}

void PetUIItem::OnclickZentraVideoBtn() {
  if (!TakesClicks()) return;
  LogClick(kLogPage, "Zentra 视频按钮");
  ZentraSDKAssist::AndroidPlayVideo(kSkipVideoPosition, 0, 0, SkipIfWatched());
}

// The state is read again when the video ends. If the wait ran out meanwhile, the pet has left the
// first stage and must not be set back. The reward goes to the pet captured at the click, even if
// the block no longer shows it.
CallBack_Void_B PetUIItem::SkipIfWatched() {
  // By the time the video ends the block may show another pet, or be gone.
  return [block = engine::Ref<PetUIItem>(this), pet = cur_PetAttr](bool watched) {
    if (!watched || PetManager::instance->GetPetHatchState(pet->itemId) != 正在孵化第一阶段) return;
    PetManager::instance->SavePetHatchState(pet->itemId, 孵化第一阶段完成未确认);
    if (block && block->cur_PetAttr == pet) block->RefreshItem(pet->itemId, false, false);
  };
}

// Gives the callback for a level deal. It compares the pet first, because the block may have been
// given another one before the deal is done.
CallBack_Void PetUIItem::ShowOff() {
  return WhileAlive([this, pet = cur_PetAttr] {
    if (cur_PetAttr == pet) Run(PlayShow(true));
  });
}

// Flies the food to the pet for 0.5 s, then fills the bar for 0.5 s, so clicks are held back for
// about a second. The share is the bar's target, not an amount to add.
engine::Routine PetUIItem::PlayFeeding(PetFeedType type, float share) {
  const bool hatching = type == PetFeedType::孵化;
  const Part food = hatching ? objHatchAnim : objLevelUpAnim;
  const engine::Ref<engine::Slider> bar = hatching ? sliderHatch : sliderUpgrade;
  PetUI::Is_CanClick = false;
  food->SetLocalPosition(hatching ? m_HatchStartPos : m_LevelUpStartPos);
  food->SetActive(true);
  engine::MoveTo(*food, hatching ? m_HatchEndPos : m_LevelUpEndPos, m_PetFeedAnimTime);
  co_await engine::Seconds(m_PetFeedAnimTime);

  food->SetActive(false);
  engine::TweenValue(Object(), bar->Value(), share, m_SliderAnimTime,
                     [bar](float value) { bar->SetValue(value); });
  co_await engine::Seconds(m_SliderAnimTime);
  PetUI::Is_CanClick = true;
}

engine::Routine PetUIItem::PlayShow(bool isRefreshItem) {
  PetUI::Is_CanClick = false;
  const float seconds = PlayOnModel(*m_UIModelHelp, "Show1", "Float");
  // The model is not refreshed here, since that could replace the one that has just started its
  // clip.
  if (isRefreshItem) RefreshItem(PetId(), false, false);
  co_await engine::Seconds(seconds);
  PetUI::Is_CanClick = true;
}

engine::Routine PetUIItem::PlayHatchEnd() {
  PetUI::Is_CanClick = false;
  // The clip is the hatched pet's, so its model comes first.
  RefreshItem(PetId(), false, true);
  const float seconds = PlayOnModel(*m_UIModelHelp, "JumpOut");
  co_await engine::Seconds(seconds);
  co_await engine::NextFrame();
  // Clicks stay blocked across both clips, and PlayShow gives them back at its end. The block was
  // refreshed above, so PlayShow need not do it again.
  co_await PlayShow(false);
}

}  // namespace tamber
