/*
 * Runs the player's tree from stored energy, level and stage, so that a later showing can resume
 * it. Tend spends an item and starts Grow, which adds energy and, at a threshold, raises the level
 * and plays a growth stage; OnAnimationEnded then moves on to the standing one. On the grown tree
 * the swing button starts Harvest, which empties a bag of rewards through TakePair until SwingOver
 * resets the tree. isOperating is the shared lock, so a path that sets it must also lead to its
 * release.
 */
#include "events/planting/planting_tree_panel.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "events/item_watcher.h"
#include "events/planting/planting_rewards.h"
#include "events/planting/planting_shops.h"
#include "events/rules.h"
#include "gameflow/common_define.h"
#include "gameflow/flow_steps.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(PressSwingTree)
ENGINE_COMPONENT(PlantingTreePanel)

namespace {

constexpr const char* kPage = "植树界面";
constexpr int kTopLevel = PlantingTreePanel::treeLevelPoint.size();
constexpr float kFullPot = PlantingTreePanel::treeLevelPoint.back();
/// From the pouring to the growth, and for the bar to follow.
constexpr float kSoakSeconds = 1, kFillSeconds = 1;
/// What a tap takes off the bar, in rewards.
constexpr float kTapDrain = 1.2f;

constexpr auto& kStage = CommonDefine::TreeAnimationStage;
constexpr auto& kEnergy = CommonDefine::PlantingTreeEnergyPot;

// The clamp makes a stored 5 read as 3. That is still one past the end of treeLevelPoint, so Grow
// may index by level only because Tend turns a top-level tree away.
int TreeLevel() { return std::clamp(CommonDefine::PlantingTreeLevel(), 0, kTopLevel); }

void ResetTree(PlantingTreePanel::Stage stage) {
  kEnergy.Set(0);
  CommonDefine::PlantingTreeLevel.Set(0);
  kStage.Set(stage);
}

std::string EnergyText(float energy) { return fmt::format("{}/{}", energy, kFullPot); }

void PlayBackwards(const SceneObject& effect) {
  for (const auto& motion : effect.FindAllInChildren<engine::Motion>()) motion->PlayBackwards();
}

}  // namespace

// With a pointer, press and release arrive by themselves, so the click is emptied or one tap would
// count twice. On IPTV the click stands in for both, and its release lets the next click through.
void PressSwingTree::WhenCreated() {
  // The remote's confirm key neither presses nor releases.
  if (!GameHelper::IsIptv()) return clicked.Set([] {});
  clicked.Set([this] {
    WhenPressed({});
    WhenReleased({});
  });
}

// Init arms isPress once the tree is grown, and the release disarms it, so later presses are taps
// only. isClick drops presses repeated without a release. The harvest is asked for first, as
// OnClickSwingTree does nothing until one is under way.
void PressSwingTree::WhenPressed(engine::Vector2) {
  if (isPress) PlantingTreePanel::instance->SwingTreeAnimation();
  if (!std::exchange(isClick, true)) PlantingTreePanel::instance->OnClickSwingTree();
}

/// Watering or fertilising.
struct PlantingTreePanel::Care {
  int itemId;
  int points;
  Ref<SceneObject> effect;
  // The callers fill this struct by position, and these three share a type, so swapping two of
  // them would still compile.
  const char *button, *cue, *refusal;
};

