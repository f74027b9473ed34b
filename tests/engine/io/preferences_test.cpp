#include "engine/io/preferences.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/math/random.h"
#include "support/disk_watch.h"
#include "support/full_disk.h"
#include "support/power_cut.h"
#include "support/scene_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The longest that a write may live only in the log beside the save file.
constexpr int kFramesInLogAlone = 120;

/// For the rest of its scope, file permissions bind this process, which they do not while it is root.
class Unprivileged {
 public:
  Unprivileged() : root(geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    switched = root && seteuid(kNobody) == 0;
  }
  Unprivileged(const Unprivileged&) = delete;
  ~Unprivileged() {
    if (switched && seteuid(0) != 0) std::abort();
  }

  bool Binds() const { return !root || switched; }

 private:
  bool root, switched = false;
};

void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);
}

/// Every file under `path`, or `path` itself, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& path) {
  std::map<std::string, std::string> contents;
  if (!fs::is_directory(path)) {
    contents[path.filename()] = ReadFile(path).value_or("(none)");
    return contents;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) contents[fs::relative(entry.path(), path)] = *ReadFile(entry.path());
  }
  return contents;
}

/// Whether another program that opens `path` finds it locked, as SQLite keeps the save that it has open.
bool LockedAgainstOthers(const std::string& path) {
  const pid_t other = fork();
  if (other == 0) {
    const int descriptor = open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    _exit(descriptor >= 0 && fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
  }
  int status = 0;
  waitpid(other, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Lets later frames take a move of the log that is under way to its end, as they do while the disk keeps up.
void Settle(Preferences& preferences) {
  while (preferences.Moving()) {
    usleep(100);
    preferences.WriteOut();
  }
}

class PreferencesTest : public testing::Test {
 protected:
  std::unique_ptr<Preferences> Opened() const {
    auto preferences = std::make_unique<Preferences>();
    preferences->Open(folder);
    return preferences;
  }

  void SaveCoins(int coins) const {
    const auto preferences = Opened();
    preferences->SetInt("coins", coins);
    for (int i = 0; i < 400; ++i) preferences->SetText("filler" + std::to_string(i), std::string(40, 'x'));
    ASSERT_TRUE(preferences->WriteOut());
  }

  /// Buys one item a frame for ever, and tells the pipe what is written after each, and when the log is being
  /// copied into the save file (DiskWatch::TellCopies). When `keepUp`, every
  /// frame waits until the disk has taken the log into the file, as it has long before the next in play;
  /// otherwise the frames run ahead of the disk, and writes wait in memory.
  [[noreturn]] void ShopUntilKilled(int pipe, bool keepUp) const {
    DiskWatch watch;
    watch.TellCopies(pipe);
    Prefs().Open(folder);
    for (;;) {
      Post([] {
        const int bought = Prefs().Int("items") + 1;
        Prefs().SetInt("coins", -10 * bought);
        Prefs().SetText("receipt", std::string(bought % 50 * 1000, 'r'));
        Prefs().SetInt("items", bought);
      });
      StepFrame();
      if (keepUp) Settle(Prefs());
      const int saved = Prefs().Int("items");
      if (!Prefs().Waiting() && write(pipe, &saved, sizeof saved) < 0) _exit(1);
    }
  }

  /// The save file and its log as a killed game leaves them: coins 5 in the file, and 7 in the log alone.
  std::pair<std::string, std::string> KilledWithCoinsInTheLog() const {
    SaveCoins(5);
    const auto preferences = Opened();
    preferences->SetInt("coins", 7);
    preferences->SetText("receipt", std::string(10000, 'r'));
    EXPECT_TRUE(preferences->WriteOut());
    return {*ReadFile(file), *ReadFile(file + "-wal")};
  }

  /// The coins in a copy of the save file alone.
  int CoinsInACopy() const {
    const std::string copy = Env().dataFolder + "/copy";
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy_file(file, copy + "/preferences.db");
    Preferences alone;
    alone.Open(copy);
    EXPECT_THAT(alone.TakeNotices(), IsEmpty());
    return alone.Int("coins");
  }

  /// Lets a user who is not root into the test's folders.
  void OpenTheWayIn() const {
    for (const fs::path& path : {fs::path(Env().dataFolder), fs::path(folder).parent_path()}) {
      fs::permissions(path, fs::perms(0755));
    }
  }

  // Every character that means something in a URI.
  const std::string folder =
      Env().dataFolder + "/a b+c?d#e%20/" + testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string file = folder + "/preferences.db";
};

TEST_F(PreferencesTest, KeepsEveryKindOfValueAndRemovals) {
  const std::string awkward("'); DROP TABLE entries; --\0\xFF金币", 34);
  {
    const auto preferences = Opened();
    preferences->SetInt("int", INT32_MIN);
    preferences->SetFloat("whole", 3);
    preferences->SetFloat("nan", NAN);
    preferences->SetText("digits", "12");
    preferences->SetText("empty", "");
    preferences->SetText(awkward, awkward);
    preferences->SetInt("gone", 1);
    preferences->WriteOut();
    preferences->Remove("gone");
    preferences->WriteOut();
    preferences->SetInt("unwritten", 1);
  }
  auto preferences = Opened();
  EXPECT_EQ(preferences->Int("int"), INT32_MIN);
  EXPECT_EQ(preferences->Float("whole"), 3);
  EXPECT_TRUE(std::isnan(preferences->Float("nan")));
  EXPECT_EQ(preferences->Text("digits"), "12");
  EXPECT_EQ(preferences->Int("digits", -1), -1);
  EXPECT_EQ(preferences->Text("empty", "fallback"), "");
  EXPECT_EQ(preferences->Text(awkward), awkward);
  EXPECT_FALSE(preferences->Has("gone"));
  EXPECT_FALSE(preferences->Has("unwritten"));
  EXPECT_THAT(preferences->TakeNotices(), IsEmpty());

  preferences->RemoveAll();
  preferences->SetInt("int", 1);
  preferences->WriteOut();
  preferences->Open(folder);
  EXPECT_EQ(preferences->Entries().size(), 1u);
}

TEST_F(PreferencesTest, AKilledGameLeavesWholeFramesAndLosesNone) {
  RandomStream random(7);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const bool keepUp = round % 2 == 0;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) ShopUntilKilled(ends[1], keepUp);
    close(ends[1]);

    int saved = 0;
    bool copying = false;
    const auto take = [&](int message) {
      if (message >= 0) saved = message;
      if (message < 0) copying = message == DiskWatch::kCopying;
    };
    // Every third game is killed while it may still be opening the store.
    for (int message = -1; round % 3 != 0 && message < 0; take(message)) {
      ASSERT_GT(read(ends[0], &message, sizeof message), 0);
    }
    usleep(random.Int(0, round % 3 == 0 ? 4000 : 20000));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    for (int message; read(ends[0], &message, sizeof message) > 0;) take(message);
    close(ends[0]);

    // The save file alone, as a player may copy it, misses no more than the last seconds, whether or not the
    // frames ran ahead of the disk. Only a game killed while the log was being copied into the file leaves
    // the file alone part copied; the file with its log is the save then.
    const std::string alone = folder + "-alone";
    fs::remove_all(alone);
    fs::create_directories(alone);
    if (FileExists(file)) fs::copy_file(file, alone + "/preferences.db");
    for (const std::string& copy : copying ? std::vector{folder} : std::vector{folder, alone}) {
      SCOPED_TRACE(copy);
      Preferences preferences;
      preferences.Open(copy);
      const int items = preferences.Int("items");
      ASSERT_THAT(preferences.TakeNotices(), IsEmpty());
      ASSERT_GE(items, copy == folder ? saved : saved - kFramesInLogAlone);
      ASSERT_EQ(preferences.Int("coins"), -10 * items);
      ASSERT_EQ(std::ssize(preferences.Text("receipt")), items % 50 * 1000);
    }
  }
}

TEST_F(PreferencesTest, TheSaveFileAloneHoldsAllButTheLastSeconds) {
  const auto coinsInACopy = [this] { return CoinsInACopy(); };
  auto preferences = Opened();
  for (int frame = 1; frame <= 5 * kFramesInLogAlone; ++frame) {
    preferences->SetInt("coins", frame);
    StepFrame();
    ASSERT_TRUE(preferences->WriteOut());
    if (frame % 97 == 0) {
      Settle(*preferences);
      EXPECT_GE(coinsInACopy(), frame - kFramesInLogAlone) << "frame " << frame;
    }
  }
  // A paused game may be ended without a word.
  preferences->SetInt("coins", 1000);
  SetPaused(true);
  preferences->WriteOut();
  Settle(*preferences);
  SetPaused(false);
  EXPECT_EQ(coinsInACopy(), 1000);

  preferences->SetInt("coins", 2000);
  preferences->Close();
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_EQ(coinsInACopy(), 2000);
  EXPECT_EQ(Opened()->Int("coins"), 2000);
}

TEST_F(PreferencesTest, NoFrameWaitsForTheDiskAndAPowerCutFindsTheSaveInOrder) {
  using namespace std::chrono_literals;
  auto preferences = Opened();
  // The player's clock, which moves only as the test says.
  Preferences::Clock::time_point now;
  preferences->UseClock([&now] { return now; });
  const auto shop = [&](int from, int to, Preferences::Clock::duration apart) {
    for (int frame = from; frame <= to; ++frame) {
      preferences->SetInt("coins", frame);
      preferences->SetText("receipt", std::string(frame % 50 * 1000, 'r'));
      StepFrame();
      ASSERT_TRUE(preferences->WriteOut());
      now += apart;
    }
  };
  constexpr int kFrames = 6 * kFramesInLogAlone + 6 * (kFramesInLogAlone + 20);
  // A frame of a window, on the player's clock.
  constexpr auto kFrame = std::chrono::duration_cast<Preferences::Clock::duration>(1s) / 60;
  std::vector<DiskWatch::Event> events;
  {
    DiskWatch watch;
    // A disk that holds the log's sync for as long as the test needs, or, should a frame wait for it, for a
    // while, so that the test fails rather than hangs.
    std::mutex mutex;
    std::condition_variable told;
    bool release = false;
    watch.Hold();
    std::thread disk([&] {
      std::unique_lock lock(mutex);
      told.wait_for(lock, 20s, [&] { return release; });
      watch.Release();
    });
    const auto releaseTheDisk = [&] {
      {
        const std::lock_guard lock(mutex);
        release = true;
      }
      told.notify_all();
    };
    // A write made while the game starts, which takes long before the first frame, ...
    preferences->SetInt("coins", 0);
    now += 10s;
    const Preferences::Clock::time_point firstWrite = now;
    // ...and frames many times faster than the player's clock, as in a playtest: they go on, and their writes
    // wait in memory...
    shop(1, 5 * kFramesInLogAlone, 1ms);
    EXPECT_TRUE(preferences->Waiting());
    EXPECT_EQ(preferences->FramesWaited(), 0);
    EXPECT_EQ(preferences->Int("coins"), 5 * kFramesInLogAlone);
    // ...until the file has lacked the first of them for two seconds of that clock, when a frame waits for
    // the disk, so that the file alone never misses more.
    releaseTheDisk();
    int waitedAt = 5 * kFramesInLogAlone;
    Preferences::Clock::time_point waitedWhen;
    while (preferences->FramesWaited() == 0) {
      ASSERT_LT(now - firstWrite, 2s + kFrame) << "no frame has waited for the disk";
      waitedWhen = now;
      ++waitedAt;
      shop(waitedAt, waitedAt, kFrame);
    }
    EXPECT_GE(waitedWhen - firstWrite, 2s);
    EXPECT_EQ(preferences->FramesWaited(), 1);
    disk.join();
    // What the waiting frame wrote goes with the next move, which no frame waits for.
    Settle(*preferences);
    EXPECT_EQ(CoinsInACopy(), waitedAt);
    // Then frames that run ahead of the disk, each stretch ended by waiting for it.
    for (int frame = waitedAt; frame < kFrames; frame += kFramesInLogAlone + 20) {
      shop(frame + 1, std::min(frame + kFramesInLogAlone + 20, kFrames), kFrame);
      Settle(*preferences);
    }
    events = watch.Events();
  }
  // The disk must hold the log before any of it is copied into the file, and the file before the log is
  // written again from its start; otherwise a power cut in between could leave the file torn.
  std::map<int, size_t> syncStarts;
  std::optional<size_t> lastWrite[2];
  bool onDisk[2] = {true, true}, moved = false;
  int moves = 0;
  for (size_t at = 0; at < events.size(); ++at) {
    const DiskWatch::Event& event = events[at];
    const int file = int(event.file);
    switch (event.kind) {
      case DiskWatch::Event::Write:
        if (event.file == DiskWatch::File::Save) {
          ASSERT_FALSE(event.onFramesThread) << "a frame copies the log into the file, event " << at;
          ASSERT_TRUE(onDisk[int(DiskWatch::File::Log)])
              << "the file is written while the log may not be on the disk, event " << at;
          moves += !moved;
          moved = true;
        } else {
          ASSERT_TRUE(!moved || onDisk[int(DiskWatch::File::Save)])
              << "the log is written while the moved file may not be on the disk, event " << at;
          moved = false;
        }
        onDisk[file] = false;
        lastWrite[file] = at;
        break;
      case DiskWatch::Event::SyncStart:
        ASSERT_FALSE(event.onFramesThread) << "a frame waits for the disk, event " << at;
        syncStarts[event.sync] = at;
        break;
      case DiskWatch::Event::Rename:
        break;
      case DiskWatch::Event::SyncEnd:
        if (!lastWrite[file] || syncStarts[event.sync] > *lastWrite[file]) onDisk[file] = true;
        break;
    }
  }
  EXPECT_GE(moves, 7);
}

TEST_F(PreferencesTest, APowerCutLeavesTheSaveWholeWithAllThatTheDiskHeld) {
  const auto buy = [](Preferences& preferences, int items) {
    preferences.SetInt("coins", -10 * items);
    preferences.SetText("receipt", std::string(items % 10 * 1000, 'r'));
    preferences.SetInt("items", items);
    // A record of each sale, too long for one page, fills pages that later frames leave alone.
    preferences.SetText(fmt::format("sold{:04}", items), std::string(5000, 's'));
    StepFrame();
    preferences.WriteOut();
  };
  struct Case {
    const char* what;
    int killedAfter;  ///< the items that an earlier game left in the log alone when it was killed
    int failingMove;  ///< the move whose sync of the save file fails, or 0
  };
  const Case cases[] = {
      {"a disk that keeps all", 0, 0},
      {"a game killed before", 30, 0},
      {"a sync of the file that fails", 0, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(folder);
    // Long before the cut, so that the disk holds all of it.
    std::optional<PowerCut> disk;
    if (test.killedAfter) {
      auto killed = Opened();
      for (int items = 1; items <= test.killedAfter; ++items) buy(*killed, items);
      const std::string save = *ReadFile(file), log = *ReadFile(file + "-wal");
      killed.reset();
      ASSERT_TRUE(WriteFile(file, save) && WriteFile(file + "-wal", log));
      disk.emplace(folder);
    }
    auto preferences = Opened();
    if (!disk) disk.emplace(folder);
    RandomStream random(11);
    // The items that the disk holds whatever a cut leaves: every pause ends with the save file on the disk.
    int held = test.killedAfter, moves = 0;
    int pauseAt = held + 10;
    for (int items = held + 1; items <= 200; ++items) {
      buy(*preferences, items);
      if (items == pauseAt) {
        pauseAt += random.Int(10, 60);
        if (++moves == test.failingMove) disk->FailNextFileSync();
        SetPaused(true);
        bool kept = preferences->WriteOut();
        while (preferences->Moving()) {
          usleep(100);
          kept = preferences->WriteOut() && kept;
        }
        SetPaused(false);
        if (kept) held = items;
      }
      const std::string cut = folder + "-cut";
      disk->Cut(random, cut);
      Preferences after;
      after.Open(cut);
      const int found = after.Int("items");
      ASSERT_GE(found, held) << "after " << items << " items";
      ASSERT_EQ(after.Int("coins"), -10 * found) << "after " << items << " items";
      ASSERT_EQ(std::ssize(after.Text("receipt")), found % 10 * 1000) << "after " << items << " items";
      for (int item = 1; item <= found; ++item) {
        ASSERT_EQ(after.Text(fmt::format("sold{:04}", item)).size(), 5000u)
            << "item " << item << " after " << items << " items";
      }
    }
    EXPECT_EQ(preferences->TakeNotices().size(), test.failingMove ? 1u : 0u);
  }
}

TEST_F(PreferencesTest, AGameEndedWhileTheDiskFailsToTakeTheSaveLosesNothing) {
  struct Case {
    const char* what;
    void (*end)(std::unique_ptr<Preferences>& preferences, const std::string& folder);
  };
  const Case cases[] = {
      {"closed", [](auto& preferences, const std::string&) { preferences->Close(); }},
      {"opened again", [](auto& preferences, const std::string& folder) { preferences->Open(folder); }},
      {"destroyed", [](auto& preferences, const std::string&) { preferences.reset(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(folder);
    auto preferences = Opened();
    PowerCut disk(folder);
    preferences->SetInt("coins", 7);
    preferences->SetText("sold", std::string(20000, 's'));
    // The move reaches the sync of the file, which the disk answers only as the game ends.
    disk.FailNextFileSync(true);
    SetPaused(true);
    preferences->WriteOut();
    while (!disk.Asked()) {
      usleep(100);
      preferences->WriteOut();
    }
    SetPaused(false);
    disk.Answer();
    test.end(preferences, folder);

    RandomStream random(5);
    for (int cut = 0; cut < 10; ++cut) {
      disk.Cut(random, folder + "-cut");
      Preferences after;
      after.Open(folder + "-cut");
      ASSERT_EQ(after.Int("coins"), 7) << "cut " << cut;
      ASSERT_EQ(after.Text("sold").size(), 20000u) << "cut " << cut;
    }
  }
}

TEST_F(PreferencesTest, APauseTakesTheWritesThatWaitedForAMoveToTheDisk) {
  auto preferences = Opened();
  PowerCut disk(folder);
  DiskWatch watch;
  // A move that the disk is slow to finish...
  watch.Hold();
  preferences->SetInt("coins", 1);
  SetPaused(true);
  preferences->WriteOut();
  SetPaused(false);
  ASSERT_TRUE(preferences->Moving());
  // ...while a purchase waits in memory for it, and the game is then paused, which steps no frame until it
  // goes on. The disk answers a moment later.
  preferences->SetInt("coins", 2);
  preferences->SetText("receipt", std::string(20000, 'r'));
  StepFrame();
  preferences->WriteOut();
  ASSERT_TRUE(preferences->Waiting());
  std::thread slowDisk([&watch] {
    usleep(20000);
    watch.Release();
  });
  SetPaused(true);
  preferences->WriteOut();
  slowDisk.join();

  // A paused game may be ended without a word: the disk, and the save file alone, soon hold the purchase.
  auto coinsAfterACut = [&, random = RandomStream(3)]() mutable {
    disk.Cut(random, folder + "-cut");
    Preferences after;
    after.Open(folder + "-cut");
    return after.Int("coins");
  };
  for (int tries = 0; tries < 1000 && coinsAfterACut() != 2; ++tries) usleep(1000);
  for (int cut = 0; cut < 10; ++cut) ASSERT_EQ(coinsAfterACut(), 2) << "cut " << cut;
  EXPECT_EQ(CoinsInACopy(), 2);
  SetPaused(false);
}

TEST_F(PreferencesTest, ADiskThatFailsToTakeTheSaveAtQuitIsToldAndLosesNothing) {
  auto preferences = Opened();
  preferences->SetInt("coins", 7);
  ASSERT_TRUE(preferences->WriteOut());
  {
    PowerCut disk(folder);
    disk.FailNextFileSync();
    preferences->Close();
  }
  EXPECT_THAT(preferences->TakeNotices(), ElementsAre(HasSubstr("cannot be saved")));
  EXPECT_EQ(Opened()->Int("coins"), 7);
}

TEST_F(PreferencesTest, SavesOfEarlierVersionsLoadWholeAndUntold) {
  // Earlier versions kept the whole save in the log until SQLite moved it at a thousand pages, after which
  // the log was written again from its start, over frames of its earlier use.
  for (const int pagesBeforeMoving : {1000, 10}) {
    SCOPED_TRACE(pagesBeforeMoving);
    fs::remove_all(folder);
    fs::create_directories(folder);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string setUp = fmt::format(
        "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "PRAGMA wal_autocheckpoint = {};"
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID",
        pagesBeforeMoving);
    ASSERT_EQ(sqlite3_exec(database, setUp.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    for (int coins = 1; coins <= 300; ++coins) {
      const std::string write =
          fmt::format("INSERT OR REPLACE INTO entries VALUES ('coins', {0}), ('receipt{1}', '{2}')", coins,
                      coins % 7, std::string(coins * 13 % 3000, 'r'));
      ASSERT_EQ(sqlite3_exec(database, write.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // As a game of those versions left them: it never closed the file.
    const std::string save = *ReadFile(file), log = *ReadFile(file + "-wal");
    sqlite3_close(database);
    ASSERT_TRUE(WriteFile(file, save) && WriteFile(file + "-wal", log));

    const auto preferences = Opened();
    EXPECT_EQ(preferences->Int("coins"), 300);
    EXPECT_EQ(preferences->Text("receipt6").size(), 300u * 13 % 3000);
    EXPECT_THAT(preferences->TakeNotices(), IsEmpty());
  }
}

TEST_F(PreferencesTest, ADamagedLogIsKeptAsItWasAndTold) {
  constexpr size_t kFrameBytes = 24 + 4096;
  struct Case {
    const char* what;
    void (*damage)(std::string& log);
    int coins;
    bool told;
  };
  const Case cases[] = {
      {"whole, as a kill leaves it", [](std::string&) {}, 7, false},
      {"a byte flipped in a page", [](std::string& log) { log[log.size() - 100] ^= 1; }, 5, true},
      {"a byte flipped in a frame's header", [](std::string& log) { log[32 + kFrameBytes + 3] ^= 4; }, 5,
       true},
      {"a byte flipped in the file's header", [](std::string& log) { log[20] ^= 1; }, 5, true},
      {"cut to a few bytes", [](std::string& log) { log.resize(10); }, 5, true},
      // The end of a write that a kill cut short, which SQLite rightly ignores.
      {"cut in its last frame", [](std::string& log) { log.resize(log.size() - 1000); }, 5, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(folder);
    auto [save, log] = KilledWithCoinsInTheLog();
    test.damage(log);
    ASSERT_TRUE(WriteFile(file, save) && WriteFile(file + "-wal", log));

    auto preferences = Opened();
    EXPECT_EQ(preferences->Int("coins"), test.coins);
    EXPECT_TRUE(LockedAgainstOthers(file));
    const std::string kept = folder + "/preferences.damaged-1.db";
    if (test.told) {
      EXPECT_THAT(preferences->TakeNotices(),
                  ElementsAre(AllOf(HasSubstr("log is damaged"), HasSubstr(kept))));
      EXPECT_TRUE(ReadFile(kept) == save && ReadFile(kept + "-wal") == log);
    } else {
      EXPECT_THAT(preferences->TakeNotices(), IsEmpty());
      EXPECT_FALSE(fs::exists(kept));
    }
    preferences->SetInt("coins", 9);
    EXPECT_TRUE(preferences->WriteOut());
    preferences->Open(folder);
    EXPECT_EQ(preferences->Int("coins"), 9);
    EXPECT_THAT(preferences->TakeNotices(), IsEmpty());
  }
}

TEST_F(PreferencesTest, WhatLiesInTheSavesPlaceIsKeptUntouchedAndNamed) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    const char* told;
    const char* kept;
  };
  const Case cases[] = {
      {"an empty file", [](const std::string& file) { ASSERT_TRUE(WriteFile(file, "")); }, "is empty",
       "preferences.empty-1.db"},
      {"a folder",
       [](const std::string& file) { ASSERT_TRUE(WriteFile(file + "/inside.txt", "a player's notes")); },
       "there is a folder", "preferences.other-1.db"},
      {"a pipe in the log's place",
       [this](const std::string& file) {
         SaveCoins(5);
         ASSERT_EQ(mkfifo((file + "-wal").c_str(), 0644), 0);
       },
       "there is a folder or device", "preferences.other-1.db"},
      {"another program's database",
       [](const std::string& file) {
         MakeDatabase(file, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('ann', 3)");
       },
       "another program's data", "preferences.other-1.db"},
      {"another program's table of entries",
       [](const std::string& file) {
         MakeDatabase(file, "CREATE TABLE entries (key, value); INSERT INTO entries VALUES ('coins', 3)");
       },
       "another program's data", "preferences.other-1.db"},
      {"a log without its save",
       [](const std::string& file) { ASSERT_TRUE(WriteFile(file + "-wal", std::string(5000, 'w'))); },
       "without the saved game", "preferences.damaged-1.db-wal"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    test.make(file);
    const auto found = Contents(fs::exists(file) ? file : file + "-wal");

    auto preferences = Opened();
    const std::string kept = folder + "/" + test.kept;
    EXPECT_THAT(preferences->TakeNotices(), ElementsAre(AllOf(HasSubstr(test.told), HasSubstr(kept))));
    EXPECT_THAT(preferences->Entries(), IsEmpty());
    auto keptContents = Contents(kept);
    if (!fs::is_directory(kept)) keptContents = {{found.begin()->first, keptContents.begin()->second}};
    EXPECT_EQ(keptContents, found);

    preferences->SetInt("coins", 9);
    EXPECT_TRUE(preferences->WriteOut());
    preferences->Open(folder);
    EXPECT_EQ(preferences->Int("coins"), 9);
    EXPECT_THAT(preferences->TakeNotices(), IsEmpty());
  }
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideAndNeverOverwritten) {
  const std::function<void(std::string&)> damages[] = {
      [](std::string& bytes) { bytes = "not a database at all"; },
      [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
      [](std::string& bytes) { bytes.replace(3 * 4096, 4096, 4096, '\x55'); },
  };
  std::map<std::string, std::string> keptFiles;
  for (const auto& damage : damages) {
    SaveCoins(5);
    std::string bytes = *ReadFile(file);
    damage(bytes);
    ASSERT_TRUE(WriteFile(file, bytes));
    const std::string aside = fmt::format("{}/preferences.damaged-{}.db", folder, keptFiles.size() + 1);
    keptFiles[aside] = bytes;

    const auto preferences = Opened();
    EXPECT_THAT(preferences->TakeNotices(), ElementsAre(HasSubstr(aside)));
    EXPECT_THAT(preferences->Entries(), IsEmpty());
    preferences->SetInt("coins", 1);
    EXPECT_TRUE(preferences->WriteOut());
  }
  for (const auto& [path, bytes] : keptFiles) EXPECT_TRUE(ReadFile(path) == bytes) << path;
}

TEST_F(PreferencesTest, AFullDiskIsReportedOnceAndTheWritesCatchUpLater) {
  SaveCoins(5);
  auto preferences = Opened();
  int written = 0;
  {
    const FullDisk full;
    for (int frame = 0; frame < 5; ++frame) {
      preferences->SetInt(frame == 0 ? "item" : "coins", frame + 10);
      written += preferences->WriteOut();
    }
  }
  EXPECT_EQ(written, 0);
  EXPECT_EQ(preferences->Int("coins"), 14);
  EXPECT_THAT(preferences->TakeNotices(), ElementsAre(HasSubstr("cannot be saved")));

  EXPECT_TRUE(preferences->WriteOut());
  preferences->Open(folder);
  EXPECT_EQ(preferences->Int("item"), 10);
  EXPECT_EQ(preferences->Int("coins"), 14);
}

TEST_F(PreferencesTest, AReadOnlyFolderStillLoadsAndIsReportedOnce) {
  SaveCoins(5);
  for (const fs::path& path : {fs::path(Env().dataFolder), fs::path(folder).parent_path()}) {
    fs::permissions(path, fs::perms(0755));
  }
  fs::permissions(file, fs::perms(0444));
  fs::permissions(folder, fs::perms(0555));
  // Permissions do not bind root.
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  if (root && seteuid(kNobody) != 0) GTEST_SKIP() << "cannot give up root";

  auto preferences = Opened();
  EXPECT_EQ(preferences->Int("coins"), 5);
  for (int coins : {6, 7}) {
    preferences->SetInt("coins", coins);
    EXPECT_FALSE(preferences->WriteOut());
  }
  EXPECT_THAT(preferences->TakeNotices(), ElementsAre(HasSubstr("read-only")));
  preferences.reset();

  ASSERT_TRUE(!root || seteuid(0) == 0);
  fs::permissions(folder, fs::perms(0755));
}

TEST_F(PreferencesTest, ADamagedSaveInAReadOnlyFolderIsToldAsDamagedAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    int coins;
  };
  const Case cases[] = {
      {"a damaged save",
       [&] {
         std::string bytes = *ReadFile(file);
         bytes.replace(3 * 4096, 4096, 4096, '\x55');
         ASSERT_TRUE(WriteFile(file, bytes));
       },
       0},
      {"a damaged log",
       [&] {
         auto [save, log] = KilledWithCoinsInTheLog();
         log[log.size() - 100] ^= 1;
         ASSERT_TRUE(WriteFile(file, save) && WriteFile(file + "-wal", log));
       },
       5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(folder);
    SaveCoins(5);
    test.damage();
    OpenTheWayIn();
    const auto found = Contents(folder);
    fs::permissions(folder, fs::perms(0555));
    {
      const Unprivileged user;
      if (!user.Binds()) GTEST_SKIP() << "cannot give up root";
      auto preferences = Opened();
      EXPECT_EQ(preferences->Int("coins"), test.coins);
      preferences->SetInt("coins", 6);
      EXPECT_FALSE(preferences->WriteOut());
      EXPECT_THAT(preferences->TakeNotices(),
                  ElementsAre(AllOf(HasSubstr("damaged"), HasSubstr("cannot be saved"))));
    }
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(Contents(folder), found);
  }
}

TEST_F(PreferencesTest, TheLockHoldsInAFolderThatCannotBeRead) {
  Opened();
  OpenTheWayIn();
  fs::permissions(folder, fs::perms(0333));
  {
    const Unprivileged user;
    if (!user.Binds()) GTEST_SKIP() << "cannot give up root";
    auto first = Opened();
    EXPECT_THROW(Opened(), StoreInUseError);
  }
  // Where no lock can be taken, the game cannot know that it runs alone.
  fs::permissions(folder, fs::perms(0755));
  fs::remove(folder + "/game.lock");
  fs::permissions(folder, fs::perms(0111));
  {
    const Unprivileged user;
    Preferences preferences;
    EXPECT_THAT([&] { preferences.Open(folder); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("can be neither read nor written")));
    // A folder that cannot be made guards nothing.
    preferences.Open(folder + "/inside");
    EXPECT_THAT(preferences.TakeNotices(), ElementsAre(HasSubstr("cannot be saved")));
  }
  fs::permissions(folder, fs::perms(0755));
}

TEST_F(PreferencesTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
  auto first = Opened();
  EXPECT_THROW(Opened(), StoreInUseError);
  first->SetInt("coins", 3);
  EXPECT_TRUE(first->WriteOut());
  first.reset();
  EXPECT_EQ(Opened()->Int("coins"), 3);
}

}  // namespace
}  // namespace engine
