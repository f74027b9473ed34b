/*
 * Draws one pet's block on the pet panel, from an unowned pet through both hatching stages to one
 * that can be upgraded. RefreshItem is the entry: it picks the pet, switches the state parts off,
 * hands over to ShowUnowned, ShowHatching or ShowHatched, and then redraws the model if asked. The
 * hatch state lives in PetManager, so Advance saves it there and refreshes the block from it.
 * During the first stage Step calls CountDown each frame to renew the time and the skip price.
 * Item and equip events reach the block for as long as it exists.
 */
#include "progression/panels/pet_ui_item.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "progression/panels/item_events.h"
#include "progression/panels/pet_ui.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/skill_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/models/ui_model_helper.h"

namespace tamber {

ENGINE_COMPONENT(PetUIItem)

using enum HatchState;

namespace {

constexpr int kSecondsPerDiamondOff = 120;
/// This pet has a size of its own, whatever the model view's setting.
constexpr int kRescaledPet = 34;
constexpr float kRescaledPetSize = 5;

// Throws instead of returning null, so that callers read prices without a check.
const PayConfigItem& PriceRow(int id) {
  const PayConfigItem* row = PayConfigManager::getPayConfig(id);
  if (!row) throw std::out_of_range(fmt::format("a pet names the missing price row {}", id));
  return *row;
}

std::string BonusLine(const AdditionAttr& bonus, int level) {
  // Rounded down: a value of 0.255 shows as 25%.
  const int percent = engine::FloorToInt(bonus.GetAdditionValue(level) * 100);
  const std::string coins = fmt::format("金币加成:{}%", percent);
  const std::string score = fmt::format("积分加成:{}%", percent);
  if (bonus.Type() == AdditionType::金币和积分) return coins + "\n" + score;
  return bonus.Type() == AdditionType::金币 ? coins : bonus.Type() == AdditionType::积分 ? score : "";
}

}  // namespace

void PetUIItem::Describe(engine::Fields<PetUIItem>& fields) {
  fields.Add("objPetInfo", &PetUIItem::objPetInfo);
  fields.Add("objBackground", &PetUIItem::objBackground);
  fields.Add("objComingSoon", &PetUIItem::objComingSoon);
  fields.Add("objDontGetModel", &PetUIItem::objDontGetModel);
  fields.Add("objModelParent", &PetUIItem::objModelParent);
  fields.Add("objEquipBtn", &PetUIItem::objEquipBtn);
  fields.Add("objDontEquipBtn", &PetUIItem::objDontEquipBtn);
  fields.Add("objDontGet", &PetUIItem::objDontGet);
  fields.Add("objCondition", &PetUIItem::objCondition);
  fields.Add("objHatch", &PetUIItem::objHatch);
  fields.Add("objStartHatchBtn", &PetUIItem::objStartHatchBtn);
  fields.Add("objOneKeyHatchBtn", &PetUIItem::objOneKeyHatchBtn);
  fields.Add("objEndHatchBtn", &PetUIItem::objEndHatchBtn);
  fields.Add("objHatchSecondBtn", &PetUIItem::objHatchSecondBtn);
  fields.Add("objIosVideoBtn", &PetUIItem::objIosVideoBtn);
  fields.Add("objAndroidVideoBtn", &PetUIItem::objAndroidVideoBtn);
  fields.Add("ZentraVideoBtn", &PetUIItem::ZentraVideoBtn);
  fields.Add("objUpgrade", &PetUIItem::objUpgrade);
  fields.Add("objMaxLevel", &PetUIItem::objMaxLevel);
  fields.Add("objStarsEffect", &PetUIItem::objStarsEffect);
  fields.Add("objFeedEffect", &PetUIItem::objFeedEffect);
  fields.Add("objInfoUpgradeEffect", &PetUIItem::objInfoUpgradeEffect);
  fields.Add("objLevelUpAnim", &PetUIItem::objLevelUpAnim);
  fields.Add("objHatchAnim", &PetUIItem::objHatchAnim);
  fields.Add("m_LevelUpStartPos", &PetUIItem::m_LevelUpStartPos);
  fields.Add("m_LevelUpEndPos", &PetUIItem::m_LevelUpEndPos);
  fields.Add("m_HatchStartPos", &PetUIItem::m_HatchStartPos);
  fields.Add("m_HatchEndPos", &PetUIItem::m_HatchEndPos);
  fields.Add("textName", &PetUIItem::textName);
  fields.Add("textLevel", &PetUIItem::textLevel);
  fields.Add("textAttribute", &PetUIItem::textAttribute);
  fields.Add("textCondition", &PetUIItem::textCondition);
  fields.Add("textConditionProgress", &PetUIItem::textConditionProgress);
  fields.Add("textHatchDescribe", &PetUIItem::textHatchDescribe);
  fields.Add("textCountDown", &PetUIItem::textCountDown);
  fields.Add("textOneKeyHatchPrice", &PetUIItem::textOneKeyHatchPrice);
  fields.Add("textHatchSecond", &PetUIItem::textHatchSecond);
  fields.Add("textUpgradeProgress", &PetUIItem::textUpgradeProgress);
  fields.Add("textCurLevel", &PetUIItem::textCurLevel);
  fields.Add("textNextLevel", &PetUIItem::textNextLevel);
  fields.Add("textMaxLevel", &PetUIItem::textMaxLevel);
  fields.Add("sliderCondition", &PetUIItem::sliderCondition);
  fields.Add("sliderHatch", &PetUIItem::sliderHatch);
  fields.Add("sliderUpgrade", &PetUIItem::sliderUpgrade);
  fields.Add("m_BuyPrice", &PetUIItem::m_BuyPrice);
  fields.Add("m_OneKeyUpgradePrice", &PetUIItem::m_OneKeyUpgradePrice);
  fields.Add("m_UIModelHelp", &PetUIItem::m_UIModelHelp);
  fields.Message("OnClickBuyPetBtn", &PetUIItem::OnClickBuyPetBtn);
  fields.Message("OnClickStartHatch", &PetUIItem::OnClickStartHatch);
  fields.Message("OnClickOneKeyHatchFirst", &PetUIItem::OnClickOneKeyHatchFirst);
  fields.Message("OnClickEndHatch", &PetUIItem::OnClickEndHatch);
  fields.Message("OnClickHatchSecondBtn", &PetUIItem::OnClickHatchSecondBtn);
  fields.Message("OnClickUpgradeBtn", &PetUIItem::OnClickUpgradeBtn);
  fields.Message("OnClickOneKeyUpgradeBtn", &PetUIItem::OnClickOneKeyUpgradeBtn);
  fields.Message("OnClickEquipBtn", &PetUIItem::OnClickEquipBtn);
  fields.Message("OnClickDontEquipBtn", &PetUIItem::OnClickDontEquipBtn);
  fields.Message("OnClickPlayVideoBtn", &PetUIItem::OnClickPlayVideoBtn);
  fields.Message("OnClickAndroidVideoBtn", &PetUIItem::OnClickAndroidVideoBtn);
  fields.Message("OnclickZentraVideoBtn", &PetUIItem::OnclickZentraVideoBtn);
}

std::string PetUIItem::Meal::Text() const { return fmt::format("{}/{}", m_FeedCount, m_FeedAllCount); }

float PetUIItem::Meal::Share() const { return engine::InverseLerp(0, m_FeedAllCount, m_FeedCount); }

// Listens from creation to destruction and not only while enabled, so events can come before a pet
// is set; both handlers therefore check cur_PetAttr.
void PetUIItem::WhenCreated() {
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &PetUIItem::OnItemCountChange});
  GameEventDispatcher::addListener(OnPetEquipChangeEvent::EVT_TAG, {this, &PetUIItem::OnPetEquipChange});
}

