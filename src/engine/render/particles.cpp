/*
 * Emits and draws small pictures whose motion is computed from their age instead of being stepped.
 * The emitter itself keeps only times: when the round started, was stopped and was last cleared.
 * Drawing creates the swarm on demand, lets it bear what was due since the last drawn frame,
 * removes the dead and adds a quad for each particle left. Play, Stop and Clear change those times
 * or discard the swarm, so the game side never touches single particles except by dropping them
 * all.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <limits>

#include "engine/core/simulation_clock.h"
#include "engine/io/document.h"
#include "engine/math/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

// Marks a stop that has not come; negated, it lies before every other moment.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Limits both the particles alive in one swarm and the births tried for one interval in one
// catch-up, so a huge rate cannot stall a frame.
constexpr size_t kMostParticles = 1000;

float Pick(RandomStream& random, Spread spread) { return random.Float(spread.low, spread.high); }

template <class Value>
Value OverLife(const std::vector<Value>& steps, float fraction, Value plain) {
  // With steps 1, 1, 0 and a fraction of 0.625, place is 1.25, so the result lies a quarter of the
  // way from the second step to the third: 0.75. At fraction 1 the next index is held at the last
  // step.
  if (steps.empty()) return plain;
  const float place = Clamp01(fraction) * (steps.size() - 1);
  const size_t step = ToInt(place);
  return Lerp(steps[step], steps[std::min(step + 1, steps.size() - 1)], place - step);
}

/// How far a unit of starting speed carries in `age` seconds.
float Coasted(float drag, float age) { return drag > 0 ? (1 - std::exp(-drag * age)) / drag : age; }

/// How far a unit of gravity pulls in that time.
float Fallen(float drag, float age) { return drag > 0 ? (age - Coasted(drag, age)) / drag : age * age / 2; }

}  // namespace

/// The particles in the air. Each one's flight follows from its birth alone, so any number of undrawn frames
/// is caught up with at the cost of one lifetime.
struct Particles::Swarm {
  struct Particle {
    double birth;
    float life, size, angle, spin;
    Vector3 start, velocity, tumbleAxis;
    Color color;
    WorldPoint emitterPosition;
    Quaternion emitterRotation;
  };

  // Times here count from `first`, the end of the delay. Nothing born longer ago than the longest
  // life can still be alive, so births before that are skipped.
  void CatchUp(const Particles& emitter, double now) {
    const double first = emitter.startedAt + emitter.delay;
    const double from = std::max({caughtUpTo, now - emitter.lifetime.high, emitter.clearedAt}) - first;
    const double to = std::min(now, emitter.EmissionEnd()) - first;
    // Calls `bear` for each multiple of `interval` after `from`, up to `to`.
    const auto each = [&](double interval, auto bear) {
      // Strictly after `from`, so no birth is repeated by the next frame. At 10 a second and
      // `from` 0.25, n starts at 3 and the first birth is at 0.3; a negative `from` gives n = 0,
      // the opening moment.
      double n = std::max(0.0, std::floor(from / interval) + 1);
      for (size_t i = 0; n * interval <= to && i < kMostParticles; ++n, ++i) bear(first + n * interval);
    };
    if (emitter.emitting && emitter.playing) {
      if (emitter.rate > 0) each(1.0 / emitter.rate, [&](double birth) { Bear(emitter, birth, now); });
      // Without a loop, the interval of 1e9 seconds leaves just the burst at the start.
      each(emitter.loop && emitter.duration > 0 ? emitter.duration : 1e9, [&](double birth) {
        for (int i = 0; i < emitter.burst; ++i) Bear(emitter, birth, now);
      });
    }
    // Follows the births, because a particle with a short life may be born and already over within
    // one catch-up.
    std::erase_if(particles,
                  [now](const Particle& particle) { return now - particle.birth >= particle.life; });
    // Moves on even when nothing is emitted, so moments drawn with `emitting` off are not made up
    // for later. Both values are set last because Bear still needs the previous ones.
    caughtUpTo = now;
    lastPosition = emitter.Object().ExactPosition();
  }

  // The random picks share one stream, so adding or reordering them changes the look of every
  // particle that follows.
  void Bear(const Particles& emitter, double birth, double now) {
    if (particles.size() >= kMostParticles) return;
    const float widest = std::cos(emitter.cone * kDegreesToRadians);
    // Picking the cosine evenly, not the angle, spreads headings evenly over the sphere's surface.
    // A cone of 60 gives cosines from 0.5 to 1, one of 180 the whole sphere.
    const float along = emitter.ring ? widest : random.Float(widest, 1);
    const float around = random.Float(0, 2 * kPi), out = std::sqrt(std::max(0.f, 1 - along * along));
    const Vector3 heading = Quaternion::FromTo(Vector3::kUp, emitter.direction) *
                            Vector3{out * std::cos(around), along, out * std::sin(around)};
    const Vector3 inBox{random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f)};
    const WorldPoint& here = emitter.Object().ExactPosition();
    // The share of the way back to the last drawn position, so a moving emitter leaves a trail and
    // not clumps. With frames at 9.9 and 10, a birth at 9.925 gives 0.75. The first catch-up has
    // no earlier position and uses 0.
    const float earlier =
        caughtUpTo > -kNever && now > caughtUpTo ? float((now - birth) / (now - caughtUpTo)) : 0;
    const std::vector<Color>& colors = emitter.colors;
    particles.push_back({.birth = birth,
                         .life = Pick(random, emitter.lifetime),
                         .size = Pick(random, emitter.size),
                         .angle = Pick(random, emitter.angle),
                         .spin = Pick(random, emitter.spin),
                         .start = Scale(inBox, emitter.box) + heading * emitter.radius,
                         .velocity = heading * Pick(random, emitter.speed),
                         .tumbleAxis = random.InSphere().Normalized(),
                         .color = colors.empty() ? Color::kWhite : colors[random.Int(0, int(colors.size()))],
                         .emitterPosition = here + (lastPosition - here) * earlier,
                         .emitterRotation = emitter.Object().Rotation()});
  }

  static void Draw(const Particles& emitter, const Particle& particle, float age, const Color& tint,
                   DrawList& list) {
    const SceneObject& object = emitter.Object();
    const View& view = list.view;
    const float scale = std::abs(object.WorldScale().y);
    // In world space the emitter's pose at birth is used, otherwise its present one, which carries
    // the particles along.
    const Quaternion turn = emitter.worldSpace ? particle.emitterRotation : object.Rotation();
    const WorldPoint& home = emitter.worldSpace ? particle.emitterPosition : object.ExactPosition();
    const Vector3 pull = Vector3::kDown * emitter.gravity;
    const Vector3 flight = turn * (particle.start + particle.velocity * Coasted(emitter.drag, age));
    // Gravity is added after the turn, so it pulls down the world however the emitter is rotated.
    // With drag 0, gravity 2 and age 3, the fall is 2 * 9 / 2 = 9 before scaling.
    const Vector3 center = (home - view.origin) + (flight + pull * Fallen(emitter.drag, age)) * scale;

    Vector3 right = view.right, up = view.up;
    const float angle = particle.angle + particle.spin * age;
    Quaternion spin;
    switch (emitter.facing) {
      case ParticleFacing::Camera:
        spin = Quaternion::AngleAxis(angle, view.forward);
        break;
      case ParticleFacing::Velocity:
        // The velocity at this age: the starting part fades with drag while gravity's part builds
        // up.
        up = (turn * particle.velocity * std::exp(-emitter.drag * age) + pull * Coasted(emitter.drag, age))
                 .Normalized();
        // At right angles to both the flight and the line of sight, so the picture shows its broad
        // side. In perspective, that line runs from the view's origin to the particle.
        right = Cross(up, view.orthographic ? view.forward : center).Normalized();
        spin = Quaternion::AngleAxis(particle.angle, Cross(right, up));
        break;
      case ParticleFacing::Flat:
        right = Vector3::kRight;
        up = Vector3::kForward;
        spin = turn * Quaternion::AngleAxis(angle, Vector3::kUp);
        break;
      case ParticleFacing::Tumble:
        spin = Quaternion::AngleAxis(angle, particle.tumbleAxis);
        break;
    }

    const float fraction = age / particle.life;
    // Half the width, as the quad reaches this far to either side of its centre; `stretch`
    // lengthens only the up side.
    const float half = particle.size * OverLife(emitter.sizeOverLife, fraction, 1.f) * scale / 2;
    Color color = particle.color * tint * OverLife(emitter.colorOverLife, fraction, Color::kWhite);
    color.a *= OverLife(emitter.alphaOverLife, fraction, 1.f);
    // One that reaches the lens would fill the screen, which is both ugly and slow.
    if (!view.orthographic) color.a *= InverseLerp(2 * half, 5 * half, Dot(center, view.forward));
    list.AddQuad(center, spin * right * half, spin * up * (half * emitter.stretch), color, emitter.glow);
  }

  RandomStream random;
  std::vector<Particle> particles;
  double caughtUpTo = -kNever;
  WorldPoint lastPosition;
};

void Spread::Describe(Fields<Spread>& fields) {
  fields.Add("low", &Spread::low);
  fields.Add("high", &Spread::high);
  fields.ReadWith([](void* value, const Document& node) {
    // A single number such as 3 becomes low 3 and high 3; for any other node this returns false
    // and sets nothing.
    if (node.IsScalar()) *static_cast<Spread*>(value) = {node.Float(), node.Float()};
    return node.IsScalar();
  });
}

ENGINE_COMPONENT(Particles)

void Particles::Describe(Fields<Particles>& fields) {
  fields.Extends<Renderer>();
  fields.Add("duration", &Particles::duration);
  fields.Add("delay", &Particles::delay);
  fields.Add("loop", &Particles::loop);
  fields.Add("playOnEnable", &Particles::playOnEnable);
  fields.Add("destroyWhenDone", &Particles::destroyWhenDone);
  fields.Add("unscaledTime", &Particles::unscaledTime);
  fields.Add("emitting", &Particles::emitting);
  fields.Add("rate", &Particles::rate);
  fields.Add("burst", &Particles::burst);
  fields.Add("lifetime", &Particles::lifetime);
  fields.Add("box", &Particles::box);
  fields.Add("radius", &Particles::radius);
  fields.Add("direction", &Particles::direction);
  fields.Add("cone", &Particles::cone);
  fields.Add("ring", &Particles::ring);
  fields.Add("speed", &Particles::speed);
  fields.Add("gravity", &Particles::gravity);
  fields.Add("drag", &Particles::drag);
  fields.Add("worldSpace", &Particles::worldSpace);
  fields.Add("texture", &Particles::texture);
  fields.Add("glow", &Particles::glow);
  fields.Add("facing", &Particles::facing);
  fields.Add("size", &Particles::size);
  fields.Add("stretch", &Particles::stretch);
  fields.Add("angle", &Particles::angle);
  fields.Add("spin", &Particles::spin);
  fields.Add("colors", &Particles::colors);
  fields.Add("sizeOverLife", &Particles::sizeOverLife);
  fields.Add("alphaOverLife", &Particles::alphaOverLife);
  fields.Add("colorOverLife", &Particles::colorOverLife);
}

void Particles::Play(Reach reach) { ForEach(reach, &Particles::Begin); }

void Particles::Stop(Reach reach) { ForEach(reach, &Particles::End); }

void Particles::Clear(Reach reach) { ForEach(reach, &Particles::Empty); }

// Stop has to come first, as Begin does nothing for an emitter that is still emitting.
void Particles::Restart(Reach reach) {
  Stop(reach);
  Clear(reach);
  Play(reach);
}

bool Particles::IsPlaying() const {
  // False from the moment of a stop, even with particles in the air; Draw goes by EmissionEnd
  // instead and still shows them.
  return playing && stoppedAt == kNever && (loop || Now() - startedAt < PlayedOutAfter());
}

float Particles::Time() const {
  if (!IsPlaying() || duration <= 0) return 0;
  // With a loop of 2 seconds and a delay of 0.5, the time 5 seconds after the start is 4.5 modulo
  // 2, which is 0.5.
  const double elapsed = std::max(0.0, Now() - startedAt - delay);
  return float(loop ? std::fmod(elapsed, duration) : std::min<double>(elapsed, duration));
}

void Particles::SetTime(float seconds) {
  // A positive time skips the delay, while 0 or less starts it anew. Without the swarm, the next
  // Draw rebuilds what would be in the air at that moment.
  startedAt = Now() - (seconds > 0 ? delay + seconds : 0);
  clearedAt = -kNever;
  swarm.reset();
}

Bounds Particles::LocalBounds() const {
  // The farthest reach in any direction, since the object may be turned against gravity. Speed 3,
  // gravity 1, no drag and a life of 2 give 6 + 2 = 8.
  const float flight =
      speed.high * Coasted(drag, lifetime.high) + std::abs(gravity) * Fallen(drag, lifetime.high);
  const float growth = sizeOverLife.empty() ? 1 : std::ranges::max(sizeOverLife);
  return {{}, box + Vector3::kOne * (2 * (radius + flight) + size.high * growth * std::max(stretch, 1.f))};
}

void Particles::Draw(DrawList& list) const {
  const double now = Now();
  // Past this moment even the longest-lived particle is dead. A loop that was not stopped has an
  // infinite end.
  if (!playing || now > EmissionEnd() + lifetime.high) return;
  if (!swarm) {
    swarm = std::make_shared<Swarm>();
    // The slot sets apart emitters started together, and the start time sets apart rounds for
    // which a new swarm is made.
    swarm->random = RandomStream(uint64_t{GetId().slot} << 32 ^ ToInt(startedAt * 1000));
  }
  swarm->CatchUp(*this, now);

  const Material& look = MaterialOfPart(0);
  const Color tint = look.Tint();
  list.BeginQuads(texture ? texture.get() : look.texture.get(), Object().ExactPosition() - list.view.origin,
                  &look);
  for (const Swarm::Particle& particle : swarm->particles) {
    Swarm::Draw(*this, particle, float(now - particle.birth), tint, list);
  }
}

void Particles::WhenEnabled() {
  Renderer::WhenEnabled();
  if (playOnEnable) Begin();
}

void Particles::WhenDisabled() {
  Renderer::WhenDisabled();
  // Draw shows nothing until Begin runs again, which enabling does only with `playOnEnable`.
  playing = false;
  swarm.reset();
}

void Particles::ForEach(Reach reach, void (Particles::*operation)()) {
  if (reach == Reach::Self) return (this->*operation)();
  for (const Ref<Particles>& emitter : Object().FindAllInChildren<Particles>()) (*emitter.*operation)();
}

void Particles::Begin() {
  // A round that has finished emitting may start over while its last particles live: with duration
  // 1 and lifetime 3, Play works again after 2 seconds.
  if (!Object().IsActiveInTree() || (IsPlaying() && Now() <= EmissionEnd())) return;
  playing = true;
  startedAt = Now();
  stoppedAt = kNever;
  clearedAt = -kNever;
  // Particles of the last round stay in the air. Forgetting the caught-up time lets the new
  // opening burst through even if a frame was already drawn at this moment.
  if (swarm) swarm->caughtUpTo = -kNever;
  if (!destroyWhenDone || loop) return;
  float longest = 0;
  for (const Ref<Particles>& emitter : Object().FindAllInChildren<Particles>()) {
    longest = std::max(longest, emitter->PlayedOutAfter());
  }
  Object().Destroy(longest);
}

// The earliest stop holds; a later one would otherwise extend the emission up to itself.
void Particles::End() { stoppedAt = std::min(stoppedAt, Now()); }

void Particles::Empty() {
  swarm.reset();
  // What starts in this very frame has nothing in the air yet, and keeps its opening burst.
  if (Now() > startedAt || !IsPlaying()) clearedAt = Now();
}

double Particles::Now() const { return unscaledTime ? ExactRealTime() : ExactGameTime(); }

double Particles::EmissionEnd() const {
  return loop ? stoppedAt : std::min(stoppedAt, startedAt + delay + duration);
}

float Particles::PlayedOutAfter() const {
  // With a rate, the last birth may come at the end of the round; a burst comes only at its start.
  // Delay 0.5, duration 1 and lifetime 3 give 4.5 with a rate and 3.5 without.
  return delay + (rate > 0 ? duration + lifetime.high : std::max(duration, lifetime.high));
}

}  // namespace engine
