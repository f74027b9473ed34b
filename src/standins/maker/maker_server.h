#pragma once

#include <string>

#include "engine/io/json.h"
#include "standins/maker/rank_board.h"
#include "standins/stored_state.h"

namespace tamber::standins {

/// The maker's game server, with one account and simulated rivals. The Android SDK, the iOS SDK and the web
/// routes are three ways to it. What returns text gives an answer as it goes over the wire.
class MakerServer {
 public:
  static std::string Success(engine::Json data = 1);
  static std::string Refusal();

  // The account.
  static int Uid();
  std::string Nickname() const;
  std::string Rename(const std::string& nickname);
  /// Each code of the settings works once.
  std::string RedeemCode(const std::string& code);
  static std::string PackageList();
  static std::string PuzzlePiece();
  /// The welcome mail carries a gift until it is claimed.
  bool HasMailGift() const;
  /// The reward reply that grants the gift, once; a refusal after.
  std::string ClaimMailGift();
  /// After the welcome mail, a mail of 200 coins comes each day.
  bool HasDailyGift() const;
  /// The reward reply that grants the day's gift, once a day; a refusal after.
  std::string ClaimDailyGift();
  /// The reward reply of one draw of the coin lottery. The prizes come round in turn.
  std::string DrawLotteryPrize();

  // The week's general rank.
  std::string AddRankScore(int score);
  std::string RankList() const;
  /// "43%_124123": the share of players beaten, and the points to first place.
  std::string BeatRate(int score) const;

  // Challenges. The two ranked kinds put the player in a group for some hours; the others find one opponent.
  std::string SignUp(int type);
  std::string GroupList(int type);
  std::string AddChallengeScore(const std::string& upload);
  std::string AddRobotScore(const std::string& upload);

  // The week's championship.
  std::string Championship() const;
  std::string AddChampionshipScore(const std::string& upload);

 private:
  Contestant Player(int score) const { return {Uid(), Nickname(), score}; }
  /// Absent until the player has a score there this week.
  std::optional<Contestant> WeeklyBest(std::string_view board) const;
  void RaiseWeeklyBest(std::string_view board, int score);
  engine::Json WeeklyBoard(std::string_view board) const;

  engine::Json OpenGroup(int type, bool signingUp);
  engine::Json GroupAnswer(int type, const engine::Json& group) const;
  std::string FindOpponent();

  StoredState state{"server"};
};

}  // namespace tamber::standins
