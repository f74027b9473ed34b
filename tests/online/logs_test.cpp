/*
 * Checks which log records the game sends and what they contain. A record is a run of SDK calls:
 * initLogT with its kind, one setter for each field, then sendLogT with the same kind. Tests
 * prepare the game's shared data, cause a spend, a payment, the end of a run or a page change, and
 * compare the calls noted by the phone. Reading the calls also clears them, so a test can drop
 * what its own preparation caused.
 */
#include "engine/io/web.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"
#include "foundation/heard_log.h"
#include "online/logs/log_page.h"
#include "online/logs/log_sender.h"
#include "online/logs/step_logs.h"
#include "online/online_test.h"
#include "shop/payment/payment_manager.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

using LogsTest = OnlineTest;

TEST_F(LogsTest, ASpendCarriesTheIntentUnlessItAsksForNoRecord) {
  SetCount(ItemID::Diamond, 100);
  GameDataManager::SetGameMode(4);
  // The intent supplies item 800 and count 1 to the record of the spend that follows.
  LogSender::SaveIntentPayInfo(PayReason::Buy, 800, 1, -1, PayPos::商店界面, "");
  TakeCalls();
  // Neither a spend without a log nor a gain makes a call. They do not use up the intent either,
  // since the record below still carries item 800.
  ItemManager::instance->UseItemWithoutLog(ItemID::Diamond, 30);
  ItemManager::instance->AddItem(ItemID::Diamond, 5);
  EXPECT_THAT(TakeCalls(), IsEmpty());

  ItemManager::instance->UseItem(ItemID::Diamond, 30);
  EXPECT_THAT(TakeCalls(),
              ElementsAre("initLogT(2)", "setConsumeHeroId(1_800_1_0_0_4)", "setConsumeCardNum(1)",
                          "setConsumeItemId(800)", "setConsumeDistance(-9999)", "setConsumeDiamondNum(30)",
                          "setConsumePath(12)", "setConsumeMaxLevel(0)", "sendLogT(2,OnSendLogResult)"));
}

TEST_F(LogsTest, AFieldThatTheLogSdkRefusesIsReportedAndTheRecordGoesOn) {
  struct RefusingHost : RecordingHost {
    NativeValue CallStatic(std::string_view className, std::string_view method,
                           const NativeArguments& arguments) override {
      // Throws before the call is noted, so a refused setter is missing from Take. One of the two
      // takes text and the other a number, which covers both ways of calling.
      if (method == "setConsumeCardNum" || method == "setConsumeHeroId")
        throw std::runtime_error("no such field");
      return RecordingHost::CallStatic(className, method, arguments);
    }
  };
  const auto host = std::make_shared<RefusingHost>();
  // Replaces the phone as the receiver, so the calls have to be read from this host.
  SetNativeHost(host);
  std::vector<std::string> errors;
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  LogSender::instance->sendConsumeLog(30, 1, 800);
  RemoveLogListener(listener);
  EXPECT_THAT(errors, ElementsAre("调用日志方法(string) :: setConsumeHeroId 发生了错误。no such field",
                                  "调用日志方法(int) :: setConsumeCardNum 发生了错误。no such field"));
  std::vector<std::string> made;
  for (const std::string& call : host->Take())
    made.push_back(call.substr(call.rfind('.', call.find('(')) + 1));
  EXPECT_THAT(made, ElementsAre("initLogT(2)", "setConsumeItemId(800)", "setConsumeDistance(-9999)",
                                "setConsumeDiamondNum(30)", testing::StartsWith("setConsumePath("),
                                "setConsumeMaxLevel(0)", "sendLogT(2,OnSendLogResult)"));
}

