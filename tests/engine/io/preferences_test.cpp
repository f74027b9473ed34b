#include "engine/io/preferences.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/math/random.h"
#include "support/full_disk.h"
#include "support/scene_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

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

  /// Buys one item a frame for ever, and tells the pipe after each.
  [[noreturn]] void ShopUntilKilled(int pipe) const {
    Prefs().Open(folder);
    for (;;) {
      Post([] {
        const int bought = Prefs().Int("items") + 1;
        Prefs().SetInt("coins", -10 * bought);
        Prefs().SetText("receipt", std::string(bought % 50 * 1000, 'r'));
        Prefs().SetInt("items", bought);
      });
      StepFrame();
      const int saved = Prefs().Int("items");
      if (write(pipe, &saved, sizeof saved) < 0) _exit(1);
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
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) ShopUntilKilled(ends[1]);
    close(ends[1]);

    // Every third game is killed while it may still be opening the store.
    int saved = 0;
    if (round % 3 != 0) {
      EXPECT_GT(read(ends[0], &saved, sizeof saved), 0);
    }
    usleep(random.Int(0, round % 3 == 0 ? 4000 : 20000));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    while (read(ends[0], &saved, sizeof saved) > 0) continue;
    close(ends[0]);

    const auto preferences = Opened();
    const int items = preferences->Int("items");
    ASSERT_THAT(preferences->TakeNotices(), IsEmpty());
    ASSERT_GE(items, saved);
    ASSERT_EQ(preferences->Int("coins"), -10 * items);
    ASSERT_EQ(std::ssize(preferences->Text("receipt")), items % 50 * 1000);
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
