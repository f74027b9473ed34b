/*
 * Plays, fades and mixes clips on an object and its descendants. Calls such as Play and CrossFade
 * change the clip states, and the pose follows when Advance next samples. A frame moves the clocks
 * and weights, samples, halts what has finished, starts what is queued and sends events last.
 * Sampling has two halves: Accumulate adds weighted values to bindings, which all clips share by
 * object and channel, and ApplyPose writes the sums and clears them. States are built on the first
 * lookup.
 */
#include "engine/animation/clip_player.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "engine/scene/frame.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

/// Frame times are summed in float, so a clip's end may be missed by a hair.
constexpr float kEndTolerance = 1e-4f;

std::vector<Ref<ClipPlayer>>& Players() {
  static std::vector<Ref<ClipPlayer>> players;
  return players;
}

Vector4 ReadChannel(const SceneObject& object, ClipChannel channel) {
  if (channel == ClipChannel::Rotation) {
    const Quaternion turn = object.LocalRotation();
    return {turn.x, turn.y, turn.z, turn.w};
  }
  const Vector3 value = channel == ClipChannel::Position ? object.LocalPosition() : object.LocalScale();
  return {value.x, value.y, value.z};
}

void WriteChannel(SceneObject& object, ClipChannel channel, const Vector4& sum, float weight) {
  if (channel == ClipChannel::Rotation) {
    // Normalizing does for rotations what dividing by the weight does for the others.
    object.SetLocalRotation(Quaternion{sum.x, sum.y, sum.z, sum.w}.Normalized());
  } else if (channel == ClipChannel::Position) {
    object.SetLocalPosition(Vector3{sum.x, sum.y, sum.z} / weight);
  } else {
    object.SetLocalScale(Vector3{sum.x, sum.y, sum.z} / weight);
  }
}

void AddWeighted(Vector4& sum, const Vector4& value, float weight, ClipChannel channel) {
  const float alignment = sum.x * value.x + sum.y * value.y + sum.z * value.z + sum.w * value.w;
  // Adds the negative when the two quaternions point apart, as they would partly cancel otherwise.
  // An empty sum has alignment 0 and takes the first value as it is.
  if (channel == ClipChannel::Rotation && alignment < 0) weight = -weight;
  sum = {sum.x + value.x * weight, sum.y + value.y * weight, sum.z + value.z * weight,
         sum.w + value.w * weight};
}

float TimeInClip(const ClipState& state, WrapMode wrap) {
  if (state.Length() <= 0) return 0;
  if (wrap == WrapMode::Loop) return Repeat(state.time, state.Length());
  if (wrap == WrapMode::PingPong) return PingPong(state.time, state.Length());
  return Clamp(state.time, 0.f, state.Length());
}

// Infinite for clips that do not end by themselves or stand still. Playing backwards counts down
// to 0: time 0.5 at speed -1 gives -0.5 / -1 = 0.5.
float SecondsLeft(const ClipState& state, WrapMode wrap) {
  if (wrap != WrapMode::Once || state.speed == 0) return std::numeric_limits<float>::infinity();
  return (state.speed > 0 ? state.Length() - state.time : -state.time) / state.speed;
}

/// Whether a clock that went from `from` to `to` passed `mark`, which recurs each `period` unless that is 0.
bool Passed(float from, float to, float mark, float period) {
  // Backward play is the same question with all signs turned.
  if (to < from) return Passed(-from, -to, -mark, period);
  // Moves the mark to its first return at or after `from`: with period 2, mark 0.5 and `from` 5.9
  // it becomes 6.5.
  if (period > 0) mark += std::ceil((from - mark) / period) * period;
  // `from` counts and `to` does not, so a mark on the border between two frames is met once.
  return mark >= from && mark < to;
}

void CollectEvents(const ClipState& state, WrapMode wrap, float from, bool ended,
                   std::vector<std::string>& due) {
  // A ping-pong clip repeats after two lengths and passes a time on the way out and on the way
  // back. With length 1, an event at 0.25 is due at 0.25 and 1.75, and the latter is -0.25 plus
  // the period.
  const float period = state.Length() * (wrap == WrapMode::Loop ? 1 : wrap == WrapMode::PingPong ? 2 : 0);
  // The range leaves out its end, and a clip that has ended gets no further frame. Reaching past
  // the end in the direction of play includes an event that sits right on it.
  const float to = ended ? state.time + state.speed : state.time;
  for (const ClipEvent& event : state.clip->events) {
    if (Passed(from, to, event.time, period) ||
        (wrap == WrapMode::PingPong && Passed(from, to, -event.time, period))) {
      due.push_back(event.message);
    }
  }
}

