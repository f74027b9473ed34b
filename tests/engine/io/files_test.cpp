#include "engine/io/files.h"

#include <fmt/core.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "support/disk_watch.h"
#include "support/full_disk.h"
#include "support/scene_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The file as the disk holds it, whatever this process sees.
std::optional<std::string> OnDisk(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

bool InDataFolder(std::string_view path) { return path.starts_with(Env().dataFolder + "/"); }

std::vector<std::string> DraftsIn(const std::string& folder) {
  std::vector<std::string> drafts;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().string().find(".draft") != std::string::npos) drafts.push_back(entry.path());
  }
  return drafts;
}

/// No frame waited for the disk, and the disk held each draft before a name pointed at it, so that a power
/// cut cannot leave an empty or torn file at the path.
void ExpectSyncedAwayFromTheFrames(const std::vector<DiskWatch::Event>& events) {
  std::map<std::string, bool> onDisk;
  int renames = 0;
  for (const DiskWatch::Event& event : events) {
    switch (event.kind) {
      case DiskWatch::Event::SyncStart:
        EXPECT_FALSE(event.onFramesThread) << "a frame waits for the disk to take " << event.path;
        break;
      case DiskWatch::Event::SyncEnd:
        onDisk[event.path] = true;
        break;
      case DiskWatch::Event::Rename:
        if (event.from.find(".draft") == std::string::npos) break;
        ++renames;
        EXPECT_TRUE(std::exchange(onDisk[event.from], false))
            << event.from << " is renamed before it is synced";
        break;
      case DiskWatch::Event::Write:
        break;
    }
  }
  EXPECT_GT(renames, 0);
}

TEST(Files, WritesReadBackAtOnceWhileTheDiskIsBusy) {
  const std::string folder = Env().dataFolder, state = folder + "/state.json", gone = folder + "/gone.json";
  const std::string picture = folder + "/IMG/logo.png", moved = folder + "/logo.png";
  const std::string package = folder + "/cache/12.pack", table = folder + "/table.xml";
  ASSERT_TRUE(WriteFile(state, "old") && WriteFile(folder + "/downloaded.xml", "downloaded"));
  DiskWatch watch(InDataFolder);
  watch.Hold();

  WriteFileSoon(state, "first");
  WriteFileSoon(state, "second");
  EXPECT_EQ(ReadFile(state), "second");
  EXPECT_EQ(ReadFile(state, ByteCap{5}), std::nullopt);
  EXPECT_EQ(FileSize(state), 6u);
  WriteFileSoon(picture, "png");
  EXPECT_TRUE(FolderExists(folder + "/IMG"));
  EXPECT_FALSE(RenameFile(picture, folder + "/none/logo.png"));
  ASSERT_TRUE(CreateFolders(folder + "/taken"));
  std::string refusal;
  EXPECT_FALSE(RenameFile(picture, folder + "/taken", &refusal));
  EXPECT_NE(refusal, "");
  EXPECT_TRUE(RenameFile(picture, moved));
  EXPECT_FALSE(FileExists(picture));
  EXPECT_EQ(ReadFile(moved), "png");
  WriteFileSoon(gone, "x");
  EXPECT_TRUE(RemoveFile(gone));
  EXPECT_FALSE(FileExists(gone));
  EXPECT_FALSE(RemoveFile(gone));
  // A file that the disk already holds, moved over one that it has yet to take.
  WriteFileSoon(table, "written");
  EXPECT_TRUE(RenameFile(folder + "/downloaded.xml", table));
  EXPECT_EQ(ReadFile(table), "downloaded");
  EXPECT_FALSE(FileExists(folder + "/downloaded.xml"));
  EXPECT_THAT(ListFiles(folder), AllOf(Contains(state), Contains(moved), Not(Contains(gone))));
  EXPECT_THAT(ListFiles(folder + "/IMG"), IsEmpty());
  FileDraft download(package);
  ASSERT_TRUE(download.Write("pa") && download.Write("ck") && download.Finish());
  EXPECT_EQ(ReadFile(package), "pack");
  EXPECT_EQ(FileSize(package), 4u);
  // The disk has yet to take any of it.
  EXPECT_EQ(OnDisk(state), "old");

  watch.Release();
  EXPECT_TRUE(FinishWrites());
  EXPECT_EQ(OnDisk(state), "second");
  EXPECT_EQ(OnDisk(moved), "png");
  EXPECT_EQ(OnDisk(package), "pack");
  EXPECT_EQ(OnDisk(table), "downloaded");
  EXPECT_FALSE(fs::exists(picture));
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_THAT(DraftsIn(folder), IsEmpty());
  ExpectSyncedAwayFromTheFrames(watch.Events());
}

