/*
 * Keeps the best score and distance of the day and of all time in coded saves, tells the player
 * how a run compares with others, and holds the last leaderboard. Read loads the day's bests at
 * the start, and the saving methods update the stored value and the public field together. After a
 * death, a new best of the day is referred to the server, while other runs get an estimate from
 * the last figures that setBeatInfo stored. The leaderboard is cleared on request and filled when
 * the answer comes.
 */
#include "online/ranks/rank_manager.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/game_data_manager.h"
#include "foundation/md5_code.h"
#include "gameflow/stored_value.h"
#include "online/run_figures.h"
#include "online/server_answer.h"
#include "platform/sdk_manager.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

using namespace engine;

namespace {

constexpr std::string_view kDayKey = "highestScoreDay", kBeatPercentKey = "beat_percent",
                           kBeatLeaveKey = "beat_leaveScore";

/// A best of the day, which stored saves code twice, and the best of all time beside it.
struct Best {
  // A decoded text that is not a number counts as 0.
  int Today() const { return ParseInt(MD5Code::Decode(PlayerUtils::GetString(key))).value_or(0); }
  void SetToday(int value) const { PlayerUtils::Save(key, MD5Code::Encode(std::to_string(value))); }

  /// True for a new best of the day.
  bool Offer(int value) const {
    // Checked apart from the day's best, which returns to 0 on a new day: a run of 3000 can then
    // lead the day while 8000 stays the best of all time.
    if (allTime() < float(value)) allTime.Set(float(value));
    // Equalling the best is not a new best.
    if (value <= Today()) return false;
    Log::d(fmt::format("New Record: {}", value));
    SetToday(value);
    return true;
  }

  std::string_view key;
  CodedValue<float> allTime;
};

constexpr Best kScore{"highestScore", {"highestScore_keep"}};
constexpr Best kDistance{"highestDistance", {"highestDistance_keep"}};

}  // namespace

ENGINE_COMPONENT(RankManager)

void RankManager::WhenCreated() {
  instance = this;
  Object().KeepAcrossScenes();
}

void RankManager::Read() {
  // The default of -1 is no day of a month, so a first start without a stored day also takes the
  // reset.
  if (const int today = DateTime::Now().Day(); PlayerUtils::GetInt(kDayKey, -1) != today) {
    PlayerUtils::Save(kDayKey, today);
    kScore.SetToday(0);
    kDistance.SetToday(0);
  }
  highestScore = kScore.Today();
  highestDistance = kDistance.Today();
}

bool RankManager::SaveScore(int score) {
  Log::d(fmt::format("SaveScore: highestScore:{} new Score:{}", kScore.Today(), score));
  if (!kScore.Offer(score)) return false;
  // Stamps the best with the day it was made. After play past midnight the stored day would still
  // be yesterday's, and Read would wipe this score at the next start.
  PlayerUtils::Save(kDayKey, DateTime::Now().Day());
  highestScore = score;
  return true;
}

bool RankManager::SaveDistance(int dis) {
  Log::d(fmt::format("SaveDistance: highestDistance:{} new Distance:{}", kDistance.Today(), dis));
  if (!kDistance.Offer(dis)) return false;
  highestDistance = dis;
  return true;
}

float RankManager::MaxScore() { return kScore.allTime(); }

float RankManager::MaxDistance() { return kDistance.allTime(); }

void RankManager::HandlePlayerScoreOnGameOver(int score) {
  // An equal score passes on purpose of order: if HandlePlayerScoreOnDie has saved this run
  // already, `highestScore` equals it, and the new best must still be submitted.
  if (score < highestScore) return;
  Log::d(fmt::format("uploadScore:highestScore:{} score:{}", highestScore, score));
  SaveScore(score);
  SDKManager::Adapter().SubmitScore(score);
}

void RankManager::Tell(std::string text) {
  detail = text;
  handleScoreCallback(text);
}

