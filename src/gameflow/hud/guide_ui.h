#pragma once

#include "engine/scene/component.h"
#include "gameflow/stored_value.h"
#include "player/gesture.h"

namespace tamber {

/// Shows which swipe or tap the tutorial road or the rope is asking for.
class GuideUI : public engine::Component {
 public:
  static void Describe(engine::Fields<GuideUI>& fields);
  static inline engine::Ref<GuideUI> instance;

  /// `none` and `Helmet` have no page.
  static void Show(Gesture id);
  /// Whether the overlay is up and asks the player to hold on.
  static bool IsAskingToHold();

  void HidePage();
  void SetData(int guideType, int targetPath);
  void SetGestureID(Gesture id) { currentGuideGuide = id; }

  engine::Ref<engine::SceneObject> upPanel, downPanel, leftPanel, rightPanel, clickPanel, pressPanel;
  engine::Ref<engine::SceneObject> cur;
  /// Kept for the road's guide triggers.
  int type = 0, path = 0;
  Gesture currentGuideGuide = Gesture::none;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh(Gesture id);
};

/// Whether the revive offer still owes a new player its guide.
class UIGuideManager : public engine::Component {
 public:
  static inline engine::Ref<UIGuideManager> instance;
  static inline bool UI_IsGuide = true;

  bool Is_GuideResurrection() const { return guideDone() == 0; }
  void SetGuideResurrection(bool pending) { guideDone.Set(pending ? 0 : 1); }

 private:
  static constexpr CodedValue<int> guideDone{"GUIDE_RESURRECTION"};

  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
