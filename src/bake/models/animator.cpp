/*
 * Turns clips written as documents into channels of evenly spaced samples for the nodes of a
 * skeleton. Run resolves each clip into a Motion, which holds keys and oscillators by slot, and
 * gathers the slots that any clip drives. It then samples every clip for all of those slots. Times
 * inside a Motion are shares of the clip, and seconds matter only for the number of samples. Poses
 * are written for one side and mirrored for the other, and a look ends up as part of the node's
 * rotation.
 */
#include "bake/models/animator.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace tamber::bake {
namespace {

using engine::Document;

// Bounds the recursion through `like` and through poses that use poses, so a cycle ends in an
// error.
constexpr int kMaxDepth = 20;
constexpr float kMaxSeconds = 120;

/// What a pose can set. The first three are the properties; Look turns a node's z towards a point.
enum Control { kRot, kAt, kScale, kLook };
using Slot = std::pair<int, Control>;
using Pose = std::map<Slot, vec3>;

// One on each axis for a scale and zero for the rest, so a slot that a key leaves out changes
// nothing.
vec3 Rest(Control control) { return vec3(control == kScale); }

// Reflects across the plane x = 0. A turn keeps its x and negates the others, (10, 20, 30) to (10,
// -20, -30), while a position or a look point negates x alone.
vec3 Mirrored(Control control, vec3 value) {
  if (control == kScale) return value;
  return value * (control == kRot ? vec3(1, -1, -1) : vec3(-1, 1, 1));
}

struct Target {
  Slot slot;
  // Set for the left node when one name stands for both sides, since values are written for the
  // right.
  bool mirrored = false;
};

struct Key {
  float time;  ///< As a share of the clip.
  Pose pose;
  std::string ease;  ///< On the way to this key.
};

/// Motion added to the keys along one axis, or all three.
struct Oscillator {
  // A wave swings both ways, a hop stays on the side of its amount, and a spin turns steadily.
  enum class Kind { Wave, Hop, Spin } kind;
  Slot slot;
  vec3 amount;
  float cycles;
  float phase;

  vec3 At(float time) const {
    const float turns = time * cycles - phase;
    // A spin ignores cycles and phase: its amount is in turns per clip, so 2 ends at 720 degrees.
    if (kind == Kind::Spin) return amount * (360 * time);
    // A hop touches zero once a cycle. With amount 10, 2 cycles and no phase, at time 0.125 a wave
    // gives 10 and a hop about 7.07.
    return amount * (kind == Kind::Hop ? std::abs(std::sin(kPi * turns)) : std::sin(2 * kPi * turns));
  }
};

/// The keys and oscillators of one clip.
struct Motion {
  // Never empty, and the times strictly rise: Speed and Keyed divide by the gaps between them.
  std::vector<Key> keys;
  std::vector<Oscillator> oscillators;
  // If set, the last key stands for the first one a cycle later.
  bool cyclic = false;

  vec3 At(Slot slot, float time) const {
    vec3 value = Keyed(slot, time);
    for (const Oscillator& oscillator : oscillators) {
      // Oscillators add to the keyed value, so an amount of 0.1 swings a resting scale between 0.9
      // and 1.1.
      if (oscillator.slot == slot) value += oscillator.At(time);
    }
    return value;
  }

  std::set<Slot> Slots() const {
    std::set<Slot> slots;
    for (const Key& key : keys) {
      for (const auto& [slot, value] : key.pose) slots.insert(slot);
    }
    for (const Oscillator& oscillator : oscillators) slots.insert(oscillator.slot);
    return slots;
  }

 private:
  vec3 ValueOf(size_t key, Slot slot) const {
    const auto found = keys[key].pose.find(slot);
    return found == keys[key].pose.end() ? Rest(slot.second) : found->second;
  }

  // Change per whole clip, from key `from` to the next, which must exist.
  vec3 Speed(size_t from, Slot slot) const {
    return (ValueOf(from + 1, slot) - ValueOf(from, slot)) / (keys[from + 1].time - keys[from].time);
  }

  /// The speed through a key: one that never overshoots the neighbouring keys.
  vec3 Tangent(size_t key, Slot slot) const {
    const size_t last = keys.size() - 1;
    if (!cyclic && (key == 0 || key == last)) return vec3(0);
    // First and last key are the same moment of a cycle, so the indices wrap: with `last` = 3,
    // keys 0 and 3 both take segment 2 as `in` and segment 0 as `out`.
    const vec3 in = Speed((key + last - 1) % last, slot), out = Speed(key % last, slot);
    vec3 tangent(0);
    for (int i = 0; i < 3; ++i) {
      // The harmonic mean leans to the slower side: speeds 1 and 3 give 1.5. At a peak, a dip or a
      // flat stretch the tangent stays zero.
      if (in[i] * out[i] > 0) tangent[i] = 2 * in[i] * out[i] / (in[i] + out[i]);
    }
    return tangent;
  }

