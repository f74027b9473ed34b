#include "app/game.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

namespace tamber {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class GameStartTest : public testing::Test {
 protected:
  ~GameStartTest() override { engine::Prefs().Close(); }

  Options InFolder() const {
    Options options;
    options.dataFolder = folder;
    return options;
  }

  const std::string folder = engine::Env().dataFolder + "/game";
  const std::string log = folder + "/engine.log";
};

TEST_F(GameStartTest, WhatIsWrongWithTheSaveIsInTheLogToo) {
  ASSERT_TRUE(engine::WriteFile(folder + "/preferences.db", ""));
  PrepareGame(InFolder());
  const std::vector<std::string> notices = engine::Prefs().TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_THAT(engine::ReadFile(log).value_or(""), HasSubstr(notices[0]));
}

TEST_F(GameStartTest, ASecondGameLeavesTheFirstOnesLogAlone) {
  // Also in a folder that cannot be read, where the lock must not fail.
  for (const fs::perms access : {fs::perms(0755), fs::perms(0733)}) {
    SCOPED_TRACE(int(access));
    engine::Preferences first;
    first.Open(folder);
    ASSERT_TRUE(engine::WriteFile(log, "the first game's log\n"));
    fs::permissions(engine::Env().dataFolder, fs::perms(0755));
    fs::permissions(folder, access);
    // Permissions do not bind root.
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root && seteuid(kNobody) != 0) GTEST_SKIP() << "cannot give up root";
    EXPECT_THROW(PrepareGame(InFolder()), engine::StoreInUseError);
    ASSERT_TRUE(!root || seteuid(0) == 0);
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(engine::ReadFile(log), "the first game's log\n");
    EXPECT_FALSE(fs::exists(log + ".old"));
  }
}

}  // namespace
}  // namespace tamber
