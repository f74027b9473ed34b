/*
 * Starts the game with chosen data folders and checks which folder it picks, what reaches the log
 * and how a refusal reads. The fixture builds its paths below the test environment's data folder.
 * The preferences behind engine::Prefs() outlive a test, so a test that starts the game more than
 * once closes them in between, and the fixture's destructor closes them at the end. Effective
 * user, folder permissions and environment variables also outlast a statement, so the tests that
 * change them put them back.
 */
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
  // Runs even when a failed ASSERT has left the test body early, so the next test does not meet a
  // store that is still open.
  ~GameStartTest() override { engine::Prefs().Close(); }

  Options InFolder() const {
    Options options;
    options.dataFolder = folder;
    return options;
  }

  // Copied when the fixture is built, before PrepareGame can change Env().dataFolder.
  const std::string folder = engine::Env().dataFolder + "/game";
  // Built from folder, so it must stay declared after it: members are initialised in order of
  // declaration.
  const std::string log = folder + "/engine.log";
};

TEST_F(GameStartTest, WhatIsWrongWithTheSaveIsInTheLogToo) {
  ASSERT_TRUE(engine::WriteFile(folder + "/preferences.db", ""));
  PrepareGame(InFolder());
  const std::vector<std::string> notices = engine::Prefs().TakeNotices();
  // An ASSERT, since notices[0] below would be out of range on an empty list.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_THAT(engine::ReadFile(log).value_or(""), HasSubstr(notices[0]));
}

TEST_F(GameStartTest, ASecondGameLeavesTheFirstOnesLogAlone) {
  // Also in a folder that cannot be read, where the lock must not fail.
  for (const fs::perms access : {fs::perms(0755), fs::perms(0733)}) {
    SCOPED_TRACE(int(access));
    // Plays the first game. It opens the folder before the second start and lives until the end of
    // the round.
    engine::Preferences first;
    first.Open(folder);
    ASSERT_TRUE(engine::WriteFile(log, "the first game's log\n"));
    // The unprivileged user has to pass through the parent to reach the folder, so the parent is
    // opened up first.
    fs::permissions(engine::Env().dataFolder, fs::perms(0755));
    // With 0733 others may enter and write but not list. The owner keeps full access, so this
    // restricts only a run that begins as root and drops to kNobody.
    fs::permissions(folder, access);
    // Permissions do not bind root.
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root && seteuid(kNobody) != 0) GTEST_SKIP() << "cannot give up root";
    // EXPECT rather than ASSERT, so that a failure still reaches the lines that restore the user
    // and the permissions.
    EXPECT_THROW(PrepareGame(InFolder()), engine::StoreInUseError);
    // Root must be back before the next line, as kNobody may not change the permissions of a
    // folder that root owns.
    ASSERT_TRUE(!root || seteuid(0) == 0);
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(engine::ReadFile(log), "the first game's log\n");
    EXPECT_FALSE(fs::exists(log + ".old"));
  }
}

/// Sets or unsets environment variables while it lives.
class Environment {
 public:
  // A null value unsets the variable. One that was not set before is kept as nullopt, so that it
  // ends up unset again and not empty.
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* was = std::getenv(name);
      // Copied into a string before setenv, which may invalidate the pointer that getenv gave.
      kept.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
      if (value) setenv(name, value, 1);
      if (!value) unsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : kept) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      if (!value) unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

TEST_F(GameStartTest, TheUsersDataFolderNeverDependsOnTheCurrentFolder) {
  const std::string home = folder + "/home";
  // The ".." shows that the path is normalised: folder/elsewhere/../data must come out as
  // folder/data/tamber.
  const std::string dataHome = folder + "/elsewhere/../data";
  struct Case {
    const char* dataHome;
    const char* home;
    std::string expected;
  };
  // XDG_DATA_HOME counts only when it is absolute; otherwise HOME with /.local/share is used. If
  // HOME is unset, empty or relative as well, no folder is left and the start must throw, which an
  // empty expected path stands for.
  const Case cases[] = {{dataHome.c_str(), home.c_str(), folder + "/data/tamber"},
                        {"relative", home.c_str(), home + "/.local/share/tamber"},
                        {"", home.c_str(), home + "/.local/share/tamber"},
                        {nullptr, nullptr, ""},
                        {nullptr, "", ""},
                        {"relative", "relative", ""}};
  for (const Case& given : cases) {
    SCOPED_TRACE(given.expected);
    const Environment environment{{"XDG_DATA_HOME", given.dataHome}, {"HOME", given.home}};
    if (given.expected.empty()) {
      EXPECT_THAT([] { PrepareGame({}); },
                  testing::ThrowsMessage<std::runtime_error>(HasSubstr("there is no home folder")));
    } else {
      PrepareGame({});
      EXPECT_EQ(engine::Env().dataFolder, given.expected);
    }
    engine::Prefs().Close();
  }
}

TEST_F(GameStartTest, ADataFolderThatCannotBeOneIsNamedWithItsCause) {
  ASSERT_TRUE(engine::WriteFile(folder + "/plain", ""));
  fs::create_symlink(folder + "/nowhere", folder + "/dangling");
  // Each folder asked for comes with the cause to be named. For a path below a bad one the blame
  // goes to the part that is bad: plain/saves is answered with "plain is a file".
  const std::pair<std::string, std::string> cases[] = {
      {folder + "/plain", folder + "/plain is a file"},
      {folder + "/plain/saves", folder + "/plain is a file"},
      {folder + "/dangling", folder + "/dangling is a link to " + folder + "/nowhere, which does not exist"},
      {folder + "/dangling/saves", "/dangling is a link"}};
  for (const auto& [dataFolder, cause] : cases) {
    Options options;
    options.dataFolder = dataFolder;
    EXPECT_THAT([&] { PrepareGame(options); }, testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                                                   HasSubstr(cause), testing::Not(HasSubstr("\n")))))
        << dataFolder;
  }
  // A link to a folder is a folder.
  fs::create_directory(folder + "/real");
  fs::create_symlink(folder + "/real", folder + "/linked");
  PrepareGame(InFolder());
  engine::Prefs().Close();
  Options linked;
  linked.dataFolder = folder + "/linked";
  PrepareGame(linked);
  // Looks under the real name, not the link, to show that the files landed in the link's target.
  EXPECT_TRUE(fs::exists(folder + "/real/preferences.db") || fs::exists(folder + "/real/game.lock"));
}

}  // namespace
}  // namespace tamber
