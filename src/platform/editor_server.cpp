/*
 * Builds a form for a request, posts it to the user host and passes the reply's text to
 * TovarinSDK's object as a named message. The two Post overloads carry this traffic, and TestOnPC
 * adds a connection check and a log line for UpdateUser and GetCDKey. IsSendShiWu stores the item
 * and the kind that GetAddRank, GetActivityConfig and GetLuckyWheelResult send later, so it has to
 * run first when those values matter. DownloadActLogo differs: it fetches a picture from the
 * resource host and announces a file path.
 */
#include "platform/editor_server.h"

#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/path_config.h"
#include "platform/player_figures.h"
#include "platform/server_hosts.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

using engine::WebForm;
using engine::WebRequest;

namespace {

// The server's test accounts.
constexpr const char* kTestUser = "10000";
constexpr const char* kTestFighter = "-10001";
constexpr const char* kTestWinner = "-10002";
constexpr const char* kTestChannel = "9999999";
/// On a phone the SDK enciphers the score.
constexpr const char* kTestFightScore = "AAAAAAAAAAA=";

int AppId() { return GameDataManager::getVali(G_DataType::GAME_APP_ID); }
// The id on the SDK object wins, and kTestUser serves while there is no object. Forms that name
// kTestUser directly, such as GetBasicForm, ignore testUID.
std::string TestUid() { return TovarinSDK::instance ? TovarinSDK::instance->testUID : kTestUser; }
std::string Inventory() { return PlayerFigures::Now().inventory; }
int PayLimit() { return engine::ToInt(PlayerFigures::Now().dayCharge); }

// Without a TovarinSDK object the message is dropped; it is not kept for later.
void Deliver(const std::string& message, const std::string& text) {
  if (TovarinSDK::instance) TovarinSDK::instance->Object().Send(message, text);
}

// The path is joined to the host with no separator added, so it brings its own leading slash.
void Post(const char* path, const WebForm& form, std::function<void(const WebRequest&)> onReply) {
  WebRequest::Post(ServerHosts::user + path, form, engine::kReplyCap)->WhenDone(std::move(onReply));
}

/// The text of an error page is handed on too; it reads as a failed reply.
void Post(const char* path, const WebForm& form, const std::string& message) {
  // The lambda holds its own copy of the message name, so it does not depend on the caller's
  // string when the reply arrives.
  Post(path, form, [message](const WebRequest& reply) { Deliver(message, reply.Text()); });
}

WebForm GetBasicForm() {
  return WebForm()
      .Add("app_id", AppId())
      .Add("channel_id", TovarinSDK::getChannelID())
      .Add("data", Inventory())
      .Add("payLimit", PayLimit())
      .Add("uid", kTestUser);
}

// Offline, the message goes out at once with empty text and nothing is posted, so the receiver
// still gets an answer.
void TestOnPC(const char* path, const WebForm& form, const std::string& callback) {
  if (!TovarinSDK::IsHaveInternet()) return Deliver(callback, "");
  Post(path, form, [callback](const WebRequest& reply) {
    Log::e(callback + " => " + reply.Text());
    Deliver(callback, reply.Text());
  });
}

// The channel comes from the game data here, not from the SDK as in GetBasicForm.
WebForm CompetitionForm(const char* uid) {
  return WebForm()
      .Add("app_id", AppId())
      .Add("channel_id", GameDataManager::getValstr(G_DataType::Channel_ID))
      .Add("uid", uid);
}

// Decodes the picture and encodes it again, so the stored file is a PNG. The message is sent only
// if WriteFileSoon returns true; a ContentError is logged and sends nothing.
void StoreActLogo(const WebRequest& reply) {
  const std::string path = PathConfig::getFilePath(ConfigType::IMAGE, "img_activity", true);
  try {
    if (engine::WriteFileSoon(path,
                              engine::Texture::FromImage(reply.Bytes(), reply.Address())->EncodePng())) {
      Deliver("activityIconPath", path);
    }
  } catch (const engine::ContentError& error) {
    Log::e(error);
  }
}

}  // namespace

void EditorServer::GetPacksList() {
  const std::string channel = TovarinSDK::getChannelID();
  Post("/bigtamber/getPacksList/",
       WebForm().Add("channel_id", channel.empty() ? kTestChannel : channel).Add("app_id", AppId()),
       "onGotPackageListData");
}