void PlantingTreePanel::Describe(engine::Fields<PlantingTreePanel>& fields) {
  fields.Extends<TreePanel>();
  fields.Add("energySlider", &PlantingTreePanel::energySlider);
  fields.Add("textEnergy", &PlantingTreePanel::textEnergy);
  fields.Add("textWater", &PlantingTreePanel::textWater);
  fields.Add("textFertilize", &PlantingTreePanel::textFertilize);
  fields.Add("textCoin", &PlantingTreePanel::textCoin);
  fields.Add("textDiamond", &PlantingTreePanel::textDiamond);
  fields.Add("treeAnimationNames", &PlantingTreePanel::treeAnimationNames);
  fields.Add("dropTemplates", &PlantingTreePanel::dropTemplates);
  fields.Add("waterEffect", &PlantingTreePanel::waterEffect);
  fields.Add("fertilizeEffect", &PlantingTreePanel::fertilizeEffect);
  fields.Add("wateringButton", &PlantingTreePanel::wateringButton);
  fields.Add("finger", &PlantingTreePanel::finger);
  fields.Add("swingButton", &PlantingTreePanel::swingButton);
  fields.Add("waterAddEnergy", &PlantingTreePanel::waterAddEnergy);
  fields.Add("fertilizeAddEnergy", &PlantingTreePanel::fertilizeAddEnergy);
  fields.Add("clickDelay", &PlantingTreePanel::clickDelay);
  fields.Add("swingDelayTime", &PlantingTreePanel::swingDelayTime);
  fields.Add("textCountDown", &PlantingTreePanel::textCountDown);
  fields.Add("visitNowButton", &PlantingTreePanel::visitNowButton);
  fields.Add("coolDownTime", &PlantingTreePanel::coolDownTime);
  fields.Add("StepDiamondNum", &PlantingTreePanel::StepDiamondNum);
  fields.Add("isTestVisit", &PlantingTreePanel::isTestVisit);
  fields.Message("OnClickWatering", &PlantingTreePanel::OnClickWatering);
  fields.Message("OnClickFertilizing", &PlantingTreePanel::OnClickFertilizing);
  fields.Message("OnClickOpenWateringGift", &PlantingTreePanel::OnClickOpenWateringGift);
  fields.Message("OnClickVisiting", &PlantingTreePanel::OnClickVisiting);
  fields.Message("OnClickVisitNow", &PlantingTreePanel::OnClickVisitNow);
  fields.Message("OnClose", &PlantingTreePanel::OnClose);
}

void PlantingTreePanel::Show() {
  GameHelper::ShowPanelCustom<PlantingTreePanel>(UIPanelNames::PLANTINGTREEPANEL, 0)->RefreshPage();
}

void PlantingTreePanel::WhenCreated() {
  instance = this;
  WatchItems(*this, [this] { ShowCounts(); });
  tree->ended.Set(WhileAlive([this] { OnAnimationEnded(); }));
}

// The order matters: ResumeStage may reset the stored energy and level, so the bar and the rates
// are read after it.
void PlantingTreePanel::RefreshPage() {
  ClearDrops();
  ShowCounts();
  CheckCoolDown();
  ResumeStage();
  ShowEnergy();
  ReadRates();
}

void PlantingTreePanel::ShowCounts() {
  textCoin->text = std::to_string(ItemManager::CountOf(ItemID::Coin));
  textDiamond->text = std::to_string(ItemManager::CountOf(ItemID::Diamond));
  textWater->text = std::to_string(ItemManager::CountOf(ItemIDCustom::Water));
  textFertilize->text = std::to_string(ItemManager::CountOf(ItemIDCustom::Fertilize));
}

// The tween stops first, as a fill still running would overwrite the value. The range is set again
// because a harvest leaves it at its number of rewards.
void PlantingTreePanel::ShowEnergy() {
  energyTween.Stop();
  energySlider->maxValue = kFullPot;
  energySlider->SetValue(kEnergy());
  textEnergy->text = EnergyText(kEnergy());
}

// The game may have ended in the middle of an animation. A cut harvest loses what was still in the tree.
void PlantingTreePanel::ResumeStage() {
  canDropItem = reduceEnergyPot = false;
  for (const Ref<SceneObject>& part : {waterEffect, fertilizeEffect, finger}) part->SetActive(false);
  swingButton->Object().SetActive(false);
  const int stage = kStage();
  isOperating = stage == kPlanting;
  if (stage == kPlanting) return PlayStage(kPlanting, false);
  if (stage < kPlanting || stage >= kShaking) {
    if (stage != kHarvested) ResetTree(kHarvested);
    return PlayStage(kHarvested, true);
  }
  // Skips a cut growth to its standing stage: 2 and 3 both give 3, 6 gives 7. This fits the stored
  // level, which Grow raises before the animation starts.
  PlayStage(stage | 1, true);
}

// Stores the stage before playing it, since OnAnimationEnded and ResumeStage go by the stored
// value. The names must reach index 10, or at() throws.
void PlantingTreePanel::PlayStage(int stage, bool loop) {
  kStage.Set(stage);
  tree->Play(treeAnimationNames.at(stage), loop);
  if (stage == kSeedling && !CommonDefine::PlantingTreeGuide()) PointAt(*wateringButton);
  if (stage == kGrown) {
    PointAt(swingButton->Object());
    swingButton->Init();
    swingButton->Object().SetActive(true);
    Refocus(*this);
  }
}