void Halt(ClipState& state) {
  state.enabled = false;
  state.time = 0;
  state.weight = 0;
}

}  // namespace

ENGINE_COMPONENT(ClipPlayer)

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
  fields.Add("defaultClip", &ClipPlayer::defaultClip);
  fields.Add("playOnEnable", &ClipPlayer::playOnEnable);
  fields.Add("wrap", &ClipPlayer::wrap);
  fields.Add("modelClips", &ClipPlayer::modelClips);
  fields.Add("clips", &ClipPlayer::clips);
}

// An empty name picks the default clip. A clip that is already playing is not rewound, and the
// others stop at once.
bool ClipPlayer::Play(std::string_view name) {
  ClipState* state = name.empty() ? DefaultState() : FindOrWarn(name);
  if (!state) return false;
  queue.clear();
  FadeTo(*state, 0);
  return true;
}

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
  ClipState* state = FindOrWarn(name);
  if (!state) return;
  queue.clear();
  FadeTo(*state, seconds);
}

ClipState* ClipPlayer::CrossFadeQueued(std::string_view name, float seconds) {
  ClipState* state = FindOrWarn(name);
  if (!state) return nullptr;
  queue.push_back({state, seconds});
  // With nothing playing there is nothing to wait for, so the clip starts now and not in the next
  // Advance.
  if (!IsPlaying()) StartQueued();
  return state;
}

// Leaves the other clips and the queue as they are. Clearing stopWhenFaded rescues a clip that was
// on its way out.
void ClipPlayer::Blend(std::string_view name, float weight, float seconds) {
  ClipState* state = FindOrWarn(name);
  if (!state) return;
  state->enabled = true;
  state->stopWhenFaded = false;
  state->targetWeight = weight;
  // Going from 0.2 to 1 in 2 seconds gives a rate of 0.4 per second.
  state->fadeRate = seconds > 0 ? std::abs(weight - state->weight) / seconds : 0;
  if (seconds <= 0) state->weight = weight;
}

void ClipPlayer::Stop() {
  queue.clear();
  // Halting writes no pose, so the object stays as the last sample left it.
  for (ClipState& state : states) Halt(state);
}

void ClipPlayer::Stop(std::string_view name) {
  ClipState* state = Find(name);
  if (!state) return;
  // Queued entries go too, or the clip would start again by itself.
  std::erase_if(queue, [state](const Queued& queued) { return queued.state == state; });
  Halt(*state);
}

void ClipPlayer::Rewind() {
  for (ClipState& state : states) state.time = 0;
}

void ClipPlayer::Rewind(std::string_view name) {
  if (ClipState* state = FindOrWarn(name)) state->time = 0;
}

void ClipPlayer::Sample() {
  float total = 0;
  float wholeBody = 0;
  for (ClipState& state : states) {
    if (!state.enabled || state.weight <= 0) continue;
    Accumulate(state, TimeInClip(state, WrapOf(state)), state.weight);
    total += state.weight;
    if (state.clip->wholeBody) wholeBody += state.weight;
  }
  // With no weight at all the pose is left alone.
  if (total > 0) ApplyPose(total, wholeBody);
}

// Poses the object at once and at full weight. The time is used as given, without wrapping, and
// the state's own clock does not move.
void ClipPlayer::Sample(std::string_view name, float time) {
  ClipState* state = FindOrWarn(name);
  if (!state) return;
  Accumulate(*state, time, 1);
  ApplyPose(1, state->clip->wholeBody ? 1 : 0);
}

bool ClipPlayer::IsPlaying() const { return std::ranges::any_of(states, &ClipState::enabled); }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return std::ranges::any_of(states, [name](const ClipState& s) { return s.enabled && s.name == name; });
}

std::deque<ClipState>& ClipPlayer::States() {
  // The flag is set before the states are built, because AddClip calls Find, which comes back
  // here.
  if (std::exchange(statesBuilt, true)) return states;
  // The model's clips go first, so a clip of the same name from `clips` takes its place in the
  // order.
  for (const ClipSet* set : {modelClips.get(), clips.get()}) {
    if (!set) continue;
    for (const std::shared_ptr<const Clip>& clip : set->clips) AddClip(clip);
  }
  return states;
}

ClipState* ClipPlayer::Find(std::string_view name) {
  const auto found = std::ranges::find(States(), name, &ClipState::name);
  return found == states.end() ? nullptr : &*found;
}