void PetUIItem::WhenEnabled() {
  // An animation cut short by closing the panel may have left its flyer visible.
  for (const Part& flyer : {objLevelUpAnim, objHatchAnim}) flyer->SetActive(false);
}

void PetUIItem::WhenDestroyed() {
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &PetUIItem::OnItemCountChange});
  GameEventDispatcher::removeListener(OnPetEquipChangeEvent::EVT_TAG, {this, &PetUIItem::OnPetEquipChange});
}

void PetUIItem::Step() {
  if (Is_StartHatchFirstTimeCount) CountDown();
}

// Reacts only to the count of the pet on show: the block is redrawn first, then the egg panel
// opens.
void PetUIItem::OnItemCountChange(const std::any&, const GameEvent& event) {
  if (!cur_PetAttr || RecountedItem(event) != PetId()) return;
  RefreshItem(PetId(), false, true);
  PetUI::ShowGetPetEgg(PetId());
}

void PetUIItem::OnPetEquipChange(const std::any&, const GameEvent& event) {
  // Only the pet that was equipped before is handled: its block goes back to offering the equip
  // button.
  if (cur_PetAttr && event.As<OnPetEquipChangeEvent>()->prePetId == PetId()) ShowEquipped(false);
}

int PetUIItem::Level() const { return cur_PetAttr->Iitem()->Level(); }

