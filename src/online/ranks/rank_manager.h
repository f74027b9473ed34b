#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"
#include "platform/sdk_records.h"

namespace tamber {

/// The player's bests of the day and of all time, the share of players that a run has beaten, and the
/// server's leaderboard. The day is checked only at the start.
class RankManager : public engine::Component {
 public:
  void Read();
  /// Both are true for a new best of the day.
  bool SaveScore(int score);
  bool SaveDistance(int dis);
  static float MaxScore();
  static float MaxDistance();

  void HandlePlayerScoreOnGameOver(int score);
  /// The callback hears each text to show: that the game is connecting, then the outcome.
  void HandlePlayerScoreOnDie(CallBack_Void_S callBack);
  /// A local estimate of the percentage of players beaten, from 1 to 100.
  static float getBeatInfo(int score);
  /// "43%_124123": the share beaten, and the points to first place.
  void onGotBeatOver(const std::string& info);
  static void setBeatInfo(int percent, int leaveScore);

  void GetGameRank(CallBack_Void callBack);
  void onGotRankInfo(const std::string& data);
  /// "1天1时1分"; empty under a minute.
  static std::string GetTimeFormatStr(int time);

  static inline engine::Ref<RankManager> instance;
  /// Today's.
  int highestScore = 0, highestDistance = 0;
  /// The last beat text.
  std::string detail;

  // The last leaderboard.
  std::string overTime, userCount, imageUrl;
  TovarinUserInfo mUserInfo;
  std::vector<TovarinUserInfo> rankUsersInfo;

 private:
  void WhenCreated() override;
  void WhenStarted() override { Read(); }
  void Tell(std::string text);

  CallBack_Void_S handleScoreCallback;
  CallBack_Void getGameRankCallback;
};

}  // namespace tamber
