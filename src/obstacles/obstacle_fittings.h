#pragma once

#include "roads/triggers/road_trigger.h"

namespace tamber {

class ObstacleComponent;

/// Keeps an obstacle until it is this far behind the runner, in place of the map's own distance.
class ObstacleRecycle : public engine::Component {
 public:
  static void Describe(engine::Fields<ObstacleRecycle>& fields);

  float distance = 0;
};

/// A solid collider that lets an invincible or dead runner through.
class ObstacleTrigger : public engine::Component {
 public:
  /// Lets everything through until the object is next switched on; for the chaser.
  void SetTrigger();

 protected:
  void WhenEnabled() override;
  void Step() override;

 private:
  engine::Ref<engine::Collider> col;
  bool isTriggered = false;
};

/// Prepares the obstacles placed by hand below it, for each use of its piece.
class ObstacleGroupTutorial : public engine::Component {
  void WhenCreated() override;
  void WhenEnabled() override { Run(Prepare()); }
  engine::Routine Prepare();

  /// Those that the author left switched on.
  std::vector<engine::Ref<ObstacleComponent>> placed;
};

/// The box that sets off the obstacle above it.
class ActiveTrigger : public RoadTrigger {
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

}  // namespace tamber
