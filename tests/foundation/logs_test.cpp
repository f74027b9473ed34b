#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "foundation/game_data_manager.h"
#include "foundation/heard_log.h"
#include "foundation/inhouse/quarn_log.h"
#include "foundation/log.h"
#include "foundation/ui_log_collect.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(SwitchableLog, IsSilentUntilALevelIsSwitchedOn) {
  const HeardLog log;
  Log::e("off");
  Log::SetPrintLogTypes(PrintLogLevel::Warining | PrintLogLevel::Error);
  Log::d("debug");
  Log::w("warning");
  Log::e("error");
  EXPECT_THAT(log.lines, ElementsAre("warning", "error"));
}

TEST(SwitchableLog, ItsObjectOutlivesASceneLoadAndSwitchesNothingOn) {
  const HeardLog log;
  const Ref<SceneObject> holder = Spawn("{name: Log, Log: {}}");
  DefineTemplate("scenes/empty", "{}");
  LoadSceneNow("empty");
  EXPECT_TRUE(holder);
  Log::e("still off");
  EXPECT_TRUE(log.lines.empty());
}

TEST(QuarnLog, BracketsEachItemAndEndsWithTheTime) {
  const HeardLog log;
  QuarnLog::Log("id:", 5);
  QuarnLog::Error(std::vector<std::vector<int>>{{1, 2}, {}});
  QuarnLog::Warning(Ref<SceneObject>(), true, 2.5f);
  QuarnLog::Log();
  QuarnLog::Close();
  QuarnLog::Log("closed");
  Env().playing = false;
  QuarnLog::Print("editing");
  EXPECT_THAT(log.lines, ElementsAre(" [id:]  [5] [时间: 0]",
                                     " [Array1[ [Array2[ [1] , [2] ]] , [Array2[]] ]] [时间: 0]",
                                     " [Null]  [True]  [2.5] [时间: 0]", " [editing] [时间: 0]"));
  EXPECT_THAT(log.levels, ElementsAre(LogLevel::Info, LogLevel::Error, LogLevel::Warning, LogLevel::Info));
}

TEST(QuarnLog, TellsTheTimeOnTheScaledGameClock) {
  SetTimeScale(0.5f);
  StepFrames(60);
  const HeardLog log;
  QuarnLog::Log("late");
  EXPECT_THAT(log.lines, ElementsAre(" [late] [时间: 0.5]"));
}

class LogCollectionTest : public testing::Test {
 protected:
  void Start(const char* channel) {
    GameDataManager::setVal(G_DataType::Channel_ID, channel);
    GameDataManager::setVal(G_DataType::GAME_APP_ID, 300);
    Spawn("UILogCollect: {}");
    StepFrame();
    UILogCollect::Instance->SetSender([this](const std::string& text) { sent.push_back(text); });
  }

  const std::string folder = Env().dataFolder + "/mnt/sdcard/noxLog/300/";
  std::vector<std::string> sent;
};

TEST_F(LogCollectionTest, FatalMessagesAreForwardedOnceOnAnyChannel) {
  Start("1001");
  LogError("ordinary");
  LogInfo("OutOfMemoryException after StackOverflowException");
  // The Kelvin sign lowers to an ASCII "k"; a full-width word stays full-width.
  UILogCollect::Instance->ParseLog("crash", "STAC\u212AOVERFLOWEXCEPTION", LogLevel::Info);
  UILogCollect::Instance->ParseLog("\uFF33tackOverflowException", "", LogLevel::Info);
  UILogCollect::Instance->Object().DestroyNow();
  LogInfo("OutOfMemoryException");
  EXPECT_THAT(sent, ElementsAre("OutOfMemoryException after StackOverflowException=>",
                                "crash=>STAC\u212AOVERFLOWEXCEPTION"));
  EXPECT_FALSE(FolderExists(folder));
}

TEST_F(LogCollectionTest, TheTestChannelFilesErrorsAfterBackingUpAnOldLogOnce) {
  ASSERT_TRUE(WriteFile(folder + "log.txt", "old") && WriteFile(folder + "log_back_0.txt", "older"));
  Start("9999999");
  UILogCollect::Instance->ParseLog("odd", "NullReference", LogLevel::Warning);
  LogWarning("harmless");
  LogError("broken");
  EXPECT_EQ(ReadFile(folder + "log_back_1.txt"), "old");
  const std::string filed = *ReadFile(folder + "log.txt");
  EXPECT_THAT(filed, testing::StartsWith(
                         "odd--------------NullReference--------------2026-03-10 12:00:00\n\nbroken-"));
  EXPECT_THAT(filed, Not(HasSubstr("harmless")));
}

}  // namespace
}  // namespace tamber
