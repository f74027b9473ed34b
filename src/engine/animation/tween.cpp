/*
 * Runs tweens from a shared list, one step per frame in the animation phase. The functions that
 * start one capture the current value and hand Start a closure taking progress; the Tween returned
 * then adjusts timing and callbacks. Each advance adds time, maps it to eased progress through
 * TweenTiming and calls the closure. Ending a tween just marks it as expired, and the list is
 * swept after the pass, so callbacks may start or stop tweens while it is being walked.
 */
#include "engine/animation/tween.h"

#include <limits>

#include "engine/scene/frame.h"
#include "engine/ui/widget.h"

namespace engine {

class TweenState : public Entity {
 public:
  enum class Property { Other, Position, Scale, Rotation, Alpha };

  // Does not call `done`, so a tween that is stopped, replaced or orphaned ends silently.
  void End() {
    if (IsAlive()) Expire();
  }
  void Advance();

  Ref<SceneObject> owner;
  Property property = Property::Other;
  TweenTiming timing;
  std::function<void(float progress)> apply;
  std::function<void()> done;
  float time = 0;
  bool paused = false;
  bool unscaled = false;
};

namespace {

using Property = TweenState::Property;

/// Absorbs the rounding of summed steps, so that half a second is exactly 30 frames.
constexpr float kTimeSlack = 1e-4f;

// Held by pointer, so a tween keeps its address when the list grows. The list itself is never
// destroyed, and stays usable during static destruction at exit.
std::vector<std::unique_ptr<TweenState>>& Running() {
  static auto* running = new std::vector<std::unique_ptr<TweenState>>;
  return *running;
}

void AdvanceTweens() {
  auto& running = Running();
  // Goes by index, because a callback may start a tween and reallocate the list. The count is
  // fixed beforehand, so new tweens wait for the next pass.
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    TweenState& tween = *running[i];
    if (tween.IsAlive() && !Guarded("tween", [&] { tween.Advance(); })) tween.End();
  }
  std::erase_if(running, [](const auto& tween) { return !tween->IsAlive(); });
}

Tween Start(SceneObject& owner, Property property, float seconds, std::function<void(float)> apply) {
  [[maybe_unused]] static const bool hooked = (AddFrameHook(Phase::Animation, AdvanceTweens), true);
  for (const auto& other : Running()) {
    // Two tweens on one property would overwrite each other, so the newer one wins. Those marked
    // Other may run side by side.
    if (property != Property::Other && other->property == property && other->owner.Get() == &owner)
      other->End();
  }
  TweenState& tween = *Running().emplace_back(std::make_unique<TweenState>());
  tween.owner = owner;
  tween.property = property;
  tween.timing.seconds = seconds;
  tween.apply = std::move(apply);
  return Tween(tween);
}

/// Unlike Lerp it lets an ease overshoot.
template <class Value>
Value Blend(Value from, Value to, float progress) {
  // Returns `to` itself at the end, since the sum could miss it by rounding.
  return progress == 1 ? to : from + (to - from) * progress;
}

// Four parabolas that meet at 1, each later one shallower. At t = 0.5 the second applies: x is
// about -0.045, giving 0.0156 + 0.75 = 0.766.
float BounceOut(float t) {
  constexpr float kSteepness = 7.5625f, kSpan = 2.75f;
  const auto arc = [t](float middle, float top) {
    const float x = t - middle / kSpan;
    return kSteepness * x * x + top;
  };
  if (t < 1 / kSpan) return arc(0, 0);
  if (t < 2 / kSpan) return arc(1.5f, 0.75f);
  return t < 2.5f / kSpan ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float PathLength(const std::vector<Vector3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

Vector3 PointAlong(const std::vector<Vector3>& points, float distance) {
  for (size_t i = 1; i < points.size(); ++i) {
    const float span = Distance(points[i - 1], points[i]);
    // A span of zero length fails this test while distance is not negative, so repeated points
    // cause no division by zero.
    if (distance < span) return Lerp(points[i - 1], points[i], distance / span);
    distance -= span;
  }
  return points.back();
}

}  // namespace

float Eased(Ease ease, float t) {
  constexpr float kOvershoot = 1.7f;
  if (t <= 0 || t >= 1) return Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return t * (2 - t);
    case Ease::InOut:
      return t * t * (3 - 2 * t);
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35 - 1.7) = -0.0875. OutBack mirrors
      // it and reaches 1.0875 there.
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::OutBack:
      return 1 - Eased(Ease::InBack, 1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::OutElastic:
      return 1 - std::exp2(-10 * t) * std::cos(t * kPi * 6.5f);
  }
  return t;
}

float TweenTiming::TotalSeconds() const {
  // The delay counts once, and 0 loops count as one. Delay 1, seconds 2 and loops 3 make 7.
  return loops < 0 ? std::numeric_limits<float>::infinity() : delay + seconds * float(std::max(loops, 1));
}

float TweenTiming::ProgressAt(float time) const {
  // The end is settled here because Repeat would wrap a whole lap back to 0. An even number of
  // yoyo laps finishes where it began. This also keeps zero seconds out of the division below.
  if (seconds <= 0 || time >= TotalSeconds()) return yoyo && loops > 0 && loops % 2 == 0 ? 0 : 1;
  const float laps = std::max(time - delay, 0.f) / seconds;
  return Eased(ease, yoyo ? PingPong(laps, 1) : Repeat(laps, 1));
}

void TweenState::Advance() {
  // Must come before `apply`, whose closure may hold a plain reference to the owner.
  if (!owner) return End();
  if (paused) return;
  time += unscaled ? kStepSeconds : DeltaTime();
  if (time + kTimeSlack < timing.delay) return;
  const bool arrived = time + kTimeSlack >= timing.TotalSeconds();
  // On arrival the exact total is passed, so the slack cannot leave the value just short of its
  // end.
  apply(timing.ProgressAt(arrived ? timing.TotalSeconds() : time));
  // `apply` may itself have stopped the tween, and then `done` must not run.
  if (!arrived || !IsAlive()) return;
  End();
  if (done) done();
}

Tween Tween::With(Ease ease) const {
  if (state) state->timing.ease = ease;
  return *this;
}

Tween Tween::After(float delay) const {
  if (state) state->timing.delay = delay;
  return *this;
}

Tween Tween::Loop(int loops) const {
  if (state) state->timing.loops = loops;
  return *this;
}

Tween Tween::Yoyo(int loops) const {
  if (state) state->timing.yoyo = true;
  return Loop(loops);
}

Tween Tween::Unscaled() const {
  if (state) state->unscaled = true;
  return *this;
}

Tween Tween::Then(std::function<void()> done) const {
  if (state) state->done = std::move(done);
  return *this;
}

void Tween::SetPaused(bool paused) const {
  if (state) state->paused = paused;
}

void Tween::Stop() const {
  if (state) state->End();
}

Tween TweenValue(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> apply) {
  return Start(owner, Property::Other, seconds, [=](float t) { apply(Blend(from, to, t)); });
}

Tween MoveTo(SceneObject& object, Vector3 position, float seconds) {
  // The starting position is read now, not after a delay, so whatever moves the object in between
  // is overwritten.
  return Start(object, Property::Position, seconds,
               [&object, from = object.LocalPosition(), position](float t) {
                 object.SetLocalPosition(Blend(from, position, t));
               });
}

Tween ScaleTo(SceneObject& object, Vector3 scale, float seconds) {
  return Start(object, Property::Scale, seconds, [&object, from = object.LocalScale(), scale](float t) {
    object.SetLocalScale(Blend(from, scale, t));
  });
}

Tween TurnTo(SceneObject& object, Vector3 angles, float seconds) {
  Vector3 from = object.LocalEuler();
  // Brings the start to a signed angle: 350 becomes -10, so turning to 0 takes 10 degrees instead
  // of 350. The target is left as given, which allows more than a full turn.
  for (int axis = 0; axis < 3; ++axis) from[axis] = DeltaAngle(0, from[axis]);
  return Start(object, Property::Rotation, seconds,
               [&object, from, angles](float t) { object.SetLocalEuler(Blend(from, angles, t)); });
}

Tween FadeTo(SceneObject& object, float alpha, float seconds) {
  const Ref<GroupAlpha> group = object.FindOrAdd<GroupAlpha>();
  return Start(object, Property::Alpha, seconds,
               [group, from = group->alpha, alpha](float t) { group->alpha = Blend(from, alpha, t); });
}

Tween FollowPath(SceneObject& object, std::vector<Vector3> points, float seconds, PathSpace space) {
  const float length = PathLength(points);
  const auto place = [&object, points = std::move(points), length, space](float t) {
    if (points.empty()) return;
    // Progress beyond 0 or 1, as from InBack or OutBack, is held at the ends of the path.
    // Measuring by distance keeps the speed even across points that are unevenly spaced.
    const Vector3 point = t >= 1 ? points.back() : PointAlong(points, std::max(t, 0.f) * length);
    space == PathSpace::World ? object.SetPosition(point) : object.SetLocalPosition(point);
  };
  return Start(object, Property::Position, seconds, place).With(Ease::Linear);
}

Tween FollowPathAtSpeed(SceneObject& object, std::vector<Vector3> points, float unitsPerSecond,
                        PathSpace space) {
  // Worked out before the points are moved away below. A speed of zero or less gives zero seconds,
  // which ProgressAt treats as already at the end.
  const float seconds = unitsPerSecond > 0 ? PathLength(points) / unitsPerSecond : 0;
  return FollowPath(object, std::move(points), seconds, space);
}

void StopTweens(SceneObject& object) {
  for (const auto& tween : Running()) {
    if (tween->owner.Get() == &object) tween->End();
  }
}

}  // namespace engine
