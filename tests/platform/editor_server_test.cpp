/*
 * Runs the SDK on the editor platform, where requests become HTTP form posts to a loopback server
 * instead of host calls. The fixture answers all posts with one fixed reply and keeps the latest
 * path and form, so a test can check what was sent and what the callback made of the answer.
 * Replies arrive asynchronously: tests wait on a condition before they read a result. The server
 * addresses must be in place before the SDK starts, since starting it already posts a request.
 */
#include <mutex>

#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "engine/ui/picture.h"
#include "platform/platform_test.h"
#include "platform/server_data.h"
#include "platform/server_hosts.h"
#include "support/loopback_server.h"

namespace tamber {
namespace {

using Sdk = TovarinSDK;

class EditorServerTest : public PlatformTest {
 protected:
  // One body that suits all requests: it satisfies those that look at "status" and those that look
  // at "state", and its parameter shows that the package list was read.
  static constexpr const char* kReply = R"({"status":1,"state":1,"data":1,"param":{"isCode":1}})";

  EditorServerTest() {
    server.Post(".*", [this](const httplib::Request& in, httplib::Response& out) {
      // The handler runs on a server thread while the test reads from its own, hence the lock here
      // and in Posted.
      const std::lock_guard lock(mutex);
      posted = in.path + " " + engine::UnescapeUrl(in.body);
      out.status = status;
      out.set_content(kReply, "text/plain");
    });
    server.Get("/225/img_activity.png",
               [png = engine::Texture(8, 4).EncodePng()](auto&, httplib::Response& out) {
                 out.set_content(png, "image/png");
               });
    ServerHosts::user = ServerHosts::resource = server.Start();
    Start(engine::Platform::Editor);
    server.WaitFor([] { return Sdk::isSDKInitialized; });
  }

  // Returns a copy, because a reference would be read after the lock is released.
  std::string Posted() {
    const std::lock_guard lock(mutex);
    return posted;
  }

  // Members are destroyed in reverse order: the server, declared last, goes first, while the mutex
  // and text that its handlers use still exist.
  std::mutex mutex;
  std::string posted;
  std::atomic<int> status = 200;
  engine::LoopbackServer server;
};

TEST_F(EditorServerTest, RequestsArePostedAsFormsAndTheirRepliesRead) {
  EXPECT_EQ(Posted(), "/bigtamber/getPacksList/ channel_id=9999999&app_id=225");
  EXPECT_EQ(ServerData::GetIntParam("isCode", 0), 1);

  // Optional, so that an answer of empty text, as the activity config gives here, differs from no
  // answer yet.
  std::optional<std::string> heard;
  const auto flag = [&](bool value) { heard = engine::BoolText(value); };
  const auto text = [&](const std::string& value) { heard = value; };
  const std::string data = "data=" + ItemManager::instance->GetItemDataString();
  const std::string fighter = " app_id=225&channel_id=&uid=-10001";
  struct Case {
    std::function<void()> request;
    std::string form, answer;
  };
  // Callbacks that take the raw answer hear the whole reply, while others hear a flag or just its
  // "data", here 1. The forms are compared as text, so field order counts, and the player's id
  // differs between requests.
  const Case cases[] = {
      {[&] { Sdk::getGameRank(text); }, "/bigtamber/getAddRank/ app_id=225&" + data + "&uid=10001&type=1",
       kReply},
      {[&] { Sdk::UpdateNickName("狐 狸", "", flag); },
       "/user/updateUser app_id=225&channel_id=&" + data + "&payLimit=0&uid=10000&nickname=狐 狸", "True"},
      {[&] { Sdk::GetCardData(201, flag, true); },
       "/bigtamber/isSendShiWu/ gid=201&app_id=225&" + data + "&uid=10000&payLimit=0&type=0", "True"},
      {[&] { Sdk::GetActivityConfig(text); },
       "/activity/config gid=201&app_id=225&data=" + Sdk::getParamJson("normal") + "&uid=10000&payLimit=0",
       ""},
      {[&] { Sdk::GetLuckyWheelResult(text); },
       "/activity/luckyWheelResult gid=201&app_id=225&" + data + "&payLimit=0&uid=10000", "1"},
      {[&] { Sdk::getPuzzlePieceData(flag); },
       "/bigtamber/getPuzzlePieces app_id=225&uid=10001&channel_id=", "True"},
      {[&] { Sdk::GetCanGiveReward(3, flag); },
       "/bigtamber/addRewards app_id=225&" + data + "&uid=10001&type=3", "True"},
      {[&] { Sdk::GetCompetitionData(text); }, "/activity/getJingjiConfig" + fighter, kReply},
      {[&] { Sdk::CommitCompetitionResult(false, 5, 9, flag); },
       "/activity/addJingjiScore" + fighter +
           R"(&data={"result":0,"fightScore":"AAAAAAAAAAA=","fightUid":9,"coin":0,"distance":0})",
       "True"},
      {[&] { Sdk::GetCompetitionListData(text, 20); }, "/activity/getJingjiRank" + fighter + "&limit=20",
       kReply},
      {[&] { Sdk::CollectionCompetitionReward(text); },
       "/activity/getJingjiReward app_id=225&channel_id=&uid=-10002", "1"},
  };
  for (const auto& [request, form, answer] : cases) {
    // Must be cleared before the request, or the wait below would end at once on the previous
    // row's answer.
    heard.reset();
    request();
    server.WaitFor([&] { return heard.has_value(); });
    EXPECT_EQ(Posted(), form);
    EXPECT_EQ(heard, answer) << form;
  }

  Sdk::getCDKeyData("K");
  // This request takes no callback, so the test watches for the posted form. Its middle part is
  // left open.
  server.WaitFor([&] {
    return Posted().starts_with("/bigtamber/getCDKey app_id=225&") && Posted().ends_with("&cdkey=K");
  });
  EXPECT_THAT(host->calls, testing::IsEmpty());
}

TEST_F(EditorServerTest, AnErrorPageGrantsNoPrize) {
  // The body still says "granted"; the refusal has to come from the HTTP status alone.
  status = 500;
  std::optional<bool> granted;
  Sdk::GetCardData(
      201, [&](bool value) { granted = value; }, false);
  server.WaitFor([&] { return granted.has_value(); });
  EXPECT_EQ(granted, false);
}

TEST_F(EditorServerTest, TheLogoIsDownloadedAndAdvertsPlayAtOnce) {
  const auto picture = engine::Spawn("{name: Logo, size: 1, Picture: {}}")->Find<engine::Picture>();
  Sdk::RegisterActLogo(picture, true, {});
  // The picture has taken on the 8 by 4 pixels of the served file, so it was downloaded and
  // applied.
  server.WaitFor([&] { return picture->NativeSize() == engine::Vector2{8, 4}; });

  int played = 0;
  for (const auto show : {Sdk::showMIVideo, Sdk::showMIInterstitial, Sdk::showMISplash, Sdk::show360Video,
                          Sdk::showSansungVideo}) {
    // No wait is needed: in the editor these callbacks run before show returns, and each of the
    // five reports success.
    show([&](bool success) { played += success; });
  }
  EXPECT_EQ(played, 5);
}

}  // namespace
}  // namespace tamber
