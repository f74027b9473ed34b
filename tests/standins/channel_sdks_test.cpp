/*
 * Drives the channel adapters that SDKManager picks by a define symbol and checks when and how
 * often they answer a login or a video. The fixture builds the canvas and manager objects and
 * collects login results in logins. A test picks an adapter, calls it, then steps the engine,
 * since answers arrive on later frames.
 */
#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "platform/sdk_manager.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "standins/standins.h"
#include "support/scene_test.h"
#include "ui/game_helper.h"

namespace tamber::standins {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The shipped managers on an Android phone whose stores' SDKs are the stand-ins.
class ChannelSdksTest : public testing::Test {
 protected:
  ChannelSdksTest() {
    Install();
    engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
    for (const char* path : {"managers/progression", "managers/shop", "managers/online", "managers/platform"})
      engine::Instantiate(engine::LoadTemplate(path));
    engine::StepFrames(2);
    // Added after the two frames, so a login announced while the managers start is not counted.
    TovarinSDK::OnChannelLoginListener += [this](bool success) { logins.push_back(success); };
  }

  static SDKInstance& Choose(const char* symbol) {
    // The symbol has to be set before Initialize, and the adapter is fetched last so that it
    // belongs to this symbol.
    SDKManager::Instance()->scriptDefineSymbol = symbol;
    SDKManager::Instance()->Initialize();
    return SDKManager::Adapter();
  }
  static void Press(int button) { UIManager::instance->GetTopPanel()->Send("OnChoose", button); }

  std::vector<bool> logins;
};

TEST_F(ChannelSdksTest, TheStoresThatAnswerALoginDoSoOnALaterFrame) {
  // The number counts the successes that Login, SwitchAccount and OnGamePause bring together, so
  // letv has to report two and momo none.
  const std::pair<const char*, int> cases[] = {{"qihoo", 1},   {"anzhi", 1}, {"letv", 2}, {"momo", 0},
                                               {"tencent", 0}, {"baidu", 0}, {"cmmm", 0}};
  for (const auto& [symbol, answers] : cases) {
    SDKInstance& adapter = Choose(symbol);
    adapter.Login();
    adapter.SwitchAccount();
    adapter.OnGamePause();
    EXPECT_THAT(logins, IsEmpty()) << symbol << " answered at once";
    engine::StepSeconds(1);
    // Taking the list empties it for the next symbol; a count of 2 expects {true, true}.
    EXPECT_EQ(std::exchange(logins, {}), std::vector<bool>(answers, true)) << symbol;
  }

  engine::Env().offline = true;
  // Offline, the channel that answered once above stays silent instead of reporting a failure.
  Choose("qihoo").Login();
  engine::StepSeconds(1);
  EXPECT_THAT(logins, IsEmpty());
}

TEST_F(ChannelSdksTest, ALenovoVideoIsASimulatedPageThatCountsOnceClosed) {
  SDKInstance& adapter = Choose("lenvov");
  std::vector<bool> watched;
  for (const int button : {0, 1}) {
    adapter.ShowVideo([&](bool result) { watched.push_back(result); });
    engine::StepSeconds(1);
    // The button index doubles as the number of earlier results: none before button 0, one before
    // button 1.
    EXPECT_EQ(watched.size(), size_t(button)) << "before the page closes";
    Press(button);
    engine::StepSeconds(1);
  }
  engine::Env().offline = true;
  // Offline no button is pressed, and the result is false.
  adapter.ShowVideo([&](bool result) { watched.push_back(result); });
  engine::StepSeconds(1);
  EXPECT_THAT(watched, ElementsAre(true, true, false));
}

}  // namespace
}  // namespace tamber::standins