TEST_F(LogsTest, ADeathRecordDescribesTheRun) {
  Own(ItemID::Role1, 3);
  GameDataManager::setVal(G_DataType::Role_Id, ItemID::Role1);
  GameDataManager::setVal(G_DataType::Pet_ID, -1);
  GameDataManager::setVal(G_DataType::Rider_ID, -1);
  GameDataManager::setVal(G_DataType::Snow_Board_Index, 961);
  // Fractions are cut, not rounded: the distance 99.9 is sent as 99 and the time 61.8 as 61. Two
  // uses of item 20 become "20_2".
  GameDataManager::setVal(G_DataType::Score_Game, 4200);
  GameDataManager::setVal(G_DataType::Distance_Game, 99.9f);
  GameDataManager::addCostItem(ItemID::Magnet, 2);
  DynamicData::RunTime = 61.8f;
  LogSender::sendPlayLog(false);
  EXPECT_THAT(TakeCalls(),
              IsSupersetOf({"initLogT(1)", "setDeathHeroId(100_3_-1_-1_-1_-1_961_1_0)", "setDeathScore(4200)",
                            "setDeathDistance(99)", R"(setDeathItemCosts(["20_2"]))", "setDeathResult(0)",
                            "setDeathGameTime(61)"}));
}

TEST_F(LogsTest, ARunWithoutSpendsAndTheLevelReachedAreRecordedPlainly) {
  LogSender::sendPlayLog(true);
  // A run without spends still sends its list, as an empty one.
  EXPECT_THAT(TakeCalls(), IsSupersetOf({"setDeathItemCosts([])", "setDeathResult(1)"}));

  EXPECT_EQ(LogSender::MaxLevel(), 0) << "before level mode";
  GameDataManager::SetHasEnterLevelMode();
  // The level is the GameLevel count plus one, so a count of 4 gives 5. Before level mode is
  // entered it is 0.
  EXPECT_EQ(LogSender::MaxLevel(), 1);
  SetCount(ItemID::GameLevel, 4);
  EXPECT_EQ(LogSender::MaxLevel(), 5);
}

TEST_F(LogsTest, OnlyAPaidChargeOfTheTableIsRecorded) {
  constexpr int kCharge = 20;
  // Calling the manager's result event directly reports payments without making any.
  const auto& announce = PaymentManager::instance->onPayResult;
  announce(-1, PaymentResultCode::PAYMENT_FAILED, kCharge, false);
  // This payment succeeds, but its id is not in the charge table, so there is nothing to record.
  announce(-1, PaymentResultCode::PAYMENT_SUCCESS, 987654, false);
  EXPECT_THAT(TakeCalls("initLogT"), IsEmpty());

  announce(-1, PaymentResultCode::PAYMENT_SUCCESS, kCharge, false);
  // The price comes from the table, so a changed price does not break the test.
  const std::string money =
      "setChargeMoney(" + FloatText(PaymentManager::instance->getChargeItem(kCharge)->money) + ")";
  EXPECT_THAT(TakeCalls(), IsSupersetOf<std::string>(
                               {"initLogT(3)", "setChargeId(20)", money, "sendLogT(3,OnSendLogResult)"}));
}

TEST_F(LogsTest, WithoutANetworkOnlyPageJumpsAreSent) {
  // The run, the spend and the debug record leave no calls behind; the page jump is sent in full,
  // with its empty remark.
  service->network = false;
  LogSender::sendPlayLog(true);
  ItemManager::instance->UseItem(ItemID::Coin, 1);
  LogSender::instance->SendDebugLog(true, 1, "");
  LogSender::SendPageLog(false, "主界面", "无尽模式按钮", "");
  EXPECT_THAT(TakeCalls(),
              ElementsAre("initLogT(8)", "setPageType(2)", "setPageFrom(主界面)", "setPageTo(无尽模式按钮)",
                          "setPageRemark()", "sendLogT(8,OnSendLogResult)"));
}