ClipState& ClipPlayer::State(std::string_view name) {
  if (ClipState* state = Find(name)) return *state;
  throw std::out_of_range(fmt::format("{} has no clip \"{}\"", Object().Path(), name));
}

ClipState* ClipPlayer::DefaultState() {
  if (!defaultClip.empty()) return FindOrWarn(defaultClip);
  return States().empty() ? nullptr : &states.front();
}

ClipState& ClipPlayer::AddClip(std::shared_ptr<const Clip> clip, std::string_view name) {
  if (!clip) throw std::invalid_argument(Object().Path() + " was given no clip to add");
  ClipState added;
  added.name = name.empty() ? clip->name : name;
  added.wrap = clip->wrap;
  added.clip = std::move(clip);
  // Overwriting in place keeps pointers to the state valid and drops the bindings of the old clip.
  if (ClipState* same = Find(added.name)) return *same = std::move(added);
  // Adding at the end of a deque moves no element, so pointers in `queue` and those held by
  // callers stay good.
  return states.emplace_back(std::move(added));
}

void ClipPlayer::AdvanceAll() {
  std::vector<Ref<ClipPlayer>>& players = Players();
  std::erase_if(players, [](const Ref<ClipPlayer>& player) {
    // Clearing the flag lets WhenEnabled list the player again later.
    if (player && !player->IsLive()) player->listed = false;
    return !player || !player->listed;
  });
  // Events run game code, which may add players.
  for (size_t i = 0, count = players.size(); i < count; ++i) {
    ClipPlayer* player = players[i].Get();
    if (player && player->IsLive()) Guarded("ClipPlayer", [player] { player->Advance(DeltaTime()); });
  }
}

void ClipPlayer::WhenEnabled() {
  // The static makes the first player enabled in the program install the hook, once for all
  // players.
  [[maybe_unused]] static const bool hooked = (AddFrameHook(Phase::Animation, AdvanceAll), true);
  // A player that was disabled and enabled again before AdvanceAll ran is still listed and must
  // not be added twice.
  if (!std::exchange(listed, true)) Players().push_back(this);
  // A player that was paused still has enabled states and goes on instead of starting over.
  if (playOnEnable && !defaultClip.empty() && !IsPlaying()) Play();
}

void ClipPlayer::WhenDisabled() {
  if (IsEnabled()) Stop();  // disabling the component alone only pauses
}

void ClipPlayer::WhenCopied(const Component& original) {
  const auto& source = static_cast<const ClipPlayer&>(original);
  // Without built states to take over, the copy builds its own on first use.
  if (!source.statesBuilt || source.Object().IsTemplate()) return;
  statesBuilt = true;
  states = source.states;
  for (ClipState& state : states) {
    Halt(state);
    // Bindings are indices into the original's list and refer to its objects. Once they are
    // cleared, Accumulate binds the copy to its own.
    state.bindings.clear();
  }
}

ClipState* ClipPlayer::FindOrWarn(std::string_view name) {
  ClipState* state = Find(name);
  if (!state) LogWarning(fmt::format("{} has no clip \"{}\"", Object().Path(), name));
  return state;
}

// The state's own mode comes first, then the player's, then Once.
WrapMode ClipPlayer::WrapOf(const ClipState& state) const {
  if (state.wrap != WrapMode::Default) return state.wrap;
  return wrap != WrapMode::Default ? wrap : WrapMode::Once;
}

void ClipPlayer::FadeTo(ClipState& chosen, float seconds) {
  // A clip that was not playing fades in from nothing, whatever weight was left on it.
  if (!chosen.enabled) chosen.weight = 0;
  chosen.enabled = true;
  for (ClipState& state : states) {
    if (!state.enabled) continue;
    state.stopWhenFaded = &state != &chosen;
    state.targetWeight = state.stopWhenFaded ? 0 : 1;
    // The rate is for the full way from 0 to 1, so a clip already at weight 0.5 arrives in half
    // the time.
    state.fadeRate = seconds > 0 ? 1 / seconds : 0;
    if (seconds > 0) continue;
    state.weight = state.targetWeight;
    if (state.stopWhenFaded) Halt(state);
  }
}

