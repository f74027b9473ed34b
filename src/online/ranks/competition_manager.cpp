/*
 * Asks the platform SDK's Java class for the championship or uploads a run to it, and turns the
 * JSON answer into a CompetitionData. A request stores its callback and passes the name of a
 * message; the answer arrives as that message, which Describe ties to a method here, and
 * parseCompetitionData hands the result to the stored callback. Fetch and upload keep separate
 * callbacks, so one does not displace the other. An upload's answer is read for its ranks alone.
 */
#include "online/ranks/competition_manager.h"

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/scene/registry.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"
#include "online/server_answer.h"
#include "platform/server_hosts.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

using namespace engine;

namespace {

/// The server's name for the championship.
constexpr const char* kEvent = "Zhengbasai";

}  // namespace

// With `isOnlyRank` the descriptive fields keep their defaults, so `overTime` is 0 and `id` is
// empty in the result of an upload.
std::shared_ptr<CompetitionData> CompetitionData::Parse(std::string_view data, bool isOnlyRank) {
  const Json answer = Json::Parse(data);
  const Json& event = answer["data"];
  if (!IsAccepted(answer) || !IsRecord(event)) return nullptr;

  auto result = std::make_shared<CompetitionData>();
  if (!isOnlyRank) {
    // Only time, id and title are required. The two picture addresses are read without a check, so
    // an answer without them still counts.
    if (!event["time"].TryInt() || event["id"].IsNull() || event["title"].IsNull()) return nullptr;
    result->overTime = event["time"].Int();
    result->id = event["id"].Text();
    result->title = event["title"].Text();
    result->imgURL = event["images"].Text();
    result->bannerURL = event["banner"].Text();
  }
  // A "myrank" of false is normal and leaves `mRankInfo` empty. A record there that lacks its
  // score or rank voids the whole answer, whereas a malformed entry in the list below merely ends
  // that list.
  if (IsRecord(event["myrank"])) {
    Log::d("myrank is not false.");
    result->mRankInfo = ReadOwnEntry<TovarinUserInfo>(event["myrank"]);
    if (!result->mRankInfo) return nullptr;
  }
  result->otherRankInfos = ReadRankEntries<TovarinUserInfo>(event["rank"]);
  Log::d(result->otherRankInfos.empty()
             ? "competitionData.otherRankInfos null"
             : "competitionData.otherRankInfos : " + std::to_string(result->otherRankInfos.size()));
  return result;
}

ENGINE_COMPONENT(CompetitionManager)

void CompetitionManager::Describe(Fields<CompetitionManager>& fields) {
  // These names must equal the ones passed to the Java calls below, or the answers find no method.
  fields.Message("onGotCompetitionData", &CompetitionManager::onGotCompetitionData);
  fields.Message("onGotRankDataAfterUpload", &CompetitionManager::onGotRankDataAfterUpload);
}

Ref<CompetitionManager> CompetitionManager::Instance() {
  // Relies on Add running WhenCreated, which sets `instance` before it is returned.
  if (!instance) TovarinManager::Instance()->Object().Add<CompetitionManager>();
  return instance;
}

void CompetitionManager::getCompetitionData(GetCompetitionDataCallback callback) {
  Log::d("getCompetitionData");
  if (Env().IsEditor()) callback(nullptr);
  comptitionCallback = std::move(callback);
  TovarinSDK::GetSDKJavaClass().Call("getZhengBaiSaiT", kEvent, "onGotCompetitionData");
}

void CompetitionManager::onGotCompetitionData(const std::string& data) {
  Log::d("onGotCompetitionData");
  parseCompetitionData(data, comptitionCallback, false);
}

void CompetitionManager::addCompetitionData(GetCompetitionDataCallback callback, float expAdd, float petAdd,
                                            float vipAdd) {
  if (Env().IsEditor()) callback(nullptr);
  onCallbackForUpload = std::move(callback);
  const float baseScore = GameDataManager::getValf(G_DataType::Score_Game, true);
  // The bonuses are added to each other and not compounded: with a base score of 1000 and bonuses
  // of 0.5, 0.25 and 0.25 the factor is 2, and totalScore is 2000. The base score and the bonuses
  // are sent too, beside the total made from them.
  const Json run = Json::Object({{"baseScore", baseScore},
                                 {"expAdd", expAdd},
                                 {"petAdd", petAdd},
                                 {"vipAdd", vipAdd},
                                 {"distance", DynamicData::RunDistance},
                                 {"totalScore", FloorToInt((expAdd + 1 + petAdd + vipAdd) * baseScore)},
                                 {"totalTime", FloorToInt(DynamicData::RunTime)}});
  Log::d("addCompetitionData");
  TovarinSDK::GetSDKJavaClass().Call("addScoreT", run.Write(), kEvent, "onGotRankDataAfterUpload");
}

void CompetitionManager::onGotRankDataAfterUpload(const std::string& data) {
  Log::d("onGotRankDataAfterUpload ： " + BoolText(bool(onCallbackForUpload)));
  parseCompetitionData(data, onCallbackForUpload, true);
}

void CompetitionManager::parseCompetitionData(const std::string& data,
                                              const GetCompetitionDataCallback& callback, bool isOnlyRank) {
  callback(CompetitionData::Parse(data, isOnlyRank));
}

// Sets no callback of its own: the answer goes to the one that the last getCompetitionData stored,
// so that has to be called first.
Routine CompetitionManager::TestGetCompetitionData() {
  WebForm form;
  form.Add("type", kEvent).Add("uid", "10001").Add("app_id", 223).Add("channel_id", 9999999);
  const auto request = WebRequest::Post(ServerHosts::user + "/bigtamber/getZhengBaiSai", form, kReplyCap);
  co_await Finished(request);
  onGotCompetitionData(request->Text());
}

}  // namespace tamber
