#pragma once

#include <array>

#include "events/planting/tree_drops.h"

namespace tamber {

/// The clouds that close over the way to a neighbour's home, and over the way back.
class PlantingLoadingPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<PlantingLoadingPanel>& fields);
  static inline engine::Ref<PlantingLoadingPanel> instance;
  static void Show(bool isBack);

  void Close();
  void ShowAnimation(bool on) const;
  /// Shows the clouds closed.
  void InitDotweenAnimation() const;

  float backWaitTime = 5;
  /// How long the search for a neighbour takes.
  float minTime = 1, maxTime = 2;
  engine::Ref<engine::SceneObject> magnifier;
  /// Older panels name their background; it stays as authored.
  engine::Ref<engine::SceneObject> bgImage;
  /// What sweeps the magnifier about.
  engine::Ref<engine::Motion> searchAnimator;
  std::vector<engine::Ref<engine::Motion>> decorations;

 private:
  void WhenCreated() override { instance = this; }
  engine::Routine Travel(bool isBack);
};

/// A made-up neighbour's tree, which gives water and fertiliser for one press.
class VisitOtherPlayerHomePanel : public TreePanel {
 public:
  static constexpr int kKinds = 4;

  static void Describe(engine::Fields<VisitOtherPlayerHomePanel>& fields);
  static inline engine::Ref<VisitOtherPlayerHomePanel> instance;
  static void Show();

  void RefreshPage();
  void OnVisitButtonClick();
  void OnBackButtonClick();
  void OnClose();

  /// By kind of home: its running percent, its gift "1042_water_1043_fertiliser" and its animation.
  std::array<int, kKinds> rateArray{15, 50, 85, 100};
  std::array<std::string, kKinds> rewardItems, treeAnimName;
  std::string currentRewardItem;
  engine::Ref<engine::Button> visitButton;
  engine::Ref<engine::Label> textName;
  engine::Ref<engine::SceneObject> waterImage, fertilizeImage, visitFinger;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