void ClipPlayer::Advance(float seconds) {
  std::vector<std::string> events;
  std::vector<ClipState*> finished;
  bool playing = false;
  for (ClipState& state : states) {
    if (!state.enabled) {
      state.fadeRate = 0;
      state.stopWhenFaded = false;
      continue;
    }
    playing = true;
    const float before = state.time;
    state.time += seconds * state.speed;
    if (state.fadeRate > 0)
      state.weight = MoveTowards(state.weight, state.targetWeight, state.fadeRate * seconds);
    if (state.weight == state.targetWeight) state.fadeRate = 0;
    // Judged after the clock has moved and before events are collected, since CollectEvents needs
    // to know of the end.
    const bool ended = SecondsLeft(state, WrapOf(state)) <= kEndTolerance;
    CollectEvents(state, WrapOf(state), before, ended, events);
    if (ended || (state.stopWhenFaded && state.weight <= 0)) finished.push_back(&state);
  }
  // The finished clips still take part, so a clip that plays once shows its last pose before it is
  // halted.
  if (playing) Sample();
  // Must come before StartQueued, or a clip queued after itself would be halted right after its
  // restart.
  for (ClipState* state : finished) Halt(*state);
  StartQueued();

  // Events go out last because a receiver may destroy this object, and the reference is tested
  // before each message.
  const Ref<SceneObject> self = Object();
  for (const std::string& message : events) {
    if (self) self->Send(message);
  }
}

void ClipPlayer::StartQueued() {
  if (queue.empty()) return;
  // A copy, because the entry is erased before it is used.
  const Queued next = queue.front();
  for (const ClipState& state : states) {
    if (!state.enabled || state.stopWhenFaded) continue;
    // A clip cannot fade into itself.
    if (SecondsLeft(state, WrapOf(state)) > (&state == next.state ? 0 : next.fadeSeconds)) return;
  }
  queue.erase(queue.begin());
  next.state->time = 0;
  FadeTo(*next.state, next.fadeSeconds);
}

void ClipPlayer::Bind(ClipState& state) {
  state.bindings.clear();
  for (const ClipTrack& track : state.clip->tracks) {
    const Ref<SceneObject> target = track.target.empty() ? Object() : Object().FindDescendant(track.target);
    // A track without target or keys still gets an entry, as Accumulate compares the number of
    // bindings with the number of tracks.
    if (!target || track.times.empty()) {
      state.bindings.push_back(-1);
      continue;
    }
    const auto known = std::ranges::find_if(bindings, [&](const Binding& binding) {
      return binding.channel == track.channel && binding.object == target;
    });
    // Taken before the push below. For a new binding it equals the list's size, which is the index
    // it is about to get.
    state.bindings.push_back(static_cast<int>(known - bindings.begin()));
    if (known == bindings.end())
      bindings.push_back({target, track.channel, ReadChannel(*target, track.channel)});
  }
}

void ClipPlayer::Accumulate(ClipState& state, float time, float weight) {
  const std::vector<ClipTrack>& tracks = state.clip->tracks;
  // Binds on the first sample and again after the bindings were cleared.
  if (state.bindings.size() != tracks.size()) Bind(state);
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (state.bindings[i] < 0) continue;
    Binding& binding = bindings[state.bindings[i]];
    AddWeighted(binding.sum, tracks[i].Sample(time), weight, binding.channel);
    binding.weight += weight;
  }
}

void ClipPlayer::ApplyPose(float totalWeight, float wholeBodyWeight) {
  for (Binding& binding : bindings) {
    // Emptied even if nothing is written below, so that the next sample starts from zero.
    Vector4 sum = std::exchange(binding.sum, {});
    float weight = std::exchange(binding.weight, 0);
    const bool driven = weight > 0;
    SceneObject* object = binding.object.Get();
    // A channel that no clip drives now is written just when it was moved before and a whole-body
    // clip is playing, to bring it back to rest.
    if (!object || !(driven || (binding.displaced && wholeBodyWeight > 0))) continue;
    // An undriven channel counts as back at rest once the total weight reaches 1, and is then left
    // alone.
    binding.displaced = driven || totalWeight < 1;
    if (weight < wholeBodyWeight) {
      // Rest fills what whole-body clips claim but tracks do not supply: with 0.6 claimed and 0.2
      // driven, it gets 0.4.
      AddWeighted(sum, binding.rest, wholeBodyWeight - weight, binding.channel);
      weight = wholeBodyWeight;
    }
    // A clip that fades in over nothing starts from the pose that it finds.
    if (totalWeight < 1) {
      // With a total weight of 0.3, the present pose counts for the other 0.7.
      AddWeighted(sum, ReadChannel(*object, binding.channel), 1 - totalWeight, binding.channel);
      weight += 1 - totalWeight;
    }
    WriteChannel(*object, binding.channel, sum, weight);
  }
}

}  // namespace engine
