#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Each particle picks a value between the two. Authored as [low, high] or as one number.
struct Spread {
  static void Describe(Fields<Spread>& fields);

  float low = 0;
  float high = 0;
};

/// How a particle's picture is turned.
enum class ParticleFacing { Camera, Velocity, Flat, Tumble };
ENGINE_ENUM(ParticleFacing, Camera, Velocity, Flat, Tumble)

/// An emitter of small pictures. The simulation knows only its clock; the particles themselves come to be
/// when a frame is drawn, from a random stream of their own.
class Particles : public Renderer {
 public:
  /// Whether an operation also reaches the emitters on descendants.
  enum class Reach { Tree, Self };

  static void Describe(Fields<Particles>& fields);

  /// Starts from the beginning unless it is still emitting.
  void Play(Reach reach = Reach::Tree);
  /// Ends the emission; what is in the air lives on.
  void Stop(Reach reach = Reach::Tree);
  /// Removes what is in the air.
  void Clear(Reach reach = Reach::Tree);
  void Restart(Reach reach = Reach::Tree);
  /// From Play until Stop, or until the last particle of a single round has died.
  bool IsPlaying() const;
  /// Seconds into the present round.
  float Time() const;
  void SetTime(float seconds);

  Bounds LocalBounds() const override;
  void Draw(DrawList& list) const override;

  // Timing, in seconds.
  float duration = 1;
  float delay = 0;
  bool loop = false;
  bool playOnEnable = true;
  /// Destroys its object once it and the emitters below it have played out.
  bool destroyWhenDone = false;
  /// Goes on while the game's time stands still.
  bool unscaledTime = false;

  // Emission.
  bool emitting = true;
  /// Particles a second, and at the start of each round.
  float rate = 0;
  int burst = 0;
  Spread lifetime{1, 1};
  /// They start inside this box, `radius` further along their direction.
  Vector3 box;
  float radius = 0;
  /// They leave within `cone` degrees of `direction`; with `ring`, at exactly that angle.
  Vector3 direction = Vector3::kUp;
  float cone = 180;
  bool ring = false;
  Spread speed;
  /// Downwards, in units a second squared.
  float gravity = 0;
  /// The rate at which the air slows them, a second.
  float drag = 0;
  /// They stay behind when the emitter moves.
  bool worldSpace = false;

  // Look.
  std::shared_ptr<Texture> texture;
  /// 0 covers what is behind, 1 only adds light.
  float glow = 0;
  ParticleFacing facing = ParticleFacing::Camera;
  Spread size{1, 1};
  /// Length over width.
  float stretch = 1;
  /// Degrees, and degrees a second.
  Spread angle;
  Spread spin;
  /// Each particle takes one of these.
  std::vector<Color> colors;
  /// Factors at even steps through a life.
  std::vector<float> sizeOverLife;
  std::vector<float> alphaOverLife{1, 1, 0};
  std::vector<Color> colorOverLife;

 private:
  struct Swarm;

  void WhenEnabled() override;
  void WhenDisabled() override;
  void ForEach(Reach reach, void (Particles::*operation)());
  void Begin();
  void End();
  void Empty();
  double Now() const;
  /// When the last particle is born.
  double EmissionEnd() const;
  float PlayedOutAfter() const;

  bool playing = false;
  double startedAt = 0;
  double stoppedAt = 0;
  double clearedAt = -1;
  mutable std::shared_ptr<Swarm> swarm;
};

}  // namespace engine
