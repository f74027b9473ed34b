#pragma once

#include <optional>

#include "engine/animation/tween.h"
#include "engine/core/signal.h"

namespace engine {

/// An authored tween of its own object, in real time, so that menus move while the game stands still:
///
///     Motion: {kind: Scale, from: 0.9, to: 1.1, seconds: 0.5, loops: -1, yoyo: true}
class Motion : public Component, public TweenTiming {
 public:
  /// Move and Turn are offsets from the pose at rest, and Scale is a factor on it.
  enum class Kind { Move, Turn, Scale, Fade };

  /// A vector, or one number: for every axis of a scale, about z for a turn, the alpha of a fade.
  struct Value {
    static void Describe(Fields<Value>& fields);

    Vector3 vector;
    bool single = false;
  };

  static void Describe(Fields<Motion>& fields);

  /// Goes on from where it is.
  void Play();
  void PlayBackwards();
  void Pause() { direction = 0; }
  /// Shows the start and stands still.
  void Rewind();
  void Restart();
  /// Shows the end and stands still.
  void Finish();
  bool IsPlaying() const { return direction != 0; }
  /// Changes the pace without a jump.
  void SetSeconds(float value);

  Kind kind = Kind::Scale;
  /// An end that is left out is the state at rest.
  std::optional<Value> from, to;
  /// Restarts whenever the object is switched on.
  bool playOnEnable = true;
  Signal<> finished;

 private:
  void WhenEnabled() override;
  void WhenCopied(const Component& original) override;
  void Step() override;
  Vector3 Resolve(const std::optional<Value>& value) const;
  void Apply();

  float time = 0;
  int direction = 0;
  /// What this motion has added to the position, so that others may move the object meanwhile.
  Vector3 offset;
  std::optional<Vector3> rest;
};
ENGINE_ENUM(Motion::Kind, Move, Turn, Scale, Fade)

/// A flat figure with named animations. Each is a child of that name, shown alone while its Motions play.
class Puppet : public Component {
 public:
  static void Describe(Fields<Puppet>& fields);

  /// Replaces the animations with the children of a template.
  void Load(Ref<SceneObject> figure);
  bool Has(std::string_view name) const;
  /// From the start. A fault for an unknown name.
  void Play(std::string_view name, bool loop);
  /// As long as its longest Motion, an endless one counting as there and back.
  float Length(std::string_view name) const;

  /// The animation shown; an authored one loops from the start.
  std::string current;
  /// At the end of an animation that does not loop.
  Signal<> ended;

 private:
  void WhenCreated() override;
  void Step() override;

  float secondsLeft = 0;
  bool looping = false;
  bool playing = false;
};

}  // namespace engine
