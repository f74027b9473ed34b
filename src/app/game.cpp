#include "app/game.h"

#include <fmt/core.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/close_signals.h"
#include "app/screen_memory.h"
#include "app/storage_notices.h"
#include "engine/audio/audio_source.h"
#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/ui/glyphs.h"
#include "foundation/file_util.h"
#include "gameflow/data_controller.h"
#include "gameflow/master.h"
#include "roads/chain/map_manager.h"
#include "roads/loading/start_loading.h"
#include "standins/standins.h"
#include "ui/iptv_manager.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"

namespace tamber {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr engine::Vector2 kPhoneScreen{720, 1280};
constexpr engine::Vector2 kTvScreen{1280, 720};
constexpr const char* kStartScene = "start";
constexpr const char* kGameScene = "game";

/// What the game cannot start without: its scenes, which take in everything that they are built of, the
/// loading screen, and the models of the role that every player has.
constexpr const char* kNeededTemplates[] = {"scenes/start", "scenes/game", "UI/currentUI/LoadingUI",
                                            "Player/Model/Player_1", "Player/GameModel/Player_1"};

/// What each face must draw, by `engine::Font`: the digits and the game's own texts. A face that cannot
/// leaves every label and number in it blank.
constexpr std::u32string_view kFaceLetters[] = {U"0123456789确定取消",
                                                U"0123456789金币钻石无尽模式争霸赛竞技"};

/// Damaged content can hold the loading screen up for ever without a fault. Loading takes seconds.
constexpr float kMostLoadingSeconds = 60;

constexpr Clock::duration kStep = std::chrono::nanoseconds(1'000'000'000 / 60);
/// Beyond this the game slows down instead of jumping: a stall must not run the player into a wall.
constexpr int kMostStepsPerFrame = 5;

std::string UsersDataFolder() {
  const std::string dataHome = engine::UsersFolder("XDG_DATA_HOME", ".local/share");
  if (dataHome.empty())
    throw std::runtime_error(
        "there is no home folder for the saves (HOME names none); name one with --data-dir");
  return fs::path(dataHome) / "tamber";
}

/// Throws std::runtime_error with one line when something other than a folder stands where the data folder,
/// or a folder on the way to it, must be: the saves would only fail later as if the disk were full.
void CheckDataFolderPath(const fs::path& folder) {
  for (fs::path part = folder; part != part.root_path(); part = part.parent_path()) {
    std::error_code error;
    const fs::file_status itself = fs::symlink_status(part, error);
    if (!fs::exists(itself)) continue;
    const fs::file_status target = fs::status(part, error);
    // What cannot be looked at, such as a folder that may not be entered, the store reports itself.
    if (fs::is_directory(target) || (error && error != std::errc::no_such_file_or_directory)) return;
    if (!fs::exists(target)) {
      throw std::runtime_error(
          fmt::format("the data folder cannot be made: {} is a link to {}, which does not exist",
                      part.string(), fs::read_symlink(part, error).string()));
    }
    throw std::runtime_error(
        fmt::format("the data folder cannot be made: {} is a file, not a folder; name "
                    "another with --data-dir",
                    part.string()));
  }
}

void DescribeEnvironment(const Options& options) {
  engine::Environment& env = engine::Env();
  env.platform = options.platform;
  env.tv = options.tv;
  env.offline = options.offline;
  env.screenSize = options.tv ? kTvScreen : kPhoneScreen;
  env.contentFolder = engine::ContentFolderOfProgram();
  const fs::path dataFolder = options.dataFolder.empty() ? UsersDataFolder() : options.dataFolder;
  env.dataFolder = (fs::absolute(dataFolder) / "").lexically_normal().parent_path();
  CheckDataFolderPath(env.dataFolder);
}

/// The faults reported while it lives, kept from the console.
class FaultCollector {
 public:
  FaultCollector()
      : listener(
            engine::AddLogListener([this](engine::LogLevel level, std::string_view text, std::string_view) {
              if (level == engine::LogLevel::Fault) faults.emplace_back(text);
            })) {
    engine::SetQuietConsole(true);
  }
  ~FaultCollector() {
    engine::SetQuietConsole(false);
    engine::RemoveLogListener(listener);
  }
  FaultCollector(const FaultCollector&) = delete;
  FaultCollector& operator=(const FaultCollector&) = delete;

  std::vector<std::string> faults;

 private:
  int listener;
};

template <class Needed>
void RequireIn(const engine::Ref<engine::SceneObject>& scene, const char* path, const char* what) {
  if (!scene->FindInChildren<Needed>(engine::Search::IncludeInactive)) {
    throw std::runtime_error(fmt::format("the game cannot start: {}.yaml holds no {}", path, what));
  }
}

/// Throws std::runtime_error with one line that names the file when something that the game needs does not
/// build. Faults of what it can do without, such as a role that few players own, are shown and skipped.
void CheckNeededContent() {
  for (const engine::Font font : {engine::Font::Body, engine::Font::Title}) {
    try {
      engine::CheckFont(engine::FontPath(font), kFaceLetters[int(font)]);
    } catch (const engine::ContentError& error) {
      throw std::runtime_error(std::string("the game cannot start: ") + error.what());
    }
  }
  std::vector<std::string> skipped;
  for (const char* path : kNeededTemplates) {
    if (std::string_view(path).starts_with("scenes/") && !engine::FindResource(path, ".yaml"))
      throw std::runtime_error(fmt::format("the game cannot start: {}.yaml is missing", path));
    FaultCollector collector;
    const bool built = bool(engine::LoadTemplate(path));
    if (!built) throw std::runtime_error("the game cannot start: " + collector.faults.at(0));
    skipped.insert(skipped.end(), collector.faults.begin(), collector.faults.end());
  }
  for (const std::string& fault : skipped) engine::Print(stderr, "fault: {}\n", fault);
  const engine::Ref<engine::SceneObject> start = engine::FindTemplate(std::string("scenes/") + kStartScene);
  const engine::Ref<engine::SceneObject> game = engine::FindTemplate(std::string("scenes/") + kGameScene);
  RequireIn<StartLoading>(start, "scenes/start", "start loader, which goes on to the game");
  RequireIn<DataController>(start, "scenes/start", "game flow");
  RequireIn<UIManager>(start, "scenes/start", "UIManager, the root of the interface");
  // Without it a TV shows the phone's buttons, and no focus.
  if (engine::Env().tv)
    RequireIn<IptvManager>(start, "scenes/start", "IptvManager, which works the menus by remote");
  RequireIn<Master>(game, "scenes/game", "game master");
  RequireIn<MapManager>(game, "scenes/game", "map manager, which lays the road");
}

bool ShowsMoreThanLoading() {
  if (Master::IsRunning()) return true;
  if (!UIManager::instance) return false;
  return std::ranges::any_of(UIManager::instance->showUIList, [](const UIManager::Panel& panel) {
    return panel && panel->IsActiveInTree() && !UIManager::GetPanelTemplateName(panel).ends_with("LoadingUI");
  });
}

/// Set once the game has shown something beyond its loading screen.
bool pastLoading = false;
float startTime = 0;
/// The first fault of the start, which likely names what holds it up.
std::string firstFault;
int faultListener = 0;

/// Runs the steps that have fallen due by now, and gives when the next one will.
Clock::time_point CatchUp(Clock::time_point due) {
  // A step that is nearly due runs now, or a 60 Hz display would show frames of no step and of two in turn.
  const Clock::time_point horizon = Clock::now() + kStep / 4;
  for (int steps = 1; due <= horizon; due += kStep, ++steps) {
    if (steps > kMostStepsPerFrame) return Clock::now();
    engine::StepFrame();
  }
  return due;
}

}  // namespace

void PrepareGame(const Options& options) {
  // Pictures, vertex buffers and decoded files of two megabytes or more get pages of their own, which go back
  // to the system when they are freed. Left to itself, the allocator raises this bound after the first such
  // block is freed, and the heap then keeps the largest blocks that the game ever used.
  constexpr int kOwnPagesBytes = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
  // By default the top of a heap goes back to the system as soon as a frame frees it, and the next frame
  // takes fresh pages again, which the system clears one by one: a frame's draw lists and a software device's
  // copies of its vertices are each well under this.
  mallopt(M_TRIM_THRESHOLD, kHeapTopKeptBytes);
  // Each thread that allocates would otherwise get a heap of its own, and the rasteriser's and the decoders'
  // threads leave each of those holding pages that the others cannot use: two heaps hold 10 MB less at the
  // main menu, and the threads allocate too seldom to wait for each other.
  constexpr int kHeaps = 2;
  mallopt(M_ARENA_MAX, kHeaps);
  DescribeEnvironment(options);
  const engine::Environment& env = engine::Env();
  if (engine::ListResources("scenes").empty()) {
    throw std::runtime_error(
        fmt::format("the content is missing from {}; ./play builds it", env.contentFolder));
  }
  engine::SetVerboseConsole(options.verbose);
  // The lock comes first, so that a second game leaves the first one's log alone, and the log before the
  // save, so that it holds what is found wrong with the save.
  engine::Prefs().Lock(env.dataFolder);
  engine::OpenLogFile(env.dataFolder + "/engine.log");
  engine::Prefs().Open(env.dataFolder);
}

void StartGame(const Options& options) {
  standins::Install();
  // A damaged built-in table is a defect of the game's own content, which no later fault should bury.
  if (const std::vector<std::string> problems = FileUtil::BuiltInTableProblems(); !problems.empty())
    throw std::runtime_error("the game cannot start: " + problems.front());
  CheckNeededContent();
  pastLoading = false;
  startTime = engine::RealTime();
  firstFault.clear();
  engine::RemoveLogListener(faultListener);
  faultListener = engine::AddLogListener([](engine::LogLevel level, std::string_view text, std::string_view) {
    if (level == engine::LogLevel::Fault && firstFault.empty() && !pastLoading) firstFault = text;
  });
  MusicManager::OpenClipsAhead();
  engine::SetSceneList({kStartScene, kGameScene});
  engine::LoadSceneNow(options.runOnly ? kGameScene : kStartScene);
  const auto notices = engine::SceneObject::Create("StorageNotices");
  notices->KeepAcrossScenes();
  notices->Add<StorageNotices>();
  ScreenMemory::StartWatching();
  // The templates and copies that the start has done with are thousands of objects, too many to free in the
  // first frame.
  engine::Lifecycle::FreeDestroyed();
}

std::optional<std::string> StartProblem() {
  if (pastLoading || (pastLoading = ShowsMoreThanLoading())) return std::nullopt;
  if (engine::RealTime() - startTime < kMostLoadingSeconds) return std::nullopt;
  const std::string cause =
      firstFault.empty()
          ? fmt::format("scenes/{}.yaml or what it is built of is damaged", engine::CurrentSceneName())
          : "the first fault: " + firstFault;
  return fmt::format("the game cannot start: it still shows nothing but loading after {:.0f} s; {}",
                     kMostLoadingSeconds, cause);
}

void PlayInWindow(engine::Display& display) {
  // Not zero when the stand-ins' settings name a date of their own.
  const engine::TimeSpan calendarShift = engine::DateTime::Now() - engine::SystemCalendar();
  Clock::time_point due = Clock::now();
  bool wasPaused = false;
  while (!engine::QuitRequested() && !CloseSignalled()) {
    std::this_thread::sleep_until(due - kStep / 4);
    display.PumpEvents();
    const bool paused = engine::IsPaused();
    if (paused != std::exchange(wasPaused, paused)) engine::SuspendAudioDevice(paused);

    engine::SetCalendar(engine::SystemCalendar() + calendarShift);
    due = paused ? Clock::now() + 6 * kStep : CatchUp(due);
    if (const std::optional<std::string> problem = StartProblem()) throw std::runtime_error(*problem);
    display.DrawFrame();
  }
}

void EndGame() {
  engine::Shutdown();
  engine::Prefs().Close();
  engine::FinishWrites();
}

}  // namespace tamber
