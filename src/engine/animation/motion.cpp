/*
 * Moves, turns, scales or fades an object from authored values, and groups such motions into named
 * animations. Motion keeps a clock that Step moves by the signed `direction`; Apply turns the
 * clock into progress through TweenTiming and writes the result relative to the state at rest.
 * Puppet shows one child at a time, restarts the Motions in it and counts down the longest of them
 * to know when to loop or to raise `ended`.
 */
#include "engine/animation/motion.h"

#include "engine/io/document.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace engine {

ENGINE_COMPONENT(Motion)
ENGINE_COMPONENT(Puppet)

namespace {

/// An endless motion counts as there and back.
float FiniteSeconds(const Motion& motion) {
  return motion.loops < 0 ? motion.delay + motion.seconds * (motion.yoyo ? 2 : 1) : motion.TotalSeconds();
}

}  // namespace

void Motion::Value::Describe(Fields<Value>& fields) {
  fields.Add("vector", &Value::vector);
  fields.Add("single", &Value::single);
  fields.ReadWith([](void* record, const Document& node) {
    Value& value = *static_cast<Value*>(record);
    value = {.single = node.IsScalar()};
    if (value.single) {
      value.vector = Vector3::kOne * node.Float();
      return true;
    }
    if (node.Items().size() > 3) node.Fail("takes at most three numbers");
    int axis = 0;
    for (const Document& number : node.Items()) value.vector[axis++] = number.Float();
    return true;
  });
}

void Motion::Describe(Fields<Motion>& fields) {
  fields.Add("kind", &Motion::kind);
  fields.Add("from", &Motion::from);
  fields.Add("to", &Motion::to);
  fields.Add("seconds", &Motion::seconds);
  fields.Add("delay", &Motion::delay);
  fields.Add("ease", &Motion::ease);
  fields.Add("loops", &Motion::loops);
  fields.Add("yoyo", &Motion::yoyo);
  fields.Add("playOnEnable", &Motion::playOnEnable);
}

void Motion::Play() { direction = 1; }

void Motion::PlayBackwards() {
  // An endless motion's clock grows without limit, so it is cut to one round first. With half a
  // second a lap, yoyo and no delay, a time of 7.3 becomes 1, and the way back takes one second.
  time = std::min(time, FiniteSeconds(*this));
  direction = -1;
}

void Motion::Rewind() {
  time = 0;
  direction = 0;
  Apply();
}

void Motion::Restart() {
  Rewind();
  Play();
}

void Motion::Finish() {
  time = FiniteSeconds(*this);
  direction = 0;
  Apply();
}

void Motion::SetSeconds(float value) {
  // Keeps the fraction done, and so must run before `seconds` changes. With delay 1, seconds 2 and
  // time 2, a new value of 4 gives 1 + 1 * 4 / 2 = 3, still halfway.
  if (seconds > 0 && time > delay) time = delay + (time - delay) * value / seconds;
  seconds = value;
}

void Motion::WhenEnabled() {
  if (playOnEnable) Restart();
}

void Motion::WhenCopied(const Component& original) {
  // The copied object may be caught in mid-motion. Without these two, the copy would take the
  // displaced pose for its rest, or add its offset a second time.
  const auto& other = static_cast<const Motion&>(original);
  offset = other.offset;
  rest = other.rest;
}

void Motion::Step() {
  if (direction == 0) return;
  time = Clamp(time + kStepSeconds * float(direction), 0.f, TotalSeconds());
  Apply();
  // The exact comparison holds because Clamp returns the bound itself. An endless motion has an
  // infinite total, so it ends here just when running backwards.
  if (time != (direction > 0 ? TotalSeconds() : 0)) return;
  // Cleared before the signal, so that a listener may start the motion again.
  direction = 0;
  finished.Raise();
}

Vector3 Motion::Resolve(const std::optional<Value>& value) const {
  // A scale multiplies the rest and a move or turn adds to it, hence one and zero. A fade is
  // absolute and needs `rest`, which Apply fills before calling this.
  if (!value) return kind == Kind::Scale ? Vector3::kOne : kind == Kind::Fade ? *rest : Vector3::kZero;
  return kind == Kind::Turn && value->single ? Vector3{0, 0, value->vector.z} : value->vector;
}

void Motion::Apply() {
  SceneObject& object = Object();
  const Ref<GroupAlpha> group = kind == Kind::Fade ? object.FindOrAdd<GroupAlpha>() : nullptr;
  // Taken once, at the first Apply; taking it again later would build on a pose this motion had
  // already changed.
  if (!rest)
    rest = group ? Vector3{group->alpha} : kind == Kind::Scale ? object.LocalScale() : object.LocalEuler();
  const Vector3 value = Resolve(from) + (Resolve(to) - Resolve(from)) * ProgressAt(time);
  switch (kind) {
    case Kind::Move:
      // Takes out the previous share and puts in the new one. At 5 with an old offset of 2 and a
      // value of 3, the object lands on 6, and whatever others added stays.
      object.SetLocalPosition(object.LocalPosition() - std::exchange(offset, value) + value);
      break;
    case Kind::Turn:
      object.SetLocalEuler(*rest + value);
      break;
    case Kind::Scale:
      object.SetLocalScale(Scale(*rest, value));
      break;
    case Kind::Fade:
      group->alpha = value.x;
      break;
  }
}

void Puppet::Describe(Fields<Puppet>& fields) { fields.Add("current", &Puppet::current); }

void Puppet::Load(Ref<SceneObject> figure) {
  for (const Ref<SceneObject>& child : Object().Children()) child->DestroyNow();
  for (const Ref<SceneObject>& animation : figure->Children()) {
    const Ref<SceneObject> copy = Instantiate(animation, Object());
    copy->name = animation->name;
    copy->SetActive(false);
  }
  current.clear();
  playing = false;
  if (Object().ChildCount() > 0) Play(Object().Child(0)->name, true);
}

bool Puppet::Has(std::string_view name) const { return bool(Object().FindChild(name)); }

void Puppet::Play(std::string_view name, bool loop) {
  const Ref<SceneObject> animation = Object().FindChild(name);
  if (!animation) return ReportFault(fmt::format("{} has no animation \"{}\"", Object().Path(), name));
  current = animation->name;
  // Comes before the restart, because the search below does not ask for inactive objects.
  for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(child == animation);
  for (const Ref<Motion>& motion : animation->FindAllInChildren<Motion>()) motion->Restart();
  secondsLeft = Length(current);
  looping = loop;
  playing = true;
}

float Puppet::Length(std::string_view name) const {
  const Ref<SceneObject> animation = Object().FindChild(name);
  if (!animation) return 0;
  float longest = 0;
  for (const Ref<Motion>& motion : animation->FindAllInChildren<Motion>(Search::IncludeInactive)) {
    longest = std::max(longest, FiniteSeconds(*motion));
  }
  return longest;
}

void Puppet::WhenCreated() {
  // `playing` is already set if Play or Load ran before creation, and that choice must not be
  // restarted.
  if (!current.empty() && !playing) Play(current, true);
}

void Puppet::Step() {
  if (!playing || (secondsLeft -= kStepSeconds) > 0) return;
  if (!looping) {
    // Cleared before the signal, so that a listener can play the next animation without having it
    // switched off again.
    playing = false;
    return ended.Raise();
  }
  secondsLeft = Length(current);
  for (const Ref<Motion>& motion : Object().FindAllInChildren<Motion>()) {
    // Endless motions run on across the loop, since restarting them would make them jump.
    if (motion->loops >= 0) motion->Restart();
  }
}

}  // namespace engine
