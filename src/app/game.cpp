#include "app/game.h"

#include <fmt/core.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/storage_notices.h"
#include "engine/audio/audio_source.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "standins/standins.h"

namespace tamber {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr engine::Vector2 kPhoneScreen{720, 1280};
constexpr engine::Vector2 kTvScreen{1280, 720};
constexpr const char* kStartScene = "start";
constexpr const char* kGameScene = "game";

constexpr Clock::duration kStep = std::chrono::nanoseconds(1'000'000'000 / 60);
/// Beyond this the game slows down instead of jumping: a stall must not run the player into a wall.
constexpr int kMostStepsPerFrame = 5;

std::string UsersDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) return fs::path(dataHome) / "tamber";
  const char* home = std::getenv("HOME");
  if (!home) throw std::runtime_error("there is no home folder for the saves; name one with --data-dir");
  return fs::path(home) / ".local/share/tamber";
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
}

/// Runs the steps that have fallen due by now, and gives when the next one will.
Clock::time_point CatchUp(Clock::time_point due) {
  // A step that is nearly due runs now, or a 60 Hz display would show frames of no step and of two in turn.
  const Clock::time_point horizon = Clock::now() + kStep / 4;
  for (int steps = 0; due <= horizon; due += kStep) {
    if (++steps > kMostStepsPerFrame) return Clock::now();
    engine::StepFrame();
  }
  return due;
}

}  // namespace

void PrepareGame(const Options& options) {
  // Pictures, vertex buffers and decoded files of a megabyte or more get pages of their own, which go back to
  // the system when they are freed. Left to itself, the allocator raises this bound after the first such
  // block is freed, and the heap then keeps the largest blocks that the game ever used.
  constexpr int kOwnPagesBytes = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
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
  engine::SetSceneList({kStartScene, kGameScene});
  engine::LoadSceneNow(options.runOnly ? kGameScene : kStartScene);
  const auto notices = engine::SceneObject::Create("StorageNotices");
  notices->KeepAcrossScenes();
  notices->Add<StorageNotices>();
}

void PlayInWindow(engine::Display& display) {
  // Not zero when the stand-ins' settings name a date of their own.
  const engine::TimeSpan calendarShift = engine::DateTime::Now() - engine::SystemCalendar();
  Clock::time_point due = Clock::now();
  bool wasPaused = false;
  while (!engine::QuitRequested()) {
    std::this_thread::sleep_until(due - kStep / 4);
    display.PumpEvents();
    const bool paused = engine::IsPaused();
    if (paused != std::exchange(wasPaused, paused)) engine::SuspendAudioDevice(paused);

    engine::SetCalendar(engine::SystemCalendar() + calendarShift);
    due = paused ? Clock::now() + 6 * kStep : CatchUp(due);
    display.DrawFrame();
  }
}

void EndGame() {
  engine::Shutdown();
  engine::Prefs().Close();
}

}  // namespace tamber
