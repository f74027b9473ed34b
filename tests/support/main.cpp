#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

class FailOnFaults : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(engine::TakeFaults(), 0) << "faults were logged";
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  std::string folder = fs::temp_directory_path() / "tamber-test-XXXXXX";
  if (!mkdtemp(folder.data())) return EXIT_FAILURE;
  engine::Env().dataFolder = folder;
  engine::Env().contentFolder = engine::ContentFolderOfProgram();
  engine::SetCalendar(engine::DateTime::From(2026, 3, 10, 12));
  testing::UnitTest::GetInstance()->listeners().Append(new FailOnFaults);

  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return result;
}
