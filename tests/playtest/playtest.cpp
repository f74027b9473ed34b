/*
 * Runs one game without a player: it feeds input, steps the simulation and measures what the steps
 * cost. Whatever lets game time pass goes through Step, which remembers the slowest step since the
 * last drawn frame and hashes the scene at intervals. DrawFrame adds its own drawing time to that
 * step to make one frame time, and Summary closes with the figures and the hash. Restart replaces
 * the process, so it hands its state to the next one in an argument, which the constructor reads
 * through Resume.
 */
#include "playtest/playtest.h"

#include <fmt/core.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/game.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/math/random.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_manager.h"

namespace tamber {

using engine::Json;

namespace {

/// Nothing is on top while the game starts.
bool IsLoading() {
  // The manager itself may not exist yet in the first steps, and that counts as loading too.
  const UIManager::Panel top = UIManager::instance ? UIManager::instance->GetTopPanel() : nullptr;
  return !top || top->name.starts_with("Loading") || top->name.starts_with("PlantingLoading");
}

// A hash walks the whole active scene, so it is taken only now and then. Another interval gives
// other hashes for the same play.
constexpr int kFramesBetweenHashes = 120;
/// A drawn frame slower than this is a hitch that a player sees, and stderr names each.
constexpr double kSlowFrameMilliseconds = 50;

// Processor time of the calling thread alone: sleeping, waiting for the disk and work on other
// threads do not count. 2 s and 500,000,000 ns give 2500.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::string MakeTemporaryFolder() {
  // mkdtemp writes the final name over the six X's in the string's own buffer, so the string
  // returned is the folder that was made.
  std::string folder = std::filesystem::temp_directory_path() / "tamber-playtest-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
  return folder;
}

/// Where the wall clock stood as each part of the step under way began: the engine's own start of a step
/// (the clock, a loading scene's share, new components and posted calls), then each phase's hooks and what
/// follows them up to the next phase.
struct StepSections {
  // In the order of the numbers that Mark passes to Begin; the first part, 0, is begun by Step
  // itself.
  static constexpr const char* kNames[] = {"starting",
                                           "input",
                                           "pointer and fixed steps",
                                           "steps and routines",
                                           "animation and late steps",
                                           "visibility and destruction",
                                           "commit"};
  static constexpr int kCount = std::size(kNames);
  // One more than there are parts: the last entry is the end of the step.
  std::chrono::steady_clock::time_point began[kCount + 1];

  static StepSections& Current() {
    static StepSections sections;
    return sections;
  }

  /// Hooks run in the order added, so these mark each phase before the game's own hooks, which are added
  /// when each system is first used.
  static void Mark() {
    // A static initialiser runs once, so a second Playtest in the same process does not add the
    // hooks again.
    static const bool marked = [] {
      using engine::Phase;
      engine::AddFrameHook(Phase::Input, [] { Current().Begin(1); });
      engine::AddFrameHook(Phase::Pointer, [] { Current().Begin(2); });
      engine::AddFrameHook(Phase::Physics, [] { Current().Begin(3); });
      engine::AddFrameHook(Phase::Animation, [] { Current().Begin(4); });
      engine::AddFrameHook(Phase::Visibility, [] { Current().Begin(5); });
      engine::AddFrameHook(Phase::Commit, [] { Current().Begin(6); });
      return true;
    }();
    (void)marked;
  }

  void Begin(int section) { began[section] = std::chrono::steady_clock::now(); }