TEST_F(LogsTest, OnlyAnAcceptedListReplacesTheSwitches) {
  LogSender& sender = *LogSender::instance;
  // The first answer is the accepted one and has to come first, because the others are checked
  // against the switches it sets. Its status and one of its flags are text, and both are read as
  // numbers. The rest have a refused status, an empty list, broken JSON and no text.
  for (const char* answer : {R"({"status":"1","data":[1,"0",1]})", R"({"status":0,"data":[0]})",
                             R"({"status":1,"data":[]})", "{", ""}) {
    sender.onGotInitLog(answer);
    EXPECT_THAT(sender.logsFlag, ElementsAre(1, 0, 1)) << answer;
  }
  // Kinds count from 1, as in initLogT: charges are 3 and find the third flag on, spends are 2 and
  // find the second off. Page jumps are 8, beyond the three flags, and count as off.
  EXPECT_TRUE(sender.CanSendLog(_LogType::计费日志));
  EXPECT_FALSE(sender.CanSendLog(_LogType::消费日志));
  EXPECT_FALSE(sender.CanSendLog(_LogType::页面跳转日志));
}

TEST_F(LogsTest, ThePaymentSdkFollowsTheTopPage) {
  const auto five = Spawn("LogPage: {pageId: 5}"), seven = Spawn("LogPage: {pageId: 7}"),
             fiveAgain = Spawn("LogPage: {pageId: 5}");
  Spawn("LogPage: {pageId: 0}")->SetActive(false);
  // Closing the first 5 leaves the later 5 on top, closing that one leaves 7, and closing 7 leaves
  // 0. Opening a page sets the id and writes a page log, while closing one only sets the id. The
  // page with id 0 causes no calls.
  for (const auto& page : {five, fiveAgain, seven}) page->SetActive(false);
  EXPECT_THAT(TakeCalls(),
              ElementsAre("setMapid(5)", "writePageLog(5)", "setMapid(7)", "writePageLog(7)", "setMapid(5)",
                          "writePageLog(5)", "setMapid(5)", "setMapid(7)", "setMapid(0)"));

  const HeardLog log;
  Spawn("{name: Nameless, LogPage: {pageId: 0}}")->SetActive(false);
  // The warning comes once, although the page is both opened and closed.
  EXPECT_EQ(std::ranges::count(log.lines, "Nameless 的界面ID设置为非正数，请检查预制体脚本设置"), 1);
  five->SetActive(true);
  // Page 9 is not open, so the top stays 5, but its id is still sent to the SDK again.
  LogPageManager::Instance()->Remove(9);
  EXPECT_EQ(LogPageManager::Instance()->TopPageId(), 5);
  EXPECT_THAT(TakeCalls(), ElementsAre("setMapid(5)", "writePageLog(5)", "setMapid(5)"));
}

TEST(StepLogs, TheGateOpensOnceForEachFlag) {
  DevieceLogManager& gate = DevieceLogManager::instance();
  PlayerUtils::Save("appLog", "3");
  EXPECT_TRUE(gate.NeedSendStep());
  // Closes the gate for the saved flag 3 only; saving 4 opens it again.
  gate.SendStartGameStep();
  EXPECT_FALSE(gate.NeedSendStep());
  PlayerUtils::Save("appLog", "4");
  EXPECT_TRUE(gate.NeedSendStep());
}

TEST(StepLogs, TheLoaderPostsItsStepAndLeaves) {
  LocalRequest seen;
  SetLocalServer(
      [&](const LocalRequest& request) { return seen = request, LocalAnswer{.status = 500, .body = ""}; });
  const Ref<NetLoader> loader = SceneObject::Create("Loader")->Add<NetLoader>();
  loader->startSendLog(7);
  // The reference turns empty when the loader is destroyed, which has to happen even though the
  // server answers 500.
  EXPECT_TRUE(StepUntil([&] { return !loader; }));
  EXPECT_TRUE(seen.post);
  EXPECT_EQ(seen.path, "/game/addAppLog");
  EXPECT_THAT(seen.fields.Encode(), testing::MatchesRegex("type=7&imei=.+&name=.+&app_id=225"));
}

}  // namespace
}  // namespace tamber
