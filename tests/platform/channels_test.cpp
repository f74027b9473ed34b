/*
 * Runs the channel adapters one after another on a single started game and compares the host calls
 * that their life-cycle methods make. Choose sets the symbol and scene type, initializes the
 * manager again and returns the adapter now in force; the test then steps that adapter through its
 * methods. The adapter and the current channel are shared state, so every case has to choose
 * afresh before it checks anything.
 */
#include "foundation/game_data_manager.h"
#include "platform/platform_test.h"
#include "platform/sdk_manager.h"

namespace tamber {
namespace {

// Symbol and type must be set before Initialize, which picks the adapter from them. The reference
// is to the manager's present adapter, so fetch a new one after another call.
SDKInstance& Choose(const char* symbol, SDKType type = SDKType::None) {
  SDKManager::Instance()->scriptDefineSymbol = symbol;
  SDKManager::Instance()->type = type;
  SDKManager::Instance()->Initialize();
  return SDKManager::Adapter();
}

TEST_F(PlatformTest, EachChannelMakesItsOwnCalls) {
  struct Case {
    const char* symbol;
    SDKType sceneType;
    int channel;
    /// Of the start, a login, a switch of account and a pause.
    const char* calls;
  };
  const char* baidu =
      "com.tovr.baidusdk.api.BaiDuSDKAPI.init(activity,False)|||com.tovr.baidusdk.api.BaiDuSDKAPI.gamePause("
      ")";
  const char* tencent = "|com.tovr.pellrunner.api.TencentApi.getAward(activity)||";
  const char* xiaomi = "com.tovr.sdkmi.api.SDKMiAPI.initMiSDK(activity)|||";
  // A recognized symbol wins over the scene's type: "qihoo" with MI gives channel 1. With an empty
  // symbol the type decides, and MI then gives channel 0. Different spellings may share an
  // adapter's calls and still differ in channel, as "baidu" (4) and "Baidu2" (11) do.
  const Case cases[] = {
      {"qihoo", SDKType::MI, 1,
       "com.tovr.sdk360.api.SDK360API.init(activity)|com.tovr.sdk360.api.SDK360API.isLandScapeLogin(False)|"
       "|"},
      {"tencent", {}, 2, tencent},
      {"tecent", {}, 2, tencent},
      {"qq", {}, 3, tencent},
      {"baidu", {}, 4, baidu},
      {"Baidu2", {}, 11, baidu},
      {"cmmm", SDKType::MI, 7, xiaomi},
      {"uuc", {}, 12, "|||"},
      {"pps", {}, 13, "|showWebPage(role)||"},
      {"pure", {}, 14, "|||"},
      {"anzhi", {}, 15, "com.tovr.anzhisdk.AnZhiSDK.init(activity)|com.tovr.anzhisdk.AnZhiSDK.login()||"},
      {"momo", {}, 16, "|com.tovr.momosdk.api.MomoSdkApi.momoLogin()||"},
      {"letv",
       {},
       17,
       "|com.tovr.leshisdk.api.LeShiSDKAPI.leShiLogin()|com.tovr.leshisdk.api.LeShiSDKAPI.leShiSwitchUser()"
       "|"},
      {"lenvov",
       {},
       18,
       "android.app.Activity.preLoadVideo(com.lestore.ad.sdk.listener.VideoAdvertListener)|||"},
      {"", SDKType::MI, 0, xiaomi},
  };
  Start();
  // Collects the calls since the last look, without the setPlayer ones, which are not specific to
  // a channel and would clutter each row.
  const auto made = [&] {
    Lines calls = host->Take();
    std::erase_if(calls, [](const std::string& call) { return call.starts_with("setPlayer"); });
    return engine::Join(calls, " ");
  };
  for (const auto& [symbol, sceneType, channel, calls] : cases) {
    SDKInstance& adapter = Choose(symbol, sceneType);
    // The first entry holds the calls of Choose itself. Three more follow, so a row always has
    // three bars, even for an adapter that does nothing.
    Lines steps = {made()};
    for (const auto step : {&SDKInstance::Login, &SDKInstance::SwitchAccount, &SDKInstance::OnGamePause}) {
      (adapter.*step)();
      steps.push_back(made());
    }
    EXPECT_EQ(engine::Join(steps, "|"), calls) << symbol;
    EXPECT_EQ(int(GameDataManager::getCurrentChannel()), channel) << symbol;
    adapter.SubmitScore(5);
    EXPECT_THAT(made(), testing::HasSubstr(R"(addRankDataT({"score":5,)")) << symbol;
  }
}

TEST_F(PlatformTest, ALenovoVideoCountsWhenItIsDismissed) {
  Start();
  std::vector<bool> results;
  Choose("lenvov").ShowVideo([&](bool watched) { results.push_back(watched); });
  EXPECT_EQ(host->calls.back(), "android.app.Activity.startVideoShow()");
  // The first two events decide nothing. Dismissal counts as watched, and a failed request as not
  // watched, which gives true and then false.
  for (const char* event :
       {"onVideoRequestSuccess", "onVideoShowSuccess", "onVideoDismiss", "onVideoRequestFailed"}) {
    host->listener->call(event, {});
  }
  EXPECT_THAT(results, testing::ElementsAre(true, false));
}

}  // namespace
}  // namespace tamber
