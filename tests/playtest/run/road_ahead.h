#pragma once

#include <array>
#include <vector>

#include "engine/physics/collider.h"

namespace tamber {

class PlayerControl;

/// What a player sees of the next second and a half: the road, however it bends, unrolled into lanes and
/// time.
class RoadAhead {
 public:
  static constexpr int kFramesPerSlot = 3;
  static constexpr float kSlotSeconds = kFramesPerSlot / 60.f;
  static constexpr int kSlots = 28;

  enum class Kind { Wall, Hurdle, Bar, Coin, PowerUp, Weapon };

  struct Sight {
    bool IsHazard() const { return kind <= Kind::Bar; }

    Kind kind;
    /// Seconds until the runner reaches it, and until it is behind.
    float from, to;
    /// Where it will then be across the road, with the runner's own width added.
    float left, right;
  };

  /// Once in every slot: speeds come from the difference to the look before.
  const std::vector<Sight>& Look(PlayerControl& runner);

 private:
  /// The middle of the road, where the runner will be at the start of a slot.
  struct Station {
    engine::Vector3 middle, forward, right;
  };
  struct Motion {
    engine::Ref<engine::Collider> collider;
    engine::Vector3 position, velocity, acceleration;
  };

  void LayStations(PlayerControl& runner);
  void FollowFloor();
  void ProbeLane(float offset);
  void Notice(engine::Collider& collider, float runnerHeight);
  Motion Track(engine::Collider& collider, engine::Vector3 position);

  std::array<Station, kSlots + 1> stations;
  float speed = 0;
  std::vector<Sight> sights;
  std::vector<Motion> motions, earlierMotions;
};

}  // namespace tamber
