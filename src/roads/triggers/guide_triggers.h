#pragma once

#include "roads/triggers/road_trigger.h"

namespace tamber {

enum class Gesture;

/// Shows one hint of the first run until the player answers it, and marks the place to revive at.
class ShowGuide : public RoadTrigger {
 public:
  /// Values of `type`; with any other the hint always shows.
  enum Rule { kReachLane = 1, kFollowedInLane = 2, kInLane = 3, kOutsideLane = 4 };

  static void Describe(engine::Fields<ShowGuide>& fields);

  Gesture gestrue{};
  int targetPath = 0;
  int type = 0;
  /// A hint waits for its answer.
  bool isActive = false;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Step() override;
  void ShowHint(int lane) const;
};

/// The swimming tutorial and the rope tutorial.
enum class TutorialType { 游泳教学, 荡绳子教学 };
ENGINE_ENUM(TutorialType, 游泳教学, 荡绳子教学)

class TutorialStart : public RoadTrigger {
 public:
  static void Describe(engine::Fields<TutorialStart>& fields);

  TutorialType type = TutorialType::游泳教学;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Ends whichever tutorial is on.
class TutorialEnd : public RoadTrigger {
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Anything that enters it hides the HUD's hint about the helmet.
class StopHelmetHint : public engine::Component {
  void WhenTriggered(engine::Collider& other) override;
};

}  // namespace tamber