void EditorServer::UpdateUser(const std::string& nickName, const std::string& phoneNum) {
  WebForm form = GetBasicForm().Add("nickname", nickName);
  if (!phoneNum.empty()) form.Add("phone", phoneNum);
  TestOnPC("/user/updateUser", form, "IsNameOK");
}

// The type follows the last IsSendShiWu: 0 after a request, otherwise 1, which is also the value
// before the first one.
void EditorServer::GetAddRank() {
  Post("/bigtamber/getAddRank/?app_id=221",
       WebForm()
           .Add("app_id", AppId())
           .Add("data", Inventory())
           .Add("uid", TestUid())
           .Add("type", tmpIsRequest ? 0 : 1),
       "onGotRankInfo");
}

void EditorServer::GetCDKey(const std::string& cdKey) {
  TestOnPC("/bigtamber/getCDKey", GetBasicForm().Add("cdkey", cdKey), "onGotCDKeyData");
}

void EditorServer::GetPuzzlePieces() {
  Post("/bigtamber/getPuzzlePieces",
       WebForm().Add("app_id", AppId()).Add("uid", TestUid()).Add("channel_id", TovarinSDK::getChannelID()),
       "onGotPuzzlePieceData");
}

void EditorServer::IsSendShiWu(int itemId, bool request) {
  // Stored before the post, so later requests use these values even if this one fails.
  tmpGetCardDataItemId = itemId;
  tmpIsRequest = request;
  WebForm form;
  form.Add("gid", itemId).Add("app_id", AppId()).Add("data", Inventory()).Add("uid", kTestUser);
  form.Add("payLimit", PayLimit()).Add("type", request ? 0 : 1);
  // A failed reply becomes empty text here, where the message overload of Post would hand on the
  // error page.
  Post("/bigtamber/isSendShiWu/", form,
       [](const WebRequest& reply) { Deliver("OnGotCardData", reply.Error().empty() ? reply.Text() : ""); });
}

void EditorServer::AddRewards(int type) {
  Post("/bigtamber/addRewards?",
       WebForm().Add("app_id", AppId()).Add("data", Inventory()).Add("uid", TestUid()).Add("type", type),
       "OnGetCanGiveRewardResult");
}

void EditorServer::GetActivityConfig() {
  WebForm form;
  // This is -1 until IsSendShiWu has named an item.
  form.Add("gid", tmpGetCardDataItemId)
      .Add("app_id", AppId())
      .Add("data", TovarinSDK::getParamJson("normal"));
  Post("/activity/config", form.Add("uid", kTestUser).Add("payLimit", PayLimit()), "OnGotActivityConfig");
}

void EditorServer::GetLuckyWheelResult() {
  WebForm form;
  form.Add("gid", tmpGetCardDataItemId).Add("app_id", AppId()).Add("data", Inventory());
  Post("/activity/luckyWheelResult", form.Add("payLimit", PayLimit()).Add("uid", kTestUser),
       "OnGetLuckyWheelResult");
}

void EditorServer::GetCompetition() {
  Post("/activity/getJingjiConfig", CompetitionForm(kTestFighter), "OnGotCompetitionData");
}

void EditorServer::AddCompetitionScore(engine::Json result) {
  // Whatever score the caller put in is overwritten, so the server gets the same fightScore on
  // each run.
  result.Set("fightScore", kTestFightScore);
  Post("/activity/addJingjiScore", CompetitionForm(kTestFighter).Add("data", result.Write()),
       "OnGotCompetitionResult");
}

void EditorServer::GetCompetitionRank(int limit) {
  Post("/activity/getJingjiRank", CompetitionForm(kTestFighter).Add("limit", limit),
       "OnGotCompeittionListData");
}

// Asks as kTestWinner, while the other competition requests go out as kTestFighter.
void EditorServer::GetCompetitionReward() {
  Post("/activity/getJingjiReward", CompetitionForm(kTestWinner), "OnGotCollectionCompetitionRewardResult");
}

void EditorServer::DownloadActLogo() {
  WebRequest::Get(ServerHosts::resource + "/225/img_activity.png", engine::kPictureCap)
      ->WhenDone(StoreActLogo);
}

}  // namespace tamber