  /// The parts of the step that began at began[0] and ended at began[kCount], the costly ones first.
  std::string Describe() const {
    std::vector<std::pair<double, int>> parts;
    for (int section = 0; section < kCount; ++section) {
      // A part ends where the next one began. If the next part's hook did not run, its time is
      // still that of an earlier step, and the part before it is left out as well.
      const auto end = began[section + 1];
      // A part whose hooks did not run this step (a paused game commits alone) counts for nothing.
      if (began[section] < began[0] || end < began[section]) continue;
      parts.emplace_back(std::chrono::duration<double, std::milli>(end - began[section]).count(), section);
    }
    std::ranges::sort(parts, std::greater<>());
    std::string text;
    for (const auto& [milliseconds, section] : parts) {
      // The list is sorted from the costliest down, so the first part under a millisecond ends it.
      if (milliseconds < 1) break;
      text += fmt::format("{}{:.1f} {}", text.empty() ? "" : ", ", milliseconds, kNames[section]);
    }
    return text.empty() ? "no part over a millisecond" : text;
  }
};

// The rotation makes the order count: the same values mixed in another order give another hash.
void Mix(uint64_t& hash, uint64_t value) { hash = (std::rotl(hash, 5) ^ value) * 0x100000001b3; }

void Mix(uint64_t& hash, std::string_view text) {
  for (const unsigned char byte : text) Mix(hash, byte);
}

// Hashes an object with everything under it, and an inactive one not at all, so switching an
// object off changes the hash. Positions go in by their bits, so even the smallest drift between
// two runs shows.
void Mix(uint64_t& hash, const engine::SceneObject& object) {
  if (!object.IsActiveSelf()) return;
  Mix(hash, object.name);
  for (int axis = 0; axis < 3; ++axis) Mix(hash, std::bit_cast<uint32_t>(object.LocalPosition()[axis]));
  for (const engine::SceneObject* child : object.ChildList()) Mix(hash, *child);
}

}  // namespace

// The order matters. The hooks go in before PrepareGame, and Resume runs after the default
// calendar is set, so that a saved date replaces it. The stage must be known before the seed is
// made.
Playtest::Playtest(Options gameOptions, PlaytestOptions playtestOptions, std::vector<std::string> arguments)
    : game(std::move(gameOptions)), options(std::move(playtestOptions)), commandLine(std::move(arguments)) {
  StepSections::Mark();
  // A fixed device and a fixed date keep two runs with the same seed alike.
  engine::SetDeviceId("0123456789abcdef0123456789abcdef");
  engine::SetCalendar(engine::DateTime::From(2026, 3, 10, 12));
  if (!options.resume.empty()) {
    Resume(Json::Parse(options.resume));
  } else if (game.dataFolder.empty()) {
    // Only a folder made here is removed at the end; one that the options name is left alone.
    game.dataFolder = MakeTemporaryFolder();
    ownsDataFolder = true;
  }
  // The stage fills the upper 32 bits, so each stage draws other numbers and still repeats from
  // run to run. Seed 7 at stage 2 gives 8589934599.
  engine::SeedRandom(options.seed + (uint64_t(stage) << 32));
  PrepareGame(game);
}

Playtest::~Playtest() {
  // As the game ends: the display then goes down with nothing left on it.
  EndGame();
  // With an error code the removal does not throw for a file it cannot delete, which in a
  // destructor would end the program.
  std::error_code ignored;
  if (ownsDataFolder) std::filesystem::remove_all(game.dataFolder, ignored);
}

void Playtest::Start() { StartGame(game); }

void Playtest::Restart() {
  // Taken while the game still lives, since it reads the scene and the preferences.
  const Json summary = Summary();
  const Json state = Json::Object({{"summary", summary},
                                   {"figures", figures},
                                   {"stage", stage + 1},
                                   {"memory", memory},
                                   {"calendar", engine::DateTime::Now().Format()},
                                   {"dataFolder", game.dataFolder},
                                   {"ownsDataFolder", ownsDataFolder}});
  EndGame();
  display.reset();

  // From the second restart on, the last argument is the state of the one before. It is dropped so
  // that the command line carries a single state.
  if (stage > 0) commandLine.pop_back();
  commandLine.push_back("--resume=" + state.Write());
  // These pointers lead into commandLine's strings, which must not change from here until execv.
  std::vector<char*> argv;
  for (std::string& argument : commandLine) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // execv discards whatever the C library still holds in its buffers, so output is written out
  // first.
  std::fflush(nullptr);
  // The store's lock must not outlive this program.
  closefrom(STDERR_FILENO + 1);
  // Returns only on failure. On success no destructor runs, so a temporary data folder stays for
  // the next process, which learns from ownsDataFolder that it must remove it.
  execv("/proc/self/exe", argv.data());
  throw std::runtime_error("cannot start the program again");
}

