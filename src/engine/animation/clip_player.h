#pragma once

#include <deque>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace engine {

/// One clip as a player holds it. Game code may write its time, speed, wrap and weight.
class ClipState {
 public:
  float Length() const { return clip->length; }
  float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
  void SetNormalizedTime(float fraction) { time = fraction * Length(); }

  /// It may differ from the clip's.
  std::string name;
  std::shared_ptr<const Clip> clip;
  /// It grows past the length while looping, and returns to 0 on stopping.
  float time = 0;
  /// 0 holds the pose; below 0 plays backwards.
  float speed = 1;
  /// Default leaves it to the player's `wrap`.
  WrapMode wrap = WrapMode::Default;
  float weight = 0;
  /// Whether it is playing.
  bool enabled = false;

 private:
  friend class ClipPlayer;

  float targetWeight = 0;
  /// Weight a second; 0 when it is not fading.
  float fadeRate = 0;
  bool stopWhenFaded = false;
  /// For each track, its place among the player's bindings, or -1.
  std::vector<int> bindings;
};

/// Plays clips on its object and the descendants, in the frame's animation phase. Playing a clip that already
/// plays never rewinds it. A missing name is a warning, and the call does nothing.
class ClipPlayer : public Component {
 public:
  static constexpr float kDefaultFade = 0.3f;
  static void Describe(Fields<ClipPlayer>& fields);

  /// Plays it alone, and forgets the queue. Without a name: the default clip.
  bool Play(std::string_view name = {});
  /// Fades it in and all others out, and forgets the queue.
  void CrossFade(std::string_view name, float seconds = kDefaultFade);
  /// Plays it from its start once everything before it has ended; a loop never does.
  ClipState* PlayQueued(std::string_view name) { return CrossFadeQueued(name, 0); }
  ClipState* CrossFadeQueued(std::string_view name, float seconds = kDefaultFade);
  /// Fades its weight and leaves the others alone.
  void Blend(std::string_view name, float weight = 1, float seconds = kDefaultFade);
  /// Stopping rewinds, and leaves the pose as it is.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  /// Poses the objects now, from the enabled states.
  void Sample();
  /// Poses them as one clip has them at a time, playing or not.
  void Sample(std::string_view name, float time);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  /// In order: the model's, the authored ones, the added ones. Adding never moves a state.
  std::deque<ClipState>& States();
  int ClipCount() { return static_cast<int>(States().size()); }
  /// Null when there is none.
  ClipState* Find(std::string_view name);
  bool Has(std::string_view name) { return Find(name) != nullptr; }
  /// Throws when there is none.
  ClipState& State(std::string_view name);
  /// `defaultClip`'s, else the first; null without clips.
  ClipState* DefaultState();
  /// Under the clip's own name unless one is given. It replaces a state of that name.
  ClipState& AddClip(std::shared_ptr<const Clip> clip, std::string_view name = {});

  std::string defaultClip;
  /// Plays `defaultClip`, if one is named, whenever it is enabled.
  bool playOnEnable = true;
  /// For clips without a wrap of their own; Default plays once.
  WrapMode wrap = WrapMode::Default;
  // Read once, when the states are first needed.
  std::shared_ptr<ClipSet> modelClips;
  std::shared_ptr<ClipSet> clips;

 private:
  struct Queued {
    ClipState* state;
    float fadeSeconds;
  };
  /// One animated part of one object's pose, and the blend being summed for it.
  struct Binding {
    Ref<SceneObject> object;
    ClipChannel channel;
    Vector4 rest;
    Vector4 sum;
    float weight = 0;
    bool displaced = false;
  };

  static void AdvanceAll();
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenCopied(const Component& original) override;
  ClipState* FindOrWarn(std::string_view name);
  WrapMode WrapOf(const ClipState& state) const;
  void FadeTo(ClipState& state, float seconds);
  void Advance(float seconds);
  void StartQueued();
  void Bind(ClipState& state);
  void Accumulate(ClipState& state, float time, float weight);
  void ApplyPose(float totalWeight, float wholeBodyWeight);

  std::deque<ClipState> states;
  std::vector<Queued> queue;
  std::vector<Binding> bindings;
  bool statesBuilt = false;
  bool listed = false;
};

}  // namespace engine
