/*
 * Builds clips from authored documents and samples their tracks. The keys of a channel become a
 * curve for each axis, and AddCurves bakes the three into one track with values at the keys and at
 * frame steps between them. Playback then needs no curves: Sample blends linearly between
 * neighbouring values. Rotations are authored as Euler angles and become quaternions while baking.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <charconv>

#include "engine/core/clock.h"
#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/render/model.h"

namespace engine {
namespace {

// Bounds both the times that may be authored and the number of frames that are baked from a curve.
constexpr float kLongestClipSeconds = 3600;
constexpr std::pair<std::string_view, ClipChannel> kChannels[] = {
    {"position", ClipChannel::Position}, {"rotation", ClipChannel::Rotation}, {"scale", ClipChannel::Scale}};

/// Every key's time, and every frame between them.
std::vector<float> SampleTimes(std::initializer_list<const Curve*> curves) {
  // Starting with 0 keeps the list from being empty, which the maximum below and `times.back()` in
  // AddCurves rely on.
  std::vector<float> times{0};
  for (const Curve* curve : curves) {
    for (const Keyframe& key : curve->keys) times.push_back(key.time);
  }
  const float end = std::min(std::ranges::max(times), kLongestClipSeconds);
  // Multiplying the frame number avoids the drift of a running sum.
  for (int frame = 1; frame * kStepSeconds < end; ++frame) times.push_back(frame * kStepSeconds);
  std::ranges::sort(times);
  // Needs the sorted order. Equal times would make a span of no length, by which Sample divides.
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

float TimeOfEntry(const Document& entry) {
  const std::string& key = entry.Key();
  float time = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), time);
  // The whole key must be a number: "0.5s" is refused because parsing stops before the "s". The
  // negated range test also refuses NaN.
  if (error != std::errc() || end != key.data() + key.size() || !(time >= 0 && time <= kLongestClipSeconds)) {
    entry.Fail("expected a time in seconds as the key");
  }
  return time;
}

// First gives both ends of each span its straight slope, which makes the curve linear. Times must
// ascend without duplicates, as the difference between them is a divisor.
void SetTangents(Curve& curve, bool smooth) {
  std::vector<Keyframe>& keys = curve.keys;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    keys[i].outTangent = keys[i + 1].inTangent =
        (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  }
  if (!smooth) return;
  // The harmonic mean is flat at the ends and at each turning point, so nothing overshoots its keys.
  for (Keyframe& key : keys) {
    const float product = key.inTangent * key.outTangent;
    // Slopes 2 and 6 give 2 * 12 / 8 = 3, nearer the gentler one. Slopes of opposite sign have a
    // negative product and give 0.
    key.inTangent = key.outTangent = product > 0 ? 2 * product / (key.inTangent + key.outTangent) : 0;
  }
}

void ReadTracks(Clip& clip, const std::string& target, const Document& node, bool smooth) {
  for (const auto& [channelName, channel] : kChannels) {
    const Document* keys = node.Find(channelName);
    if (!keys) continue;
    Curve axes[3];
    for (const Document& key : keys->Items()) {
      // A lone number stands for all three axes, so a scale of 2 becomes (2, 2, 2).
      const Vector3 value = key.IsScalar() ? Vector3::kOne * key.Float() : ReadValue<Vector3>(key);
      for (int axis = 0; axis < 3; ++axis) {
        // The axes get the same times, so a duplicate is already caught on the first of them.
        if (!axes[axis].AddKey({TimeOfEntry(key), value[axis]})) key.Fail("two keys at one time");
      }
    }
    for (Curve& axis : axes) SetTangents(axis, smooth);
    clip.AddCurves(target, channel, axes[0], axes[1], axes[2]);
  }
}

std::shared_ptr<Clip> ReadClip(const Document& node) {
  node.AllowOnly({"length", "wrap", "smooth", "position", "rotation", "scale", "nodes", "events"});
  auto clip = std::make_shared<Clip>();
  clip->name = node.Key();
  if (const Document* wrap = node.Find("wrap")) clip->wrap = ReadValue<WrapMode>(*wrap);
  const bool smooth = node.Bool("smooth", false);
  ReadTracks(*clip, "", node, smooth);
  if (const Document* nodes = node.Find("nodes")) {
    for (const Document& target : nodes->Items()) {
      target.AllowOnly({"position", "rotation", "scale"});
      ReadTracks(*clip, target.Key(), target, smooth);
    }
  }
  if (const Document* events = node.Find("events")) {
    for (const Document& event : events->Items()) clip->events.push_back({TimeOfEntry(event), event.Text()});
  }
  // Read last, because the tracks have by now stretched the clip to their last key, which is the
  // default. An authored length replaces that, even with a shorter one.
  clip->length = node.Float("length", clip->length);
  return clip;
}

}  // namespace

// Holds the first value before the first time and the last value after the last, so `values` must
// not be empty.
Vector4 ClipTrack::Sample(float time) const {
  const size_t next = std::ranges::upper_bound(times, time) - times.begin();
  if (next == 0) return values.front();
  if (next == times.size()) return values.back();
  const Vector4& a = values[next - 1];
  const Vector4& b = values[next];
  float t = (time - times[next - 1]) / (times[next] - times[next - 1]);
  const float s = 1 - t;
  // A quaternion and its negative are the same rotation. Flipping the sign of one takes the
  // shorter way round; `s` is computed before, so it keeps its value. The result is not of unit
  // length, which WriteChannel makes up for.
  if (channel == ClipChannel::Rotation && a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) t = -t;
  return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t};
}

void Clip::AddCurves(std::string target, ClipChannel channel, const Curve& x, const Curve& y,
                     const Curve& z) {
  ClipTrack track{std::move(target), channel, SampleTimes({&x, &y, &z}), {}};
  for (const float time : track.times) {
    const Vector3 value{x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
    if (channel == ClipChannel::Rotation) {
      // Converted at each sampled time, so that a turn from 0 to 360 degrees stays a full turn.
      // Quaternions at the two keys alone would show the same pose and no movement.
      const Quaternion turn = Quaternion::Euler(value);
      track.values.push_back({turn.x, turn.y, turn.z, turn.w});
    } else {
      track.values.push_back({value.x, value.y, value.z});
    }
  }
  length = std::max(length, track.times.back());
  tracks.push_back(std::move(track));
}

std::shared_ptr<ClipSet> ClipSet::FromContent(const Document& node) {
  if (node.IsScalar()) return Load(node.Text());
  if (node.IsList()) node.Fail("expected clips by name, or the path of a baked set");
  auto set = std::make_shared<ClipSet>();
  for (const Document& clip : node.Items()) set->clips.push_back(ReadClip(clip));
  return set;
}

std::shared_ptr<ClipSet> ClipSet::Load(std::string_view path) { return Model::Load(path).clips; }

}  // namespace engine
