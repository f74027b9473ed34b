#pragma once

#include <array>

#include "events/planting/tree_drops.h"

namespace tamber {

/// The button over the grown tree. The press that starts the harvest is also its first tap.
class PressSwingTree : public engine::Button {
 public:
  void Init() { isPress = true; }
  void WhenPressed(engine::Vector2) override;
  void WhenReleased(engine::Vector2) override { isPress = isClick = false; }

  bool isPress = false, isClick = false;

 private:
  void WhenCreated() override;
};

/// The player's money tree. Water and fertiliser raise it through three levels, and shaking the grown tree
/// harvests it and starts it again. The way to the neighbours' trees, with its cool-down, is here too.
class PlantingTreePanel : public TreePanel {
 public:
  /// The stored stage, and the position of its animation. Stages between these alternate: an even one grows
  /// to the next level once, and the odd one after it stands there.
  enum Stage { kPlanting = 0, kSeedling = 1, kGrown = 7, kShaking = 8, kShedding = 9, kHarvested = 10 };

  static constexpr std::array<float, 3> treeLevelPoint{100, 200, 300};

  static void Describe(engine::Fields<PlantingTreePanel>& fields);
  static inline engine::Ref<PlantingTreePanel> instance;
  static void Show();

  void RefreshPage();
  void OnClickWatering();
  void OnClickFertilizing();
  void OnClickOpenWateringGift();
  void OnClose();
  void AddFertilizeAndWater();
  void CreateDropItem(engine::Ref<engine::SceneObject> dropTemplate, int count);
  void BackPlayWaterDotweenAnimation() const;
  void BackPlayFertilizeDotweenAnimation() const;

  // The harvest.
  void SwingTreeAnimation();
  void OnClickSwingTree();
  float GetCurrentEnergyVec() const { return float(totalRewardCount) * 0.5f / 30; }

  // Visits.
  void OnClickVisiting();
  /// Offers to skip the cool-down for diamonds.
  void OnClickVisitNow();
  void PayCD_CallBack();

  engine::Ref<engine::Slider> energySlider;
  engine::Ref<engine::Label> textEnergy, textWater, textFertilize, textCoin, textDiamond;
  /// By Stage.
  std::vector<std::string> treeAnimationNames;
  /// By reward row.
  std::vector<engine::Ref<engine::SceneObject>> dropTemplates;
  engine::Ref<engine::SceneObject> waterEffect, fertilizeEffect, wateringButton, finger;
  engine::Ref<PressSwingTree> swingButton;
  int waterAddEnergy = 100, fertilizeAddEnergy = 100;
  /// The shortest time between two taps that count, and the time between two pairs of the harvest.
  float clickDelay = 0.2f, swingDelayTime = 1;

  engine::Ref<engine::Label> textCountDown;
  engine::Ref<engine::SceneObject> visitNowButton;
  /// Seconds after the day's first visit, its second, and so on; the last serves all later ones.
  std::vector<float> coolDownTime;
  /// For every five minutes begun.
  int StepDiamondNum = 5;
  /// Visits neither count nor cool down.
  bool isTestVisit = false;

  /// An action or its animation is under way, which bars all others.
  bool isOperating = false;
  bool canVisit = false;

 private:
  struct Care;

  static constexpr int kRewardRows = 4;

  void WhenCreated() override;
  void ShowCounts();
  void ShowEnergy();
  void ResumeStage();
  void PlayStage(int stage, bool loop);
  void OnAnimationEnded();
  void PointAt(engine::SceneObject& button);
  void ReadRates();
  bool RollRow(int row) const;
  void Tend(const Care& care);
  engine::Routine Grow(int points);
  void DropGrowthRewards();

  engine::Routine Harvest();
  void TakePair();
  void SwingOver();

  void CheckCoolDown();
  void AllowVisits();
  engine::Routine CountDown(double seconds);

  /// The chance and the count of each reward row at the tree's level.
  std::array<int, kRewardRows> rateArr{}, countArr{};
  /// The animation under way ends in a growth drop.
  bool canDropItem = false;
  /// A harvest is under way.
  bool reduceEnergyPot = false;
  bool canClickTree = false;
  int totalRewardCount = 0;
  /// The harvest's bag: a drop template for each reward that is still in the tree.
  std::vector<int> totalRewardIDs;
  engine::Tween energyTween;
  engine::RoutineHandle growing, harvesting, countdown;
};

}  // namespace tamber