  vec3 Keyed(Slot slot, float time) const {
    // Before the first key, a cycle is still on its way from the last one. With keys at 0.2 and
    // 0.7 and a copy at 1.2, time 0.1 is read as 1.1.
    if (cyclic && time < keys[0].time) time += 1;
    // The first key later than `time`, so a time exactly on a key starts the stretch after it.
    const size_t to = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
    // Outside the keys the nearest one holds.
    if (to == 0 || to == keys.size()) return ValueOf(to ? to - 1 : 0, slot);
    const float span = keys[to].time - keys[to - 1].time;
    const float t = (time - keys[to - 1].time) / span;
    const vec3 a = ValueOf(to - 1, slot), b = ValueOf(to, slot);
    const std::string& ease = keys[to].ease;
    if (ease == "linear") return glm::mix(a, b, t);
    if (ease == "in") return glm::mix(a, b, t * t);
    if (ease == "out") return glm::mix(a, b, t * (2 - t));
    if (ease == "step") return a;
    // A cubic Hermite curve, written as smoothstep plus the tangents' share. `span` turns speeds
    // per clip into speeds per stretch.
    return glm::mix(a, b, t * t * (3 - 2 * t)) +
           (Tangent(to - 1, slot) * (1 - t) - Tangent(to, slot) * t) * (span * t * (1 - t));
  }
};

std::string OneOf(const Document* field, std::initializer_list<std::string_view> choices,
                  std::string fallback) {
  if (!field) return fallback;
  if (std::ranges::count(choices, field->Text()) == 0)
    field->Fail(fmt::format("\"{}\" is unknown", field->Text()));
  return field->Text();
}

std::string ReadEase(const Document& map, std::string fallback) {
  return OneOf(map.Find("ease"), {"smooth", "linear", "in", "out", "step"}, std::move(fallback));
}

bool StripSuffix(std::string& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.resize(text.size() - suffix.size());
  return true;
}

class Animator {
 public:
  Animator(const ClipSources& sources, const Skeleton& skeleton, const Scope& scope, float reach)
      : clips(sources.clips),
        poses(sources.poses),
        always(sources.always),
        skeleton(skeleton),
        scope(scope),
        reach(reach) {}

  std::vector<Clip> Run() const {
    always.AllowOnly({"waves", "hops", "spins"});
    std::vector<Clip> result;
    std::vector<Motion> motions;
    // The union over all clips: one that leaves a slot alone still gets a channel for it, which
    // holds the rest value.
    std::set<Slot> driven;
    for (const Document& entry : clips.Items()) {
      const Document source = Complete(entry, 0);
      const std::string wrap = OneOf(source.Find("wrap"), {"once", "loop", "pingpong", "clamp"}, "once");
      const float seconds = Value(source["length"], scope).Positive();
      if (seconds > kMaxSeconds) source["length"].Fail("is too long");
      result.push_back({entry.Key(), wrap, seconds});
      motions.push_back(ReadMotion(source, wrap == "loop"));
      // A look is sampled as part of the rotation, so it drives that channel.
      for (const auto& [node, control] : motions.back().Slots())
        driven.emplace(node, control == kLook ? kRot : control);
    }
    // A clip that holds still needs a channel all the same, to have a length.
    if (driven.empty()) driven.emplace(0, kRot);
    // Has to wait until every clip is read, as any of them can add a slot.
    for (size_t i = 0; i < result.size(); ++i) {
      for (const Slot& slot : driven)
        result[i].channels.push_back(Sample(motions[i], slot, result[i].seconds));
    }
    return result;
  }

 private:
  /// The clip with the fields of the one that it is `like`.
  Document Complete(const Document& clip, int depth) const {
    clip.AllowOnly({"like", "flip", "length", "wrap", "ease", "base", "keys", "waves", "hops", "spins"});
    const Document* like = clip.Find("like");
    if (!like) return clip;
    const Document* other = clips.Find(like->Text());
    // A cycle of `like` runs into the depth limit and fails with the same message as a missing
    // clip.
    if (!other || depth > kMaxDepth) like->Fail(fmt::format("there is no other clip \"{}\"", like->Text()));
    return Complete(*other, depth + 1).Merge(clip);
  }

