#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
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
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

 private:
  std::string folder;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEachTest);
  return RUN_ALL_TESTS();
}
