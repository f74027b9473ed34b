#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "engine/scene/scene.h"

namespace engine {
class Display;
}

namespace tamber {

/// One unattended game. A scenario may prepare a save, calls Start, and from then on acts only through input
/// events, the calendar and the stand-ins' settings; it may read any state. Whatever does not hold throws.
class Playtest {
 public:
  Playtest(Options game, PlaytestOptions options, std::vector<std::string> commandLine);
  ~Playtest();

  void Start();
  /// Quits and runs the program again on the same data folder. The scenario then begins anew, with Stage one
  /// higher and `memory` as it was.
  [[noreturn]] void Restart();
  int Stage() const { return stage; }

  // Time.
  void Step(int frames = 1);
  void Wait(float seconds);
  /// `what` completes "gave up waiting for ...".
  void WaitFor(std::string_view what, const std::function<bool()>& done, float seconds = 30);
  /// What the last frame of the simulation cost this thread.
  double LastStepMilliseconds() const { return lastStepMilliseconds; }

  // Input. Each takes the few frames that a hand would.
  void Press(engine::Key key);
  void Tap(engine::Vector2 pixel);
  /// Taps the middle of an interface object, which must be what the pointer hits there.
  void Tap(engine::Ref<engine::SceneObject> control);
  void Swipe(engine::Vector2 from, engine::Vector2 to, int frames = 3);

  // Results.
  void Require(bool holds, std::string_view what) const;
  /// Adds a figure to the closing JSON line.
  void Report(std::string_view key, engine::Json value) { figures.Set(key, std::move(value)); }
  bool WantsShots() const { return !options.shotsFolder.empty(); }
  /// Saves "<name>.png" under --shots, and does nothing without.
  void Shot(std::string_view name);
  /// Opened on first use, offscreen unless ShowWindow came first.
  engine::Display& Screen();
  /// Opens the screen as a window on the desktop, as the game does, so that its frames can be counted from
  /// outside.
  void ShowWindow();
  /// Draws the screen as a window's frame would, and counts as that frame's time the slowest step since the
  /// last one drawn, waits included, with the drawing itself: the closing line then gives `frame_ms_max` and
  /// `frame_ms_p99`, and stderr where the slowest frame was.
  void DrawFrame();
  /// From then on every step is drawn while the game starts or a loading screen shows, as a window would draw
  /// it: there the game waits for files read on other threads, and a step that is not drawn comes many times
  /// sooner than a player's frame would.
  void DrawEveryStepWhileLoading() { drawsWhileLoading = true; }
  /// The steps so far count for no drawn frame: those of a loading that is timed on its own.
  void CountFramesFromHere() { slowestStepSinceDrawn = 0; }
  engine::Json Summary();

  /// A scenario may change these until Start.
  Options game;
  const PlaytestOptions options;
  engine::Json memory;

 private:
  void Resume(const engine::Json& state);
  void HashState();

  std::vector<std::string> commandLine;
  std::unique_ptr<engine::Display> display;
  engine::Json figures = engine::Json::Object();
  bool ownsDataFolder = false;
  int stage = 0;
  int earlierFrames = 0;
  int earlierFaults = 0;
  uint64_t stateHash = 0xcbf29ce484222325;
  double lastStepMilliseconds = 0;
  /// Of the wall clock.
  double slowestStepSinceDrawn = 0;
  int slowestStepFrame = 0;
  /// What the slowest step's time went on.
  std::string slowestStepParts;
  std::vector<double> frameMilliseconds;
  std::string slowestFramePlace;
  bool drawsWhileLoading = false;
};

struct Scenario {
  std::string_view name;
  std::string_view summary;
  void (*play)(Playtest& test);
};

/// From a static initialiser in the scenario's own file.
bool RegisterScenario(const Scenario& scenario);

}  // namespace tamber