  /// "armR" is one node, "arm" both sides, "tail*" all that start so; ".at", ".scale" or ".look" may follow.
  std::vector<Target> Targets(const Document& field, std::string name) const {
    Control control = kRot;
    // Goes before the test for "*", which stands ahead of the property: "tail*.at" becomes
    // "tail*", then "tail".
    for (const auto& [suffix, named] : {std::pair{".at", kAt}, {".scale", kScale}, {".look", kLook}}) {
      if (StripSuffix(name, suffix)) control = named;
    }
    std::vector<Target> targets;
    if (StripSuffix(name, "*")) {
      for (const Node& node : skeleton.Nodes()) {
        // Targets follow the order of the skeleton's nodes, which is also the order in which lag
        // builds up.
        if (node.name.starts_with(name)) targets.push_back({{skeleton.Find(node.name), control}});
      }
    } else if (skeleton.Find(name) >= 0) {
      // An exact name wins over a pair of sides.
      targets = {{{skeleton.Find(name), control}}};
    } else if (skeleton.Find(name + "R") >= 0 && skeleton.Find(name + "L") >= 0) {
      targets = {{{skeleton.Find(name + "R"), control}}, {{skeleton.Find(name + "L"), control}, true}};
    }
    if (targets.empty()) field.Fail(fmt::format("there is no bone or node \"{}\"", name));
    return targets;
  }

  Slot Opposite(Slot slot) const {
    const int other = skeleton.Find(OtherSide(skeleton.Nodes()[slot.first].name));
    // A node without a counterpart stands for itself, so flipping mirrors it in place.
    return {other < 0 ? slot.first : other, slot.second};
  }

  Pose Flipped(const Pose& pose) const {
    Pose flipped;
    for (const auto& [slot, value] : pose) flipped[Opposite(slot)] = Mirrored(slot.second, value);
    return flipped;
  }

  /// Lays a pose over `pose`: names of poses ("~name" is mirrored), a map of targets, or a list of either.
  void Overlay(Pose& pose, const Document& source, int depth) const {
    if (depth > kMaxDepth) source.Fail("the pose uses itself");
    if (source.IsScalar()) {
      std::istringstream names(source.Text());
      // Later names win where poses set the same slot.
      for (std::string name; names >> name;) OverlayNamed(pose, source, name, depth);
      return;
    }
    for (const Document& field : source.Items()) {
      if (source.IsList() || field.Key() == "use") {
        Overlay(pose, field, depth + 1);
      } else if (field.Key() != "ease") {
        for (const auto& [slot, mirrored] : Targets(field, field.Key())) {
          const vec3 value = PoseValue(Value(field, scope), slot.second);
          // Replaces what earlier layers set for this slot and does not add to it.
          pose[slot] = mirrored ? Mirrored(slot.second, value) : value;
        }
      }
    }
  }

  void OverlayNamed(Pose& pose, const Document& field, const std::string& name, int depth) const {
    const bool mirrored = name.starts_with('~');
    const Document* named = poses.Find(name.substr(mirrored));
    if (!named) field.Fail(fmt::format("there is no pose \"{}\"", name.substr(mirrored)));
    // Built apart, so that "~" mirrors only the named pose and not what `pose` already holds.
    Pose layer;
    Overlay(layer, *named, depth + 1);
    for (const auto& [slot, value] : mirrored ? Flipped(layer) : layer) pose[slot] = value;
  }

  /// A lone number turns about x, or scales all ways.
  static vec3 PoseValue(const Value& value, Control control) {
    return control == kRot && value.Words().size() == 1 ? vec3(value.Number(), 0, 0) : value.Vector();
  }

  Motion ReadMotion(const Document& clip, bool cyclic) const {
    Motion motion{ReadKeys(clip), {}, cyclic};
    std::vector<Key>& keys = motion.keys;
    // Closes the loop with a copy of the first key, whose ease then shapes the way back to it.
    // Keys that already run from 0 to 1 get no copy, and their last key closes the loop.
    if (cyclic && keys.back().time < keys[0].time + 1)
      keys.push_back({keys[0].time + 1, keys[0].pose, keys[0].ease});
    for (const Document* source : {&clip, &always}) {
      ReadOscillators(source->Find("waves"), Oscillator::Kind::Wave, motion);
      ReadOscillators(source->Find("hops"), Oscillator::Kind::Hop, motion);
      ReadOscillators(source->Find("spins"), Oscillator::Kind::Spin, motion);
    }
    // Comes after everything is read, so the closing key and the oscillators of `always` are
    // flipped as well.
    if (clip.Bool("flip", false)) {
      for (Key& key : keys) key.pose = Flipped(key.pose);
      for (Oscillator& oscillator : motion.oscillators) {
        oscillator.slot = Opposite(oscillator.slot);
        oscillator.amount = Mirrored(oscillator.slot.second, oscillator.amount);
      }
    }
    return motion;
  }