void PlantingTreePanel::OnAnimationEnded() {
  // The exchange lets one growth pay out once. Reaching level 1 or 2 drops rewards here; level 3
  // does not, as its rewards come from the harvest.
  if (std::exchange(canDropItem, false) && TreeLevel() < kTopLevel) DropGrowthRewards();
  PlayStage(kStage() < kHarvested ? kStage() + 1 : kSeedling, true);
  // The tree can be watered while it sheds, and that water is still soaking in.
  isOperating = growing.IsRunning();
}

void PlantingTreePanel::PointAt(SceneObject& button) {
  finger->SetParent(button, engine::Keep::LocalPose);
  finger->SetLocalPosition({});
  finger->SetActive(true);
}

// Caches the table for the current level, so it has to run again after each change of level. A
// tree at level 3 asks with 2.
void PlantingTreePanel::ReadRates() {
  for (int i = 0; i < kRewardRows; ++i) {
    const PlantingTreeRewardItem* row =
        PlantingTreeRewardItemManager::instance->GetPlantingTreeRewardItemByID(i);
    rateArr[i] = PlantingTreeRewardItemManager::GetRateByLevel(row, TreeLevel() - 1);
    countArr[i] = PlantingTreeRewardItemManager::GetCountByLevel(row, TreeLevel() - 1);
  }
}

bool PlantingTreePanel::RollRow(int row) const { return RollPercent() < rateArr[row] && countArr[row] > 0; }

void PlantingTreePanel::OnClickWatering() {
  Tend({ItemIDCustom::Water, waterAddEnergy, waterEffect, "浇水按钮", "Watering", "树长大了，不用浇水了"});
}

void PlantingTreePanel::OnClickFertilizing() {
  Tend({ItemIDCustom::Fertilize, fertilizeAddEnergy, fertilizeEffect, "施肥按钮", "Fertilizing",
        "树长大了，不用施肥了"});
}

// The lock is set before Grow starts, so a second tap during the soak cannot spend another item.
// Grow or the end of the growth animation opens it.
void PlantingTreePanel::Tend(const Care& care) {
  LogClick(kPage, care.button);
  if (isOperating) return;
  if (!ItemManager::Owns(care.itemId)) return PlantingBuyUI::Show(care.itemId);
  if (TreeLevel() == kTopLevel) return GameHelper::Tip(care.refusal);
  CommonDefine::PlantingTreeGuide.Set(true);
  finger->SetActive(false);
  MusicManager::PlayOneShotUI(care.cue);
  care.effect->SetActive(false);  // showing it restarts its motions
  care.effect->SetActive(true);
  ItemManager::instance->AddItem(care.itemId, -1);
  GameHelper::Tip(fmt::format("+{}成长值", care.points));
  isOperating = true;
  growing = Run(Grow(care.points));
}

// One pour raises the tree by one level at most. From 0, a pour of 40 gives 40, which is below
// 100, so the lock opens at once while the bar still fills. A pour of 100 reaches level 1 and
// plays stage 2, and the lock stays until OnAnimationEnded.
engine::Routine PlantingTreePanel::Grow(int points) {
  co_await engine::Seconds(kSoakSeconds);
  kEnergy.Set(std::min(kEnergy() + float(points), kFullPot));
  textEnergy->text = EnergyText(kEnergy());
  energyTween.Stop();
  energyTween = engine::TweenValue(Object(), energySlider->Value(), kEnergy(), kFillSeconds,
                                   [this](float value) { energySlider->SetValue(value); });
  if (kEnergy() < treeLevelPoint[TreeLevel()]) {
    isOperating = false;
    co_return;
  }
  CommonDefine::PlantingTreeLevel.Set(TreeLevel() + 1);
  MusicManager::PlayOneShotUI("TreeGrow");
  // Reads the level just raised: 1 gives stage 2, 3 gives stage 6.
  PlayStage(2 * TreeLevel(), false);
  canDropItem = true;
  ReadRates();
}

void PlantingTreePanel::DropGrowthRewards() {
  for (int row = 0; row < kRewardRows; ++row) {
    if (RollRow(row)) Run(ThrowInPairs(dropTemplates.at(row), countArr[row], ThrowItem::kTreeDrop));
  }
}

