/*
 * Exercises the iOS bridge: login, server requests, adverts, alerts, sharing and log records, as
 * the game calls them on an iPhone. Most callbacks write to the file-wide list heard, which Heard
 * empties after stepping the engine for a second. Dialogs and adverts open as pages, so a test has
 * to press a button with Choose before their result can arrive. Several steps build on earlier
 * ones in the same test, such as a callback that stays registered or a nickname that was changed.
 */
#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/json.h"
#include "platform/ios/ios_log_sdk.h"
#include "platform/ios/ios_sdk_manager.h"
#include "standins/log_sdk.h"
#include "standins/maker/maker_server.h"
#include "standins/settings.h"
#include "standins/standins.h"
#include "standins/stored_state.h"
#include "support/scene_test.h"
#include "ui/game_helper.h"

namespace tamber::standins {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;

// Kept at file scope so that lambdas without captures can pass Hear. It outlives a fixture, so a
// test that reads it directly also empties it; leftovers would trip the "answered at once" check
// in Heard.
std::vector<std::string> heard;
void Hear(const std::string& text) { heard.push_back(text); }

/// The game's iOS bridge objects on the iPhone, over the stand-ins, logged in.
class IosSdkTest : public testing::Test {
 protected:
  IosSdkTest() {
    // Set before Install and before any object is created, so both already find an iPhone.
    engine::Env().platform = engine::Platform::IPhone;
    Install();
    engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
    engine::Spawn("{name: IOSSDKManager, IOSSDK: {}, IOSLogSDK: {}, IOSSDKManager: {}}");
    manager = IOSSDKManager::instance();
    // Gives the login answer time to arrive; the first test reads the account from the manager
    // without stepping again.
    engine::StepSeconds(1);
  }

  /// What the callbacks hear within a second, after nothing in the frame of the call.
  static std::vector<std::string> Heard(const std::function<void()>& call) {
    call();
    EXPECT_THAT(heard, IsEmpty()) << "answered at once";
    engine::StepSeconds(1);
    return std::exchange(heard, {});
  }
  static void Choose(int button) { UIManager::instance->GetTopPanel()->Send("OnChoose", button); }

  engine::Ref<IOSSDKManager> manager;
};

TEST_F(IosSdkTest, TheLoginAnswerNamesTheAccountThatTheOtherEntriesGive) {
  EXPECT_EQ(manager->channelId, "8000000");
  EXPECT_EQ(manager->channelId, IOSSDK::GetChannelID());
  EXPECT_EQ(manager->nickName, IOSSDK::GetNickname());
  EXPECT_EQ(manager->GetUid(), std::to_string(MakerServer::Uid()));
  EXPECT_TRUE(IOSSDK::IsNetWork() && IOSSDK::HasAdType(1) && IOSSDK::CanShowAd(1));
  EXPECT_EQ(IOSSDK::GetAppArchivePath(), StateFolder());

  engine::Env().offline = true;
  const std::string uid = manager->GetUid();
  EXPECT_THAT(Heard([] { IOSSDK::InitGameCenter(Hear); }), ElementsAre("no network"));
  // Feeding the offline answer to the manager must not wipe the uid it got from the earlier login.
  manager->initSDK("no network");
  EXPECT_EQ(manager->GetUid(), uid);
  EXPECT_FALSE(IOSSDK::IsNetWork());
  EXPECT_THAT(Heard([] { IOSSDK::GetScoreList("2", Hear); }), ElementsAre(""));
}

TEST_F(IosSdkTest, EachServerRequestIsAnsweredOnceOnALaterFrame) {
  // Pairs a request with a key that its JSON answer has to contain; the key also labels a failure.
  const std::pair<std::function<void()>, std::string> requests[] = {
      {[] { IOSSDK::GetUserMsg(Hear); }, "uid"},
      {[] { IOSSDK::UpdateNickname("小狐狸", Hear); }, "status"},
      {[] { IOSSDK::GetCDKey("tamber", Hear); }, "status"},
      {[] { IOSSDK::GetPacksListT(Hear); }, "param"},
      {[] { IOSSDK::PkBaomin("2", Hear); }, "baomin"},
      {[] { IOSSDK::GetScoreList("2", Hear); }, "data"},
      {[] { IOSSDK::AddRankDataT("900000", Hear); }, "status"},
      {[] { IOSSDK::GetAddRankT("0", Hear); }, "data"},
      {[] { IOSSDK::GetZhengBaiSai("Zhengbasai", Hear); }, "data"},
      {[] { IOSSDK::AddScore(R"({"totalScore":1600})", "Zhengbasai", Hear); }, "data"},
      {[] { IOSSDK::GetPvpRank("0", Hear); }, "status"},
      {[] { IOSSDK::GameArchive("save", Hear); }, "status"},
  };
  for (const auto& [request, key] : requests) {
    const std::vector<std::string> answers = Heard(request);
    // Stops the test here on a wrong count, because the next line reads the first answer.
    ASSERT_EQ(answers.size(), 1u) << key;
    EXPECT_TRUE(Json::Parse(answers[0]).Has(key)) << answers[0];
  }
  EXPECT_EQ(IOSSDK::GetNickname(), "小狐狸");
  // Stands outside the table because this answer is plain text, not a JSON object.
  EXPECT_THAT(Heard([] { IOSSDK::GetRateT("900000", Hear); }), ElementsAre("100%_0"));

  // The setting uses the native entry's name, not the name of the bridge method called below.
  Settings::Set("failures._GameCenterGetScoreList", "silent");
  EXPECT_THAT(Heard([] { IOSSDK::GetScoreList("2", Hear); }), IsEmpty());
}

TEST_F(IosSdkTest, AdvertsAlertsAndSharesAnswerWithThePressedButton) {
  std::vector<std::string> adverts;
  // The callback is handed over once and the later calls pass none, so it has to stay registered.
  // Button 0 gives true with code 1, button 1 gives false with code 2, and offline gives false
  // with code -2 without a press.
  IOSSDK::ShowAdAndVideo(3, [&](bool played, int kind, AdResultCode code, float value) {
    adverts.push_back(fmt::format("{} {} {} {}", played, kind, int(code), value));
  });
  Choose(0);
  engine::StepSeconds(1);
  IOSSDK::ShowAdAndVideo(3);
  Choose(1);
  engine::StepSeconds(1);
  engine::Env().offline = true;
  IOSSDK::ShowAdAndVideo(3);
  engine::StepSeconds(1);
  EXPECT_THAT(adverts, ElementsAre("true 1 1 0", "false 1 2 0", "false 1 -2 0"));
  engine::Env().offline = false;

  // Cleared in place, since the callback registered above still writes to this list.
  adverts.clear();
  IOSSDK::ShowDomobVideo(1, Hear);
  Choose(0);
  engine::StepSeconds(1);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("1_1_0"));
  EXPECT_THAT(adverts, ElementsAre("true 1 1 0")) << "the advert slot hears a video too";