void RankManager::HandlePlayerScoreOnDie(CallBack_Void_S callBack) {
  handleScoreCallback = std::move(callBack);
  if (!TovarinSDK::IsHaveInternet()) return Tell("[000000]网络不通!\n无法获取您的排行信息！[-]");
  Tell("[000000]网络连接中...[-]");

  const int score = GameDataManager::getVali(G_DataType::Score_Game);
  SaveDistance(RunDistanceForReports());
  // SaveScore both stores and decides: a new best of the day is passed to TovarinSDK::getBeatRat,
  // and otherwise the local estimate is the final text.
  if (SaveScore(score)) return TovarinSDK::getBeatRat(score);
  Tell(fmt::format("[000000]恭喜你成功打败全国[ff0000]{:.2f}%的玩家。", getBeatInfo(score)));
}

float RankManager::getBeatInfo(int score) {
  // Until setBeatInfo has stored figures, both defaults are drawn anew on each call, so the
  // estimate for one score can vary.
  const int percent = Prefs().Int(kBeatPercentKey, Random().Int(30, 95));
  const int leave = Prefs().Int(kBeatLeaveKey, Random().Int(20000, 40000));
  if (percent == 0 || score == 0) return 1;
  if (leave == 0) return 100;
  // Points per percent, applied to the score: 30000 points at 50 percent make 600 a percent, so
  // 12000 gives 20. A score of 300 is raised to 1, and 90000 is cut to 100.
  return Clamp(float(score) / (float(leave) / float(percent)), 1.f, 100.f);
}

void RankManager::setBeatInfo(int percent, int leaveScore) {
  Prefs().SetInt(kBeatPercentKey, percent);
  Prefs().SetInt(kBeatLeaveKey, leaveScore);
}

void RankManager::onGotBeatOver(const std::string& info) {
  Log::d("onGotBeatOver.");
  const std::vector<std::string> parts = Split(info, '_');
  if (parts.size() < 2) return;
  // The sign is stripped for the number alone; the text below shows `parts[0]` as it came. If
  // either part is no number, the stored figures and the last text stay as they are.
  const std::optional<int> percent = ParseInt(Replace(parts[0], "%", "")), points = ParseInt(parts[1]);
  if (!percent || !points) return;

  setBeatInfo(*percent, *points);
  Log::d("handleScoreCallback:" + BoolText(bool(handleScoreCallback)));
  Tell(*points <= 0 ? "[000000]恭喜你成功打败全国[ff0000]所有玩家[-]。\n成为第一名！"
                    : fmt::format("[000000]你已经超过了全国[ff0000]{}[-]的玩家。\n距离第一名还差{}积分。",
                                  parts[0], parts[1]));
}

void RankManager::GetGameRank(CallBack_Void callBack) {
  // Emptied before the request, so that a refused answer shows no entries from an earlier board.
  mUserInfo = {};
  rankUsersInfo.clear();
  getGameRankCallback = std::move(callBack);
  TovarinSDK::getGameRank({this, &RankManager::onGotRankInfo});
}

void RankManager::onGotRankInfo(const std::string& data) {
  Log::d("onGotRankInfo----------------->");
  // An empty answer ends here without the callback. A refused one skips the reading but still
  // reaches the callback, with the entries cleared.
  if (data.empty()) return;
  if (const Json answer = Json::Parse(data); IsAccepted(answer)) {
    const Json& board = answer["data"];
    overTime = GetTimeFormatStr(board["time"].Int());
    userCount = board.Has("count") ? board["count"].Text() : "100000+";
    imageUrl = board["images"].Text();
    if (const auto own = ReadOwnEntry<TovarinUserInfo>(board["myrank"])) {
      mUserInfo = *own;
      mUserInfo.nickName = "我";
    } else {
      // There is no usable entry for the player, so the day's best is submitted, and `mUserInfo`
      // stays blank.
      SDKManager::Adapter().SubmitScore(highestScore);
    }
    rankUsersInfo = ReadRankEntries<TovarinUserInfo>(board["rank"]);
    for (const TovarinUserInfo& entry : rankUsersInfo) entry.LogShow();
  }
  getGameRankCallback();
}

// Leftover seconds are dropped: 90061 gives 1 day, 1 hour and 1 minute.
std::string RankManager::GetTimeFormatStr(int time) {
  if (time < 60) return {};
  return fmt::format("{}天{}时{}分", time / 86400, time % 86400 / 3600, time % 3600 / 60);
}

}  // namespace tamber
