/*
 * Starts the iOS SDK, keeps who logged in and the friend list, and passes shares, scores,
 * achievements and server requests on to the bridge. The first component created starts Game
 * Center, whose JSON answer goes to initSDK. A friends request stores the caller's callback, and
 * onGotFriendsData fills `friends` before running it. The recorded instance and the start flag are
 * static and so shared by all components, while login fields, friends and callback belong to one.
 */
#include "platform/ios/ios_sdk_manager.h"

#include "engine/io/json.h"
#include "engine/io/preferences.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "shop/payment/ios_payment_manager.h"

namespace tamber {

ENGINE_COMPONENT(IOSSDKManager)

using engine::Json;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr std::string_view kFirstShareKey = "isFirstShare";

template <class Needed>
void EnsureOnObject(const char* name) {
  Ref<SceneObject> object = engine::FindObject(name);
  if (!object) object = SceneObject::Create(name);
  if (!object->Find<Needed>()) object->Add<Needed>();
}

std::optional<GameCenterUserInfoVO> ReadFriend(const Json& entry) {
  // All four keys must be present, but only `rank` must also read as an integer.
  if (!entry.Has("alias") || !entry.Has("name") || !entry.Has("value") || !entry["rank"].TryInt())
    return std::nullopt;
  return GameCenterUserInfoVO{entry["alias"].Text(), entry["name"].Text(), entry["value"].Text(),
                              entry["rank"].Int()};
}

}  // namespace

Ref<IOSSDKManager> IOSSDKManager::instance() {
  if (!_instance) _instance = engine::FindInScene<IOSSDKManager>();
  return _instance;
}

void IOSSDKManager::WhenCreated() {
  if (_instance && _instance.Get() != this) Log::e("IOSManager已经存在了，重复添加");
  _instance = this;
  Object().KeepAcrossScenes();
  // std::exchange sets the flag and gives its old value: false for the first component, which goes
  // on to InitGameCenter, and true for a later one, which stops here although it is now the
  // recorded instance.
  if (std::exchange(isAlreadyInit, true)) return;
  Log::e("Prepare Init IOSSDK");
  InitGameCenter({this, &IOSSDKManager::initSDK});
  Log::e("End Init IOSSDK");
}

void IOSSDKManager::initSDK(const std::string& data) {
  Log::d("IOSSDK_Init_Success." + data);
  const Json login = Json::Parse(data);
  if (!login.IsObject()) return;
  Log::d("parse end");
  const auto take = [&](std::string_view key, const char* trace, std::string& field) {
    // A key the answer lacks leaves its field as it was.
    if (!login.Has(key)) return;
    field = login[key].Text();
    Log::d(trace + field);
  };
  take("channel_id", "channelId = ", channelId);
  take("uid", "uid = ", uid);
  take("nickname", "nickName = ", nickName);
}

// Stored inverted: "0" means that no share has succeeded yet, and a preference never written reads
// the same. SetIsFirstShare(false) writes "1", which makes this false.
bool IOSSDKManager::isFirstShare() { return engine::Prefs().Text(kFirstShareKey, "0") == "0"; }

void IOSSDKManager::SetIsFirstShare(bool value) {
  engine::Prefs().SetText(kFirstShareKey, value ? "0" : "1");
}

void IOSSDKManager::ShareWeChat(ios::Text score) {
  Log::d("ShareWeChat__IOSSDKMANAGER");
  IOSSDK::ShareWeChat(score, &IOSSDKManager::onShareSuccess);
}

void IOSSDKManager::SubmitScoreToGameCenter(ios::Text score) {
  if (IsGameCenterAuth()) IOSSDK::SubmitScoreToGameCenter(score);
}

void IOSSDKManager::ShowIOSGameCenterLeaderboard() {
  Log::d("ShowIOSGameCenterLeaderboard");
  IOSSDK::ShowIOSGameCenterLeaderboard();
}

void IOSSDKManager::SubmitAchievementToGameCenter(ios::Text identify, double percent) {
  Log::d("SubmitAchievementToGameCenter");
  IOSSDK::SubmitAchievementToGameCenter(identify, percent);
}

void IOSSDKManager::GetIOSGameCenterFriends(OnServerCallback callback) {
  // Stored before the request goes out, because onGotFriendsData takes it from the field; a second
  // request replaces it.
  onGotFriendsCallback = std::move(callback);
  Log::d("GetIOSGameCenterFriends");
  IOSSDK::GetIOSGameCenterFriends({this, &IOSSDKManager::onGotFriendsData});
}

void IOSSDKManager::onGotFriendsData(const std::string& data) {
  Log::d("onGotFriendsData:" + data);
  friends.clear();
  if (data.empty()) return;
  Log::d(data);
  const Json list = Json::Parse(data);
  if (!list.IsArray()) return;
  for (const Json& entry : list.Items()) {
    const std::optional<GameCenterUserInfoVO> person = ReadFriend(entry);
    // One unreadable entry ends the reading: if the third of five is bad, `friends` holds two and
    // the callback does not run.
    if (!person) return;
    friends.push_back(*person);
  }
  onGotFriendsCallback(data);
}

void IOSSDKManager::GetPacksList(OnServerCallback callback) {
  Log::e("IOS GetPacksList");
  GetPacksListT(std::move(callback));
}

void IOSSDKManager::IsSendShiWuT(ios::Text gid, ios::Text data, ios::Text payLimit, int type,
                                 OnServerCallback callback) {
  isSendShiWuT(gid, data, payLimit, std::to_string(type), std::move(callback));
}

void IOSSDKManager::CheckFramework() {
  // Noted first and acted on last: a manager on another object makes sure that kObjectName carries
  // one before it removes itself.
  const bool misplaced = Object().name != IOSSDK::kObjectName;
  EnsureOnObject<IOSSDKManager>(IOSSDK::kObjectName);
  EnsureOnObject<IOSSDK>(IOSSDK::kObjectName);
  // The payment manager lives on the shop's object; only a scene without one gets its own.
  if (!engine::FindInScene<IOSPaymentManager>(engine::Search::IncludeInactive))
    EnsureOnObject<IOSPaymentManager>("IOSPaymentManager");
  if (!misplaced) return;
  if (engine::Env().playing) {
    Remove();
  } else {
    RemoveNow();
  }
}

}  // namespace tamber