void Playtest::Resume(const Json& state) {
  stage = state["stage"].Int();
  memory = state["memory"];
  figures = state["figures"];
  game.dataFolder = state["dataFolder"].Text();
  ownsDataFolder = state["ownsDataFolder"].Bool();
  // This process counts its frames and faults from its own start; Summary adds the earlier ones.
  earlierFrames = state["summary"]["frames"].Int();
  earlierFaults = state["summary"]["faults"].Int();
  // The earlier hash goes into the new one, so the final hash answers for all stages together.
  Mix(stateHash, state["summary"]["state_hash"].Text());
  engine::SetCalendar(engine::DateTime::Parse(state["calendar"].Text()).value());
}

void Playtest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Two clocks run here: this thread's processor time for LastStepMilliseconds, and the wall
    // clock in the sections for drawn frames. A step that waits for the disk is short by the first
    // and long by the second.
    const double start = ThreadMilliseconds();
    StepSections& sections = StepSections::Current();
    sections.Begin(0);
    const int diskWaits = engine::Prefs().FramesWaited();
    engine::StepFrame();
    sections.Begin(StepSections::kCount);
    lastStepMilliseconds = ThreadMilliseconds() - start;
    // A window waits for what a step waits for, so a frame counts the step's whole time.
    const double wall =
        std::chrono::duration<double, std::milli>(sections.began[StepSections::kCount] - sections.began[0])
            .count();
    // Only the slowest step is described, as the text has to be put together before the next step
    // overwrites the sections.
    if (wall > slowestStepSinceDrawn) {
      slowestStepSinceDrawn = wall;
      slowestStepFrame = engine::FrameCount();
      slowestStepParts =
          fmt::format("{:.1f} ms of this thread's time; {}{}", lastStepMilliseconds, sections.Describe(),
                      engine::Prefs().FramesWaited() > diskWaits ? "; waited for the disk" : "");
    }
    if (engine::FrameCount() % kFramesBetweenHashes == 0) HashState();
    if (drawsWhileLoading && IsLoading()) DrawFrame();
  }
}

// Rounds to whole steps, so a time under half a step passes no frame at all.
void Playtest::Wait(float seconds) { Step(engine::RoundToInt(seconds / engine::kStepSeconds)); }

void Playtest::WaitFor(std::string_view what, const std::function<bool()>& done, float seconds) {
  // The condition is tested before the first step, so one that already holds costs no frame.
  for (const float deadline = engine::RealTime() + seconds; !done(); Step()) {
    if (engine::RealTime() > deadline) throw std::runtime_error(fmt::format("gave up waiting for {}", what));
  }
}

void Playtest::Press(engine::Key key) {
  // The key is down for one frame and up for the next, so the game sees both changes in separate
  // steps.
  for (const bool down : {true, false}) {
    engine::input::FeedKey(key, down);
    Step();
  }
}

// A swipe that goes nowhere: one frame pressed, one with the pointer in place and two after the
// release, four in all.
void Playtest::Tap(engine::Vector2 pixel) { Swipe(pixel, pixel, 1); }

void Playtest::Tap(engine::Ref<engine::SceneObject> control) {
  const engine::Vector2 pixel =
      engine::CanvasToScreen(control->Find<engine::UiRect>()->CanvasArea().Center());
  const engine::Ref<engine::SceneObject> hit = engine::HitTest(pixel);
  // The hit may be a part of the control, such as its label, or an object that contains it.
  // Anything else on top fails here, before any input is fed.
  Require(hit && (hit->IsInside(*control) || control->IsInside(*hit)),
          fmt::format("a tap reaches {} (it hits {})", control->Path(), hit ? hit->Path() : "nothing"));
  Tap(pixel);
}

void Playtest::Swipe(engine::Vector2 from, engine::Vector2 to, int frames) {
  engine::input::FeedPointerButton(true, from);
  Step();
  for (int frame = 1; frame <= frames; ++frame) {
    // The share runs up to exactly 1, so the last move lands on the end point: three frames give
    // 1/3, 2/3 and 1.
    engine::input::FeedPointerMove(Lerp(from, to, float(frame) / frames));
    Step();
  }
  engine::input::FeedPointerButton(false, to);
  Step(2);
}