// Pairs what was fed with what is needed: honey for hatching, apples for an upgrade. The need is
// the fragment price in the pet's price row, so a missing row throws.
PetUIItem::Meal PetUIItem::MealOf(PetFeedType type) const {
  const PetManager& pets = *PetManager::instance;
  if (type == PetFeedType::孵化) {
    return {pets.GetPetHatchHoneyNum(PetId()), PriceRow(cur_PetAttr->hatchUpgradePayId).priceInFragment};
  }
  return {pets.GetPetUpgradeAppleNum(PetId()), PriceRow(cur_PetAttr->upgradePayId).priceInFragment};
}

const PayConfigItem& PetUIItem::SkipPriceRow() const { return PriceRow(cur_PetAttr->onekeyHatchPayId); }

void PetUIItem::RefreshItem(int petId, bool isComingSoon, bool isRefreshModel) {
  // A null cur_PetAttr stands for the coming-soon view, also when the manager returns no such pet.
  cur_PetAttr = isComingSoon ? nullptr : PetManager::instance->GetPetAttribute(petId);
  // Stops Step from counting for the pet shown before; ShowHatching sets it again where needed.
  Is_StartHatchFirstTimeCount = false;
  // The Show methods switch on only what their state needs. A new state part belongs in this list,
  // or it could stay visible from the last pet.
  for (const Part& part : {objDontGet, objHatch, objUpgrade, objMaxLevel, objEquipBtn, objDontEquipBtn})
    part->SetActive(false);
  for (const Part& part : {objPetInfo, objBackground}) part->SetActive(cur_PetAttr);
  objComingSoon->SetActive(!cur_PetAttr);
  cur_PetHatchState = cur_PetAttr ? PetManager::instance->GetPetHatchState(PetId()) : 未购买;
  // Without a pet the model view is redrawn whatever isRefreshModel says, and the rest, which
  // needs a pet, is skipped.
  if (!cur_PetAttr) return RefreshModel();

  textName->text = cur_PetAttr->name;
  textLevel->text = fmt::format("等级{}", Level());
  if (!cur_PetAttr->isGet()) {
    ShowUnowned();
  } else if (cur_PetHatchState == 确认孵化完成升级阶段 || cur_PetHatchState == 未购买) {
    // An owned pet whose state is still 未购买 comes here too; ShowHatched gives it the max-level
    // part and no upgrade.
    ShowHatched();
  } else {
    ShowHatching();
  }
  if (isRefreshModel) RefreshModel();
}