TEST(Files, WritesToOnePathLandInTheOrderMade) {
  const std::string path = Env().dataFolder + "/orders.json", other = Env().dataFolder + "/other.json";
  DiskWatch watch(InDataFolder);
  for (int order = 1; order <= 300; ++order) {
    // Now and then the disk is slow, and writes pile up behind it.
    if (order % 100 == 30) watch.Hold();
    if (order % 100 == 60) watch.Release();
    WriteFileSoon(path, std::to_string(order));
    if (order % 3 == 0) WriteFileSoon(other, std::to_string(order));
    ASSERT_EQ(ReadFile(path), std::to_string(order));
  }
  EXPECT_TRUE(FinishWrites());

  std::vector<int> landed;
  for (const DiskWatch::Event& event : watch.Events()) {
    if (event.kind == DiskWatch::Event::Rename && event.path == path)
      landed.push_back(std::stoi(event.bytes));
  }
  ASSERT_FALSE(landed.empty());
  EXPECT_TRUE(std::ranges::is_sorted(landed) && std::ranges::adjacent_find(landed) == landed.end());
  EXPECT_EQ(landed.back(), 300);
  EXPECT_EQ(OnDisk(path), "300");
  EXPECT_EQ(OnDisk(other), "300");
  ExpectSyncedAwayFromTheFrames(watch.Events());
}