// All rolls are made here, before the first drop. If two rows win with counts 4 and 2, the bag
// holds six entries, each the ID of its row. An empty bag goes straight to SwingOver, and the tree
// is reset all the same.
void PlantingTreePanel::SwingTreeAnimation() {
  if (isOperating) return;
  if (kEnergy() < kFullPot) return GameHelper::Tip("树还未长大");
  LogClick(kPage, "树长成熟");
  MusicManager::PlayLoopMusicUI("MoneyTree");
  totalRewardIDs.clear();
  for (int row = 0; row < kRewardRows; ++row) {
    if (!RollRow(row)) continue;
    const int id = PlantingTreeRewardItemManager::instance->GetPlantingTreeRewardItemByID(row)->ID;
    totalRewardIDs.insert(totalRewardIDs.end(), size_t(countArr[row]), id);
  }
  totalRewardCount = int(totalRewardIDs.size());
  isOperating = reduceEnergyPot = true;
  PlayStage(kShaking, true);
  if (totalRewardIDs.empty()) return SwingOver();
  harvesting = Run(Harvest());
}

// Meanwhile the bar counts the rewards that are left.
engine::Routine PlantingTreePanel::Harvest() {
  energyTween.Stop();
  energySlider->maxValue = float(totalRewardCount);
  energySlider->SetValue(energySlider->maxValue);
  float untilClick = clickDelay, untilDrop = kFirstDropSeconds;
  // The loop has no exit of its own: SwingOver stops the routine once TakePair, from here or from
  // a tap, empties the bag.
  for (;;) {
    co_await engine::NextFrame();
    // Two rewards per swingDelayTime, the pace of the drops below: at one second, a bar of 6 runs
    // down in three.
    energySlider->SetValue(energySlider->Value() - engine::DeltaTime() * 2 / swingDelayTime);
    textEnergy->text = EnergyText(std::floor(energySlider->Value() / energySlider->maxValue * kFullPot));
    if ((untilClick -= engine::DeltaTime()) <= 0) {
      canClickTree = true;
      untilClick = clickDelay;
    }
    if ((untilDrop -= engine::DeltaTime()) <= 0) {
      untilDrop += swingDelayTime;
      TakePair();
    }
  }
}

void PlantingTreePanel::OnClickSwingTree() {
  // A tap uses up the permission, and Harvest hands it back at its next clickDelay tick, so fast
  // tapping gains nothing in between.
  if (!reduceEnergyPot || !std::exchange(canClickTree, false)) return;
  energySlider->SetValue(energySlider->Value() - kTapDrain / swingDelayTime);
  TakePair();
}

// Draws at random without putting back, and an odd last reward goes alone. An ID with no template
// leaves the bag without a throw, so the harvest still ends. Whichever caller empties the bag ends
// the harvest.
void PlantingTreePanel::TakePair() {
  for (int taken = 0; taken < 2 && !totalRewardIDs.empty(); ++taken) {
    const auto pick = totalRewardIDs.begin() + engine::Random().Int(0, int(totalRewardIDs.size()));
    const int id = *pick;
    totalRewardIDs.erase(pick);
    if (id >= 0 && id < std::ssize(dropTemplates)) Throw(dropTemplates[id], ThrowItem::kTreeDrop);
  }
  if (totalRewardIDs.empty()) SwingOver();
}

// The reset comes before ShowEnergy and ReadRates, which read the stored values. The lock opens
// before the shedding animation ends, so the next watering need not wait for it.
void PlantingTreePanel::SwingOver() {
  harvesting.Stop();
  MusicManager::StopLoopMusicUIAudioSource();
  reduceEnergyPot = isOperating = false;
  ResetTree(kShedding);
  ShowEnergy();
  ReadRates();
  PlayStage(kShedding, false);
  swingButton->Object().SetActive(false);
}

void PlantingTreePanel::OnClickOpenWateringGift() {
  if (!isOperating) WateringShopUI::Show();
}

void PlantingTreePanel::OnClose() {
  if (!isOperating) GameHelper::HidePanelCustom(UIPanelNames::PLANTINGTREEPANEL, false);
}

void PlantingTreePanel::AddFertilizeAndWater() {
  ItemManager::instance->AddItem(ItemIDCustom::Fertilize, 100);
  ItemManager::instance->AddItem(ItemIDCustom::Water, 100);
  GameHelper::Tip("获得100化肥和100水壶");
}

void PlantingTreePanel::CreateDropItem(Ref<SceneObject> dropTemplate, int count) {
  for (int i = 0; i < count; ++i) Throw(dropTemplate, ThrowItem::kTreeDrop);
}

void PlantingTreePanel::BackPlayWaterDotweenAnimation() const { PlayBackwards(*waterEffect); }

void PlantingTreePanel::BackPlayFertilizeDotweenAnimation() const { PlayBackwards(*fertilizeEffect); }

}  // namespace tamber
