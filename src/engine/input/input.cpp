/*
 * Collects input events as they are fed and turns them, once a frame, into a snapshot that the
 * queries read. The Feed functions write to Pending; the hook that it registers for the input
 * phase moves the content into Now. What happened since the last frame, such as presses, text and
 * wheel, is taken out, while levels, such as held keys and the stick, stay until fed anew. Pointer
 * edges queue up and leave one at a time.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/scene/frame.h"

namespace engine::input {
namespace {

constexpr size_t kKeyCount = 512;
constexpr float kAxisUnitsPerSecond = 3;

using KeySet = std::bitset<kKeyCount>;

struct PointerEdge {
  bool down;
  Vector2 position;
  /// The frame after which it was fed.
  int frame;
};

/// What has been fed since the last frame, and the levels that it left.
struct Fed {
  KeySet level, pressed, released;
  std::deque<PointerEdge> edges;
  bool pointerLevel = false;
  Vector2 pointer;
  std::string text;
  float wheel = 0;
  float stick = 0;
};

struct Latched {
  KeySet held, pressed, released;
  bool pointerHeld = false;
  bool pointerChanged = false;
  int pointerEdgeFrame = 0;
  Vector2 pointer;
  Vector2 pointerDelta;
  std::string text;
  float wheel = 0;
  float keyAxis = 0;
  float stick = 0;
};

Latched& Now() {
  static Latched latched;
  return latched;
}

size_t IndexOf(Key key) { return static_cast<size_t>(key); }

KeySet WithArrowsAsLetters(KeySet keys) {
  if (Env().tv) return keys;
  constexpr std::pair<Key, Key> kTwins[] = {
      {Key::Up, Key::W}, {Key::Left, Key::A}, {Key::Down, Key::S}, {Key::Right, Key::D}};
  for (const auto& [arrow, letter] : kTwins) {
    if (keys[IndexOf(arrow)]) keys.set(IndexOf(letter));
  }
  return keys;
}

void LatchKeys(Fed& fed, Latched& now) {
  // Adding fed.pressed makes a key that went down and up since the last frame count as held for
  // this one. It has to be read before the exchange below empties it.
  now.held = WithArrowsAsLetters(fed.level | fed.pressed);
  now.pressed = WithArrowsAsLetters(std::exchange(fed.pressed, {}));
  now.released = WithArrowsAsLetters(std::exchange(fed.released, {}));

  // IsHeld reads the same Latched that now refers to, so held must be set before this.
  const float wanted =
      float(IsHeld(Key::Right) || IsHeld(Key::D)) - float(IsHeld(Key::Left) || IsHeld(Key::A));
  // Turning round starts from rest: at -0.6 with only Right held, the axis drops to 0 first and
  // then climbs.
  if (wanted * now.keyAxis < 0) now.keyAxis = 0;
  now.keyAxis = MoveTowards(now.keyAxis, wanted, kAxisUnitsPerSecond * kStepSeconds);
}

void LatchPointer(Fed& fed, Latched& now) {
  Vector2 position = fed.pointer;
  now.pointerChanged = !fed.edges.empty();
  if (now.pointerChanged) {
    // A press and a release fed together take two frames: the first takes the press and holds, the
    // second takes the release. Later edges wait with their own positions.
    now.pointerHeld = fed.edges.front().down;
    position = fed.edges.front().position;
    now.pointerEdgeFrame = fed.edges.front().frame;
    fed.edges.pop_front();
  }
  // A new press may land far from the last position, and that jump is no drag.
  now.pointerDelta = PointerWentDown() ? Vector2{} : position - now.pointer;
  now.pointer = position;
}

// The hook is registered once, by the first call, as part of building the static.
Fed& Pending() {
  static Fed fed = [] {
    AddFrameHook(Phase::Input, [] {
      Fed& pending = Pending();
      Latched& now = Now();
      LatchKeys(pending, now);
      LatchPointer(pending, now);
      now.text = std::exchange(pending.text, {});
      now.wheel = std::exchange(pending.wheel, 0);
      now.stick = pending.stick;
    });
    return Fed();
  }();
  return fed;
}

bool Has(const KeySet& keys, Key key) { return IndexOf(key) < kKeyCount && keys[IndexOf(key)]; }

}  // namespace

bool WentDown(Key key) { return Has(Now().pressed, key); }
bool IsHeld(Key key) { return Has(Now().held, key); }
bool WentUp(Key key) { return Has(Now().released, key); }

bool PointerWentDown() { return Now().pointerChanged && Now().pointerHeld; }
bool PointerIsHeld() { return Now().pointerHeld; }
bool PointerWentUp() { return Now().pointerChanged && !Now().pointerHeld; }
Vector2 PointerPosition() { return Now().pointer; }
int PointerEdgeFrame() { return Now().pointerEdgeFrame; }

std::optional<Touch> CurrentTouch() {
  if (!PointerIsHeld() && !PointerWentUp()) return std::nullopt;
  Touch touch{.position = Now().pointer, .delta = Now().pointerDelta};
  if (Now().pointerChanged) {
    touch.phase = PointerIsHeld() ? Touch::Phase::Began : Touch::Phase::Ended;
  } else {
    touch.phase = touch.delta == Vector2{} ? Touch::Phase::Stationary : Touch::Phase::Moved;
  }
  return touch;
}

const std::string& TypedText() { return Now().text; }
float Wheel() { return Now().wheel; }
float HorizontalAxis() { return Now().stick != 0 ? Now().stick : Now().keyAxis; }

void FeedKey(Key key, bool down) {
  Fed& fed = Pending();
  const size_t index = IndexOf(key);
  // Only a change of level counts, which drops key repeats and a release without a press.
  if (index >= kKeyCount || fed.level[index] == down) return;
  fed.level[index] = down;
  (down ? fed.pressed : fed.released).set(index);
}

void FeedPointerMove(Vector2 position) { Pending().pointer = position; }

void FeedPointerButton(bool down, Vector2 position) {
  Fed& fed = Pending();
  fed.pointer = position;
  if (std::exchange(fed.pointerLevel, down) != down) fed.edges.push_back({down, position, FrameCount()});
}

void FeedText(std::string_view utf8) { Pending().text += utf8; }
void FeedWheel(float notches) { Pending().wheel += notches; }
void FeedStick(float horizontal) { Pending().stick = Clamp(horizontal, -1.f, 1.f); }

void FeedReleaseAll() {
  Fed& fed = Pending();
  // Each key that was down gets its release, and the pointer an up edge if it was down. Presses
  // still pending stay.
  fed.released |= std::exchange(fed.level, {});
  fed.stick = 0;
  FeedPointerButton(false, fed.pointer);
}

}  // namespace engine::input