  // An alert answers with the index of the pressed button as text, hence "1" and then "0".
  for (const int button : {1, 0}) {
    IOSSDKManager::ShowIOSAlertView("恢复购买", "恢复?", "是", "否", Hear);
    Choose(button);
    engine::StepSeconds(1);
  }
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("1", "0"));

  // Button 1 must leave the first share unspent, so it is tried before button 0, which uses it up.
  IOSSDKManager::ShareWeChat("100");
  Choose(1);
  engine::StepSeconds(1);
  EXPECT_TRUE(IOSSDKManager::isFirstShare());
  IOSSDKManager::ShareWeChat("100");
  Choose(0);
  engine::StepSeconds(1);
  EXPECT_FALSE(IOSSDKManager::isFirstShare());

  IOSSDK::ShowBigAd();
  ASSERT_TRUE(UIManager::instance->GetTopPanel()) << "a full-screen advert is a page";
  // Neither opening nor closing this page needs a step of the engine.
  Choose(0);
  EXPECT_FALSE(UIManager::instance->GetTopPanel());

  EXPECT_THAT(Heard([&] { manager->GetIOSGameCenterFriends(Hear); }), ElementsAre("[]"));
  // Shows that nothing earlier in the test asked to quit, so the request below comes from ExitApp.
  EXPECT_FALSE(engine::QuitRequested());
  IOSSDKManager::ExitApp();
  EXPECT_TRUE(engine::QuitRequested());
}

TEST_F(IosSdkTest, LogRecordsAndRankDataReachTheServer) {
  const auto& logs = IOSLogSDKManager::Instance();
  logs.InitLog(1);
  logs.SetDeathScore(5);
  logs.SetDeathHeroId("101");
  EXPECT_THAT(Heard([&] { logs.SendLog(1, Hear); }), ElementsAre(R"({"status":1})"));
  const Json record = ReadLogRecords("death").back();
  // Joins both fields to check them in one comparison: "5" and "101" give "5101".
  EXPECT_EQ(record["DeathScore"].Text() + record["DeathHeroId"].Text(), "5101");

  logs.InitRankData();
  logs.SetGameScore(900000);
  logs.UploadRankData();
  // No time passes between the upload and this query, so the upload has to count before the query
  // is answered.
  const std::vector<std::string> answers = Heard([] { IOSSDK::GetAddRankT("0", Hear); });
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Json::Parse(answers[0])["data"]["myrank"]["score"].Int(), 900000);
}

}  // namespace
}  // namespace tamber::standins
