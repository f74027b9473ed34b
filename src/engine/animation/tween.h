#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

enum class Ease { Linear, In, Out, InOut, InBack, OutBack, OutBounce, OutElastic };
ENGINE_ENUM(Ease, Linear, In, Out, InOut, InBack, OutBack, OutBounce, OutElastic)

/// Maps 0..1 to a curve that starts at 0 and ends at 1.
float Eased(Ease ease, float t);

inline constexpr int kForever = -1;

/// The timing of a change: what running tweens and authored motions share.
struct TweenTiming {
  /// Delay included; infinite when it loops for ever.
  float TotalSeconds() const;
  /// How far the value is from its start (0) to its end (1), that long after the tween began.
  float ProgressAt(float time) const;

  float seconds = 1;
  float delay = 0;
  Ease ease = Ease::Out;
  /// With `yoyo` each way counts as one loop.
  int loops = 1;
  bool yoyo = false;
};

class TweenState;

/// A running change of a value. It goes on without this handle, also while its object is off, and ends with
/// the object. Once it has ended the handle does nothing.
///
///     MoveTo(*card, {0, 200, 0}, 0.5f).With(Ease::OutBack).Then([this] { Reveal(); });
class Tween {
 public:
  Tween() = default;
  explicit Tween(Ref<TweenState> state) : state(state) {}

  /// Ease::Out unless told.
  Tween With(Ease ease) const;
  Tween After(float delay) const;
  Tween Loop(int loops = kForever) const;
  Tween Yoyo(int loops = kForever) const;
  /// Goes on at time scale 0.
  Tween Unscaled() const;
  /// Called on arrival, not when stopped or replaced.
  Tween Then(std::function<void()> done) const;

  bool IsRunning() const { return bool(state); }
  void SetPaused(bool paused) const;
  void Stop() const;

 private:
  Ref<TweenState> state;
};

Tween TweenValue(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> apply);

// These start from the object's present state and replace a running tween of the same property.
/// In the parent's space.
Tween MoveTo(SceneObject& object, Vector3 position, float seconds);
Tween ScaleTo(SceneObject& object, Vector3 scale, float seconds);
/// Blends the angles themselves, so 720 is two full turns.
Tween TurnTo(SceneObject& object, Vector3 angles, float seconds);
/// The object and everything under it, through its GroupAlpha.
Tween FadeTo(SceneObject& object, float alpha, float seconds);

enum class PathSpace { World, Parent };
/// At an even pace along straight lines through the points. Put the object's own position first to start
/// there.
Tween FollowPath(SceneObject& object, std::vector<Vector3> points, float seconds,
                 PathSpace space = PathSpace::World);
Tween FollowPathAtSpeed(SceneObject& object, std::vector<Vector3> points, float unitsPerSecond,
                        PathSpace space = PathSpace::World);

void StopTweens(SceneObject& object);

}  // namespace engine
