#pragma once

#include "roads/triggers/road_trigger.h"

namespace tamber {

/// At a piece's start: lines the runner up with it and lays the next piece.
class RoadStart : public ChainTrigger {
 public:
  static void Describe(engine::Fields<RoadStart>& fields);

  /// The exit at which the next piece joins: 1 "End", 2 "End2".
  int type = 1;

 private:
  void WhenStarted() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Lays the next piece and leaves the runner alone.
class ChangeMap : public ChainTrigger {
 public:
  static void Describe(engine::Fields<ChangeMap>& fields);

  int type = 1;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Recycles the piece that a SplineStart kept in sight; without one it lays the next piece.
class RecycleRoadTrigger : public RoadTrigger {
 public:
  engine::Ref<engine::SceneObject> preMap;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void RecycleKeptPiece(PlayerControl& player);

  bool isTriggerOver = false;
};

}  // namespace tamber