  std::vector<Key> ReadKeys(const Document& clip) const {
    Key base{0, {}, ReadEase(clip, "smooth")};
    if (const Document* pose = clip.Find("base")) Overlay(base.pose, *pose, 0);
    const Document* source = clip.Find("keys");
    // Without keys, the base pose holds for the whole clip.
    if (!source || source->Items().empty()) return {base};
    std::vector<Key> keys;
    for (const Document& entry : source->Items()) {
      // The entry's name is its time. Each key starts from the base pose, not from the key before,
      // so a slot it omits goes back to base.
      Key key{entry.With("time", entry.Key())["time"].Float(), base.pose, ReadEase(entry, base.ease)};
      // Equal times are refused, and the negated range test also catches NaN.
      if (!(key.time >= 0 && key.time <= 1) || (!keys.empty() && key.time <= keys.back().time)) {
        entry.Fail("the times of keys rise from 0 to 1");
      }
      Overlay(key.pose, entry, 0);
      keys.push_back(std::move(key));
    }
    return keys;
  }

  /// Entries like "tail*.y: amount cycles phase lag"; each further target runs `lag` of a cycle behind.
  void ReadOscillators(const Document* source, Oscillator::Kind kind, Motion& motion) const {
    if (!source) return;
    for (const Document& field : source->Items()) {
      std::string name = field.Key();
      vec3 axis(1);
      for (int i = 0; i < 3; ++i) {
        if (StripSuffix(name, std::array{".x", ".y", ".z"}[i])) axis = mat3(1)[i];
      }
      // All ones means that no axis was named, which only a scale can do without.
      if (axis == vec3(1) && !name.ends_with(".scale")) field.Fail("needs an axis: .x, .y or .z");
      std::vector<float> n = Value(field, scope).Numbers(1, 4);
      if (n.size() == 1) n.push_back(1);
      // The rest become zero: "10" reads as amount 10, 1 cycle, no phase and no lag.
      n.resize(4);
      float phase = n[2];
      for (const auto& [slot, mirrored] : Targets(field, name)) {
        motion.oscillators.push_back(
            {kind, slot, (mirrored ? Mirrored(slot.second, axis) : axis) * n[0], n[1], phase});
        // With a lag of 0.1, the third target runs 0.2 of a cycle behind the first.
        phase += n[3];
      }
    }
  }

  vec3 PositionAt(const Motion& motion, int node, float time) const {
    // `.at` is an offset from the rest position, in units of `reach`.
    return skeleton.LocalPosition(node) + motion.At({node, kAt}, time) * reach;
  }

  quat RotationAt(const Motion& motion, int node, bool looks, float time) const {
    quat rest = skeleton.LocalRotation(node);
    if (looks) {
      // From the node to the point, both in the space of the node's parent.
      const vec3 way = motion.At({node, kLook}, time) * reach - PositionAt(motion, node, time);
      // A positive turn about x tips z downwards, hence the minus: a way of (0, 1, 1) gives a
      // pitch of -45 degrees.
      const float pitch = std::atan2(-way.y, std::hypot(way.x, way.z));
      rest = FromEuler(glm::degrees(vec3(pitch, std::atan2(way.x, way.z), 0)));
    }
    // The keyed turn applies on top, in the node's own axes, whether it looks or rests.
    return rest * FromEuler(motion.At({node, kRot}, time));
  }

  Channel Sample(const Motion& motion, Slot slot, float seconds) const {
    constexpr float kStepsPerSecond = 30, kLeastSteps = 24;
    const auto [node, control] = slot;
    const bool looks = motion.Slots().contains({node, kLook});
    // Half a second would need 15 steps but gets 24. Both ends are sampled, so there is one more
    // value than steps.
    const float steps = std::max(std::ceil(seconds * kStepsPerSecond), kLeastSteps);
    // The cast relies on the first three controls matching Property in order. Run never passes a
    // look.
    Channel channel{node, static_cast<Property>(control)};
    std::vector<vec4>& values = channel.values;
    for (float step = 0; step <= steps; ++step) {
      const float time = step / steps;
      if (control == kRot) {
        const quat q = RotationAt(motion, node, looks, time);
        const vec4 value(q.x, q.y, q.z, q.w);
        // q and -q are the same rotation. Keeping neighbours on the same side makes blending
        // between them take the short way.
        values.push_back(!values.empty() && glm::dot(value, values.back()) < 0 ? -value : value);
      } else {
        values.emplace_back(control == kAt ? PositionAt(motion, node, time) : motion.At(slot, time), 0);
      }
    }
    if (std::ranges::all_of(values, [&](vec4 value) { return glm::distance(value, values[0]) < 1e-5f; })) {
      // A channel that holds still needs only its two ends.
      values.resize(2);
    }
    return channel;
  }

  // Held by reference, so an Animator must not outlive the arguments of Animate, which runs it at
  // once.
  const Document& clips;
  const Document& poses;
  const Document& always;
  const Skeleton& skeleton;
  const Scope& scope;
  float reach;
};

}  // namespace

std::vector<Clip> Animate(const ClipSources& sources, const Skeleton& skeleton, const Scope& scope,
                          float reach) {
  return Animator(sources, skeleton, scope, reach).Run();
}

}  // namespace tamber::bake
