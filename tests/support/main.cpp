#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/math/random.h"
#include "engine/scene/frame.h"
#include "support/start_values.h"

namespace tamber::test {
namespace {

std::vector<StartValues::Restore>& Lists() {
  static std::vector<StartValues::Restore> lists;
  return lists;
}

}  // namespace

StartValues::StartValues(Restore restore) { Lists().push_back(restore); }

void StartValues::RestoreAll() {
  for (const Restore restore : Lists()) restore();
}

}  // namespace tamber::test

namespace {

namespace fs = std::filesystem;

/// Gives each test the start of a process of its own: an empty data folder, the baked content, seed 1, a
/// fixed calendar and no objects. CTest runs each test alone, but a whole program must pass in any order too.
class FreshProcessForEachTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    std::string made = fs::temp_directory_path() / "tamber-test-XXXXXX";
    if (!mkdtemp(made.data())) throw std::runtime_error("no temporary data folder");
    folder = made;
    engine::Env() = engine::Environment{};
    engine::Env().dataFolder = folder;
    engine::Env().contentFolder = engine::ContentFolderOfProgram();
    engine::SetCalendar(engine::DateTime::From(2026, 3, 10, 12));
    engine::SeedRandom(1);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(engine::TakeFaults(), 0) << "faults were logged";
    engine::Shutdown();
    EXPECT_EQ(engine::TakeFaults(), 0) << "faults were logged while the objects were destroyed";
    // A finger or key left down would reach the next test's first frame.
    engine::input::FeedReleaseAll();
    engine::SetPaused(false);
    engine::StepFrame();
    engine::TakeFaults();
    engine::SetTimeScale(1);
    tamber::test::StartValues::RestoreAll();
    engine::Prefs().RemoveAll();
    engine::Prefs().WriteOut();
    engine::FinishWrites();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

 private:
  std::string folder;
};

}  // namespace

namespace {

/// Set in the environment of a program that runs one test for the program that started it.
constexpr const char* kAloneVariable = "TAMBER_TEST_ALONE";

struct Finished {
  int status = -1;
  std::string output;
};

/// Runs this program again with `arguments` and the marker set, and gathers what it writes.
Finished RunAgain(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a test's output");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  setenv(kAloneVariable, "1", 1);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  unsetenv(kAloneVariable);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);

  Finished finished;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    finished.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start a test: ") + std::strerror(spawned));
  while (waitpid(child, &finished.status, 0) < 0 && errno == EINTR) {
  }
  return finished;
}

/// The full names of the tests that the given options select, as `--gtest_list_tests` prints them.
std::vector<std::string> SelectedTests(std::vector<std::string> arguments) {
  arguments.push_back("--gtest_list_tests");
  const Finished listing = RunAgain(arguments);
  if (!WIFEXITED(listing.status) || WEXITSTATUS(listing.status) != 0)
    throw std::runtime_error("cannot list the tests:\n" + listing.output);
  std::vector<std::string> names;
  std::string suite;
  std::size_t start = 0;
  while (start < listing.output.size()) {
    std::size_t end = listing.output.find('\n', start);
    if (end == std::string::npos) end = listing.output.size();
    std::string_view line(listing.output.data() + start, end - start);
    start = end + 1;
    line = line.substr(0, line.find("  #"));  // the value of a parameterised test follows its name
    if (line.empty()) continue;
    if (line.front() != ' ') {
      suite = line;
    } else {
      names.push_back(suite + std::string(line.substr(line.find_first_not_of(' '))));
    }
  }
  return names;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

/// Runs each selected test in a process of its own, so that no test meets what an earlier one left in the
/// process: the game keeps single instances and caches for the whole of its one run. Prints the output of
/// the tests that fail, and a line for each that passes.
int RunEachAlone(const std::vector<std::string>& arguments, const std::vector<std::string>& names) {
  std::vector<std::string> failed;
  const auto began = std::chrono::steady_clock::now();
  for (const std::string& name : names) {
    std::vector<std::string> one = arguments;
    one.push_back("--gtest_filter=" + name);
    const auto start = std::chrono::steady_clock::now();
    const Finished run = RunAgain(one);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    const bool passed = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    if (passed) {
      std::printf("[       OK ] %s (%lld ms)\n", name.c_str(), static_cast<long long>(ms));
    } else {
      std::printf("%s[  FAILED  ] %s (%s)\n", run.output.c_str(), name.c_str(), Describe(run.status).c_str());
      failed.push_back(name);
    }
    std::fflush(stdout);
  }
  const auto total =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
  std::printf("[==========] %zu tests ran, each in a process of its own (%lld ms total)\n", names.size(),
              static_cast<long long>(total));
  std::printf("[  PASSED  ] %zu tests.\n", names.size() - failed.size());
  if (!failed.empty()) {
    std::printf("[  FAILED  ] %zu tests, listed below:\n", failed.size());
    for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  }
  return failed.empty() ? 0 : 1;
}

/// Whether the options ask for something other than running tests, or this process is the one test.
bool RunsHere(int argc, char** argv) {
  if (std::getenv(kAloneVariable)) return true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--gtest_list_tests" || option == "--help" || option == "-h" ||
        option.starts_with("--gtest_repeat"))
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!RunsHere(argc, argv)) {
    try {
      const std::vector<std::string> arguments(argv, argv + argc);
      const std::vector<std::string> names = SelectedTests(arguments);
      if (names.size() > 1) return RunEachAlone(arguments, names);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEachTest);
  return RUN_ALL_TESTS();
}