void PetUIItem::ShowUnowned() {
  const PetAttr& pet = *cur_PetAttr;
  const int progress = AchievementManager::instance->GetPetProgress(pet.achievementType);
  objDontGet->SetActive(true);
  // A type of -1 means that the pet has no achievement condition to show.
  objCondition->SetActive(pet.achievementType != -1);
  sliderCondition->SetValue(engine::InverseLerp(0, pet.achievementValue, progress));
  textConditionProgress->text = fmt::format("{}/{}", progress, pet.achievementValue);
  textCondition->text = pet.achievementDescribe;
  textAttribute->text = GetPetAttrDescribe(cur_PetHatchState, Level());
  m_BuyPrice->SetPrice(pet.unlockPayconfigId, false);
}

void PetUIItem::ShowHatching() {
  const HatchState state = cur_PetHatchState;
  const bool waiting = state == 正在孵化第一阶段;
  const bool feeding = state == 正在孵化第二阶段;
  objHatch->SetActive(true);
  textHatchDescribe->text = GetPetAttrDescribe(state, Level());
  objStartHatchBtn->SetActive(state == 已购买未开始孵化);
  objEndHatchBtn->SetActive(state == 孵化第一阶段完成未确认 || state == 孵化第二阶段完成未确认);
  objHatchSecondBtn->SetActive(feeding);
  textHatchSecond->Object().SetActive(feeding);
  textCountDown->Object().SetActive(waiting);
  sliderHatch->Object().SetActive(waiting || feeding);
  // Set before the next two calls: ShowSkipOffers reads it, and CountDown may find the time over
  // and refresh the whole block, which clears it. Setting it afterwards would start the countdown
  // again.
  Is_StartHatchFirstTimeCount = waiting;
  ShowSkipOffers();
  // If this advances the state, the nested refresh has already redrawn the block. The locals still
  // describe the old state, where `feeding` is false, so nothing below draws over it.
  if (waiting) CountDown();
  if (feeding) {
    const Meal meal = MealOf(PetFeedType::孵化);
    textHatchSecond->text = meal.Text();
    sliderHatch->SetValue(meal.Share());
  }
}

// Offers exist only during the first wait. iOS gets its video and the diamond skip; elsewhere an
// open advert replaces the diamond skip, and the channel video depends on its own check.
void PetUIItem::ShowSkipOffers() {
  const bool ios = Is_StartHatchFirstTimeCount && DataController::IsIos();
  const bool android = Is_StartHatchFirstTimeCount && !ios;
  const bool advert = android && ZentraSDKAssist::isAdsOpen(kSkipVideoPosition);
  objIosVideoBtn->SetActive(ios);
  objAndroidVideoBtn->SetActive(android && AndroidFreeVideoManager::IsCanPlayVideo(kChannelVideoPosition));
  ZentraVideoBtn->SetActive(advert);
  objOneKeyHatchBtn->SetActive(Is_StartHatchFirstTimeCount && !advert);
}

void PetUIItem::ShowHatched() {
  const std::string described = GetPetAttrDescribe(cur_PetHatchState, Level());
  ShowEquipped(PetManager::instance->cur_PetId() == PetId());
  // Returning here also means that no upgrade price row is looked up for a pet that cannot be
  // upgraded.
  if (Level() >= cur_PetAttr->maxLevel || cur_PetHatchState == 未购买) {
    objMaxLevel->SetActive(true);
    textMaxLevel->text = described;
    return;
  }
  const Meal meal = MealOf(PetFeedType::升级);
  objUpgrade->SetActive(true);
  textUpgradeProgress->text = meal.Text();
  sliderUpgrade->SetValue(meal.Share());
  m_OneKeyUpgradePrice->SetPrice(cur_PetAttr->onekeyUpgradePayId, false);
  textCurLevel->text = described;
  textNextLevel->text = GetPetAttrDescribe(cur_PetHatchState, Level() + 1);
}

void PetUIItem::ShowEquipped(bool equipped) {
  objEquipBtn->SetActive(!equipped);
  objDontEquipBtn->SetActive(equipped);
}