void Playtest::Require(bool holds, std::string_view what) const {
  if (!holds) throw std::runtime_error(fmt::format("expected that {}", what));
}

void Playtest::Shot(std::string_view name) {
  if (!WantsShots()) return;
  engine::CreateFolders(options.shotsFolder);
  Screen().SaveScreenshot(fmt::format("{}/{}.png", options.shotsFolder, name));
}

void Playtest::ShowWindow() {
  // An offscreen display counts too, so this must come before the first Shot, Screen or DrawFrame.
  if (display) throw std::logic_error("the screen is already open");
  display = std::make_unique<engine::Display>(engine::DisplayOptions{
      .title = "Tamber Run", .width = game.windowWidth, .height = game.windowHeight, .offscreen = false});
}

engine::Display& Playtest::Screen() {
  if (!display) {
    display = std::make_unique<engine::Display>(
        engine::DisplayOptions{.width = game.windowWidth, .height = game.windowHeight, .offscreen = true});
  }
  return *display;
}

void Playtest::HashState() {
  // The random generator's state is part of the hash, so two runs that look alike but have drawn
  // different numbers are told apart.
  Mix(stateHash, engine::RandomStream(engine::Random()).Next());
  for (const auto& root : engine::RootObjects()) Mix(stateHash, *root);
}

void Playtest::DrawFrame() {
  engine::Display& screen = Screen();
  // The rasteriser draws on threads of its own, so the drawing is timed by the wall clock.
  const auto start = std::chrono::steady_clock::now();
  screen.DrawFrame();
  const double drawing =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The slowest step and not the sum of the steps: one of 41 ms and 10 ms of drawing make 51,
  // which is over the limit and is printed.
  const double frame = slowestStepSinceDrawn + drawing;
  // The test for an empty list comes first, since there is no largest element to read then.
  const bool slowest = frameMilliseconds.empty() || frame > *std::ranges::max_element(frameMilliseconds);
  if (slowest || frame > kSlowFrameMilliseconds) {
    const UIManager::Panel top = UIManager::instance ? UIManager::instance->GetTopPanel() : nullptr;
    const std::string place = fmt::format(
        "frame {}, {:.1f} ms stepping (frame {}: {}) and {:.1f} ms drawing, {} on top", engine::FrameCount(),
        slowestStepSinceDrawn, slowestStepFrame, slowestStepParts, drawing, top ? top->name : "no panel");
    if (frame > kSlowFrameMilliseconds) fmt::print(stderr, "slow drawn frame: {}\n", place);
    if (slowest) slowestFramePlace = place;
  }
  frameMilliseconds.push_back(frame);
  // The next drawn frame answers only for the steps that follow this one.
  slowestStepSinceDrawn = 0;
  slowestStepParts.clear();
}

// Mixes the scene and the preferences into the running hash, so a second call gives another hash
// for the same state.
Json Playtest::Summary() {
  HashState();
  for (const auto& [key, value] : engine::Prefs().Entries()) {
    Mix(stateHash, key + std::visit([](const auto& stored) { return fmt::format("{}", stored); }, value));
  }
  Json summary = Json::Object({{"scenario", options.scenario},
                               {"frames", earlierFrames + engine::FrameCount()},
                               {"faults", earlierFaults + engine::FaultCount()},
                               {"state_hash", fmt::format("{:016x}", stateHash)}});
  if (!frameMilliseconds.empty()) {
    // Sorts a copy, which leaves the recorded frames in the order they were drawn.
    std::vector<double> frames = frameMilliseconds;
    std::ranges::sort(frames);
    const auto rounded = [](double ms) { return std::round(ms * 10) / 10; };
    summary.Set("frame_ms_max", rounded(frames.back()));
    // With 200 frames this is index 198, the second slowest. With 100 or fewer it is the last one,
    // the same as the maximum.
    summary.Set("frame_ms_p99", rounded(frames[frames.size() * 99 / 100]));
    fmt::print(stderr, "slowest drawn frame: {}\n", slowestFramePlace);
  }
  for (const Json& figure : figures.Items()) summary.Set(figure.Key(), figure);
  return summary;
}

}  // namespace tamber
