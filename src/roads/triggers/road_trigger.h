#pragma once

#include "engine/scene/component.h"

namespace tamber {

class PlayerControl;

/// A trigger volume on a road piece that acts when the runner enters it.
class RoadTrigger : public engine::Component {
 protected:
  virtual void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) = 0;
  void WhenTriggered(engine::Collider& other) override;
  /// The name of the parent, which for a trigger that advances the chain is the piece.
  std::string& PieceName() const { return Object().Parent()->name; }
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