void PetUIItem::RefreshModel() {
  // The model appears once the state leaves 未购买; until then a flat picture stands in, the mystery
  // one if no pet is set.
  const bool hasModel = cur_PetHatchState != 未购买;
  objDontGetModel->SetActive(!hasModel);
  objModelParent->SetActive(hasModel);
  if (!hasModel) {
    objDontGetModel->Find<engine::Picture>()->SetSprite(cur_PetAttr ? cur_PetAttr->Iitem()->spriteName
                                                                    : "item_mystery");
    return;
  }
  // Relies on the order of HatchState: states before the second stage show the egg, those from
  // there up to the confirmed end the broken egg, and the rest the hatched pet. A new state must
  // be placed accordingly.
  const EggState shown = cur_PetHatchState < 正在孵化第二阶段       ? EggState::Egg
                         : cur_PetHatchState < 确认孵化完成升级阶段 ? EggState::BrokenEgg
                                                                    : EggState::Hatched;
  m_UIModelHelp->InitPet(PetId(), shown);
  if (shown == EggState::Hatched && PetId() == kRescaledPet && m_UIModelHelp->m_model) {
    m_UIModelHelp->m_model->SetLocalScale(engine::Vector3::kOne * kRescaledPetSize);
  }
}

// Lists the skills, then the bonus at `level`. For a hatched pet, skills above its current level
// are left out; before that they are listed with the level that opens them in front, such as 5级开放
// for a skill of level 5 when `level` is 1.
std::string PetUIItem::GetPetAttrDescribe(HatchState state, int level) const {
  std::string text;
  for (const PetAttr::Skill& skill : cur_PetAttr->skills) {
    const bool hatched = state == 确认孵化完成升级阶段;
    if (hatched && skill.unlockLevel > Level()) continue;
    if (!hatched && skill.unlockLevel > level) text += fmt::format("{}级开放", skill.unlockLevel);
    text += SkillManager::instance->GetSkillAttr(skill.id).describe + "\n";
  }
  return text + BonusLine(AdditionManager::instance->GetAdditionAttr(cur_PetAttr->additionId), level);
}

// Works from the stored start time and the clock, so the wait goes on while the panel is closed.
// Example: a hatchTime of 30 minutes makes 1800 seconds; after 10 minutes 20:00.00 is left, the
// bar stands at 1200 / 1800, two thirds, and 600 / 120 = 5 diamonds come off the skip price.
void PetUIItem::CountDown() {
  const engine::TimeSpan length = engine::TimeSpan::FromSeconds(60.0 * cur_PetAttr->hatchTime);
  const engine::TimeSpan elapsed =
      engine::DateTime::Now() - PetManager::instance->GetPetStartHatchTime(PetId());
  const engine::TimeSpan left{length.ticks - elapsed.ticks};
  // Advance ends in RefreshItem, which clears the counting flag, so Step stops calling this.
  if (left.ticks <= 0) return Advance(孵化第一阶段完成未确认, false);

  // Ticks become hundredths of a second, and the remainder drops the whole seconds: 1.25 seconds
  // left are 125 hundredths and show as 25.
  const int hundredths = left.ticks / (engine::TimeSpan::kTicksPerSecond / 100) % 100;
  textCountDown->text = fmt::format("{:02}:{:02}.{:02}\"", left.Minutes(), left.Seconds(), hundredths);
  sliderHatch->SetValue(engine::InverseLerp(0, length.TotalSeconds(), left.TotalSeconds()));
  // A clock that was set back must not raise the price above the full one.
  const int discount = std::max(0, engine::FloorToInt(elapsed.TotalSeconds() / kSecondsPerDiamondOff));
  // Held at 0 once the wait has earned more than the full price.
  cur_OnekeyHatchPrice = std::max(0, SkipPriceRow().priceInDiamond - discount);
  textOneKeyHatchPrice->text = std::to_string(cur_OnekeyHatchPrice);
}

void PetUIItem::Advance(HatchState state, bool isRefreshModel) {
  // Saved first, because RefreshItem reads the state back from PetManager; the other way round the
  // old state would be drawn again.
  PetManager::instance->SavePetHatchState(PetId(), state);
  RefreshItem(PetId(), false, isRefreshModel);
}

}  // namespace tamber
