#pragma once

#include "engine/scene/component.h"

namespace tamber {

class PlayerControl;

/// A trigger volume on a road piece that acts when the runner enters it.
class RoadTrigger : public engine::Component {
 protected:
  virtual void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) = 0;
  /// By default anything tagged as the runner's counts, such as its mount.
  virtual bool CountsAsRunner(const engine::SceneObject& entering) const { return entering.tag == "Player"; }
  void WhenTriggered(engine::Collider& other) override;
  /// The parent of a trigger that advances the chain is its piece.
  std::string& ParentName() const { return Object().Parent()->name; }
};

/// One that level data places. It acts for the runner's own object alone.
class StoredRoadTrigger : public RoadTrigger {
 protected:
  bool CountsAsRunner(const engine::SceneObject& entering) const override {
    return entering.tag == "Player" && entering.name == "Player";
  }
};

/// One that advances the chain, once for each use of its piece, and gives the piece its pool name back.
class ChainTrigger : public RoadTrigger {
 protected:
  void WhenEnabled() override { isTriggerOver = false; }
  void WhenDisabled() override;
  /// True for the first contact that may advance the chain.
  bool TakeTurn();
  /// While a piece awaits its RecycleRoadTrigger, only the trigger named "Start" counts.
  bool IsSuspended(const PlayerControl& player) const;

 private:
  bool isTriggerOver = false;
};

}  // namespace tamber