TEST(Files, AKilledGameLeavesTheOldOrTheNewFileWhole) {
  const std::string path = Env().dataFolder + "/state.json";
  // Large enough that a write takes a while, and each version with a length of its own.
  const auto version = [](int number) {
    return fmt::format("{:09}", number) + std::string(100'000 + number % 7 * 5'000, char('a' + number % 26));
  };
  // This process has a writer thread running when it forks the games below, which start without one.
  ASSERT_TRUE(WriteFileSoon(path, version(0)) && FinishWrites());
  RandomStream random(5);
  for (int round = 1; round <= 20; ++round) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int first = round * 1'000'000;
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      WriteFileSoon(path, version(first));
      const bool landed = FinishWrites();
      if (write(ends[1], &landed, sizeof landed) < 0) _exit(1);
      for (int number = first + 1;; ++number) WriteFileSoon(path, version(number));
    }
    close(ends[1]);
    bool landed = false;
    ASSERT_EQ(read(ends[0], &landed, sizeof landed), ssize_t(sizeof landed));
    ASSERT_TRUE(landed);
    std::this_thread::sleep_for(std::chrono::microseconds(random.Int(0, 20'000)));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    close(ends[0]);

    const std::optional<std::string> left = OnDisk(path);
    ASSERT_TRUE(left && left->size() >= 9) << "round " << round;
    const int number = std::stoi(left->substr(0, 9));
    EXPECT_GE(number, first);
    EXPECT_EQ(*left, version(number)) << "round " << round << " left a torn file";
  }
}

TEST(Files, FinishingWaitsForTheDiskAndTellsOfAFailure) {
  const std::string path = Env().dataFolder + "/state.json";
  ASSERT_TRUE(WriteFile(path, "old"));
  {
    DiskWatch watch(InDataFolder);
    watch.Hold();
    WriteFileSoon(path, "new");
    std::atomic<bool> finished = false;
    std::thread quitting([&] {
      FinishWrites();
      finished = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(finished) << "quitting did not wait for the disk";
    watch.Release();
    quitting.join();
    EXPECT_EQ(OnDisk(path), "new");
  }

  // A full disk is known at once.
  std::string error;
  EXPECT_FALSE((FullDisk(5), WriteFileSoon(path, "much longer", &error)));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadFile(path), "new");

  // What goes wrong once the frame has gone on is told when it is known.
  std::string said;
  const int listener =
      AddLogListener([&](LogLevel, std::string_view text, std::string_view) { said += text; });
  const std::string blocked = Env().dataFolder + "/blocked";
  {
    DiskWatch watch(InDataFolder);
    watch.Hold();
    ASSERT_TRUE(WriteFileSoon(blocked, "lost"));
    // Something other than the game puts a folder in the file's way.
    ASSERT_TRUE(CreateFolders(blocked + "/inside"));
  }
  EXPECT_FALSE(FinishWrites());
  RemoveLogListener(listener);
  EXPECT_THAT(said, HasSubstr(blocked));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_THAT(DraftsIn(Env().dataFolder), IsEmpty());
}

TEST(Files, NoWriterReplacesAPipe) {
  const std::string pipe = Env().dataFolder + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(WriteFile(pipe, "bytes", &error));
  EXPECT_THAT(error, HasSubstr("not a regular file"));
  error.clear();
  EXPECT_FALSE(WriteFileSoon(pipe, "bytes", &error));
  EXPECT_THAT(error, HasSubstr("not a regular file"));
  FileDraft draft(pipe);
  EXPECT_TRUE(draft.Write("bytes"));
  EXPECT_FALSE(draft.Finish());
  EXPECT_TRUE(FinishWrites());
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_THAT(DraftsIn(Env().dataFolder), IsEmpty());
}

TEST(Files, AListingShowsEachFileOnceWhenTheDiskTakesItMeanwhile) {
  const std::string folder = Env().dataFolder + "/many";
  // Many files, so that the disk takes a write while the folder is being read.
  for (int number = 0; number < 3000; ++number)
    ASSERT_TRUE(AppendToFile(fmt::format("{}/old{}", folder, number), "x"));
  for (int number = 0; number < 100; ++number) {
    const std::string written = fmt::format("{}/new{}", folder, number);
    ASSERT_TRUE(WriteFileSoon(written, "x"));
    const std::vector<std::string> files = ListFiles(folder);
    ASSERT_EQ(std::ranges::count(files, written), 1) << written << " is missing";
    ASSERT_EQ(files.size(), 3001u + number) << "a draft shows";
  }
  EXPECT_TRUE(FinishWrites());
}

TEST(Files, AddingToOrMovingAsideAFileThatTheDiskHasYetToTakeKeepsEveryVersion) {
  const std::string state = Env().dataFolder + "/state.json", log = Env().dataFolder + "/log.txt";
  DiskWatch watch(InDataFolder);
  watch.Hold();
  for (const char* version : {"1", "2"}) {
    ASSERT_TRUE(WriteFileSoon(state, version));
    // The clock is set back, or the file system dates by a coarser one, so that the draft looks older than
    // the run: still it is no stale draft of an earlier run, and the next write of the file leaves it be.
    for (const std::string& draft : DraftsIn(Env().dataFolder))
      fs::last_write_time(draft, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(MoveAside(state, "damaged"),
              fmt::format("{}/state.damaged-{}.json", Env().dataFolder, version));
  }
  ASSERT_TRUE(WriteFileSoon(log, "first "));
  std::thread disk([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    watch.Release();
  });
  EXPECT_TRUE(AppendToFile(log, "second"));
  disk.join();
  EXPECT_EQ(ReadFile(log), "first second");
  EXPECT_TRUE(FinishWrites());
  EXPECT_EQ(OnDisk(log), "first second");
  EXPECT_EQ(OnDisk(Env().dataFolder + "/state.damaged-1.json"), "1");
  EXPECT_EQ(OnDisk(Env().dataFolder + "/state.damaged-2.json"), "2");
}

TEST(Files, AForkedGameWritesOnItsOwn) {
  const std::string path = Env().dataFolder + "/state.json";
  // The parent's writer thread waits for work when the game forks.
  ASSERT_TRUE(WriteFileSoon(path, "parent") && FinishWrites());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    alarm(60);  // one that hangs ends, and fails
    bool landed = true;
    for (int number = 1; number <= 5; ++number)
      landed = WriteFileSoon(path, std::to_string(number)) && FinishWrites() && landed;
    _exit(landed && OnDisk(path) == "5" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "the forked game hung" : "the forked game's writes did not land");
  EXPECT_EQ(OnDisk(path), "5");
}

TEST(Files, AFileThatIsBeingMovedIsReadWhereverItLies) {
  const std::string folder = Env().dataFolder, moved = folder + "/moved.json",
                    source = folder + "/source.json";
  ASSERT_TRUE(WriteFile(source, "moved"));
  DiskWatch watch(InDataFolder);
  watch.Hold();
  ASSERT_TRUE(WriteFileSoon(moved, "old"));
  ASSERT_TRUE(RenameFile(source, moved));
  // Another file takes the name that the moved one leaves.
  ASSERT_TRUE(WriteFileSoon(source, "new"));
  const auto landed = [&] {
    return std::ranges::any_of(watch.Events(), [&](const auto& event) { return event.path == source; });
  };
  bool looked = false;
  watch.WhenOpening([&](std::string_view path) {
    if (path != source || std::exchange(looked, true)) return;
    // The disk takes all three between the look and the open, unless the moved file stays put meanwhile.
    watch.Release();
    for (int wait = 0; wait < 100 && !landed(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  EXPECT_EQ(ReadFile(moved), "moved");
  EXPECT_TRUE(looked);
  EXPECT_TRUE(FinishWrites());
  EXPECT_EQ(OnDisk(moved), "moved");
  EXPECT_EQ(OnDisk(source), "new");
}

}  // namespace
}  // namespace engine
