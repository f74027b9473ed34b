/*
 * Plays the maker's server on the device: it answers requests with JSON texts and keeps the
 * player's progress in `state`. Rivals are not stored but made again from seeds, so a board stays
 * the same while its week or group lasts and changes with the next. The player's scores are stored
 * with that week or group, and uploads can only raise them. Scores of ordinary runs and challenges
 * also set `lastScore`, by which the next versus opponent is measured.
 */
#include "standins/maker/maker_server.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/io/digest.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "standins/settings.h"

namespace tamber::standins {

using engine::Json;

namespace {

constexpr std::string_view kGeneralRank = "rank", kChampionship = "championship";
constexpr int64_t kWeekSeconds = 7 * 86'400;
constexpr int kWeeklyRivals = 20, kGroupRivals = 9;
constexpr int kRankedTypes[] = {1, 2}, kVersusTypes[] = {11, 13};
constexpr int kLongestNickname = 16;

int64_t NowSeconds() { return engine::DateTime::Now().ticks / engine::TimeSpan::kTicksPerSecond; }
// Changes for all weekly data at once: the rivals' seed, the validity of the player's best and the
// championship's id.
int64_t Week() { return NowSeconds() / kWeekSeconds; }
int64_t Day() { return NowSeconds() / 86'400; }

uint64_t SeedOf(std::string_view text) {
  // The digest has to start with hexadecimal digits. Fifteen of them make 60 bits, which always
  // fit the 64-bit result.
  return std::stoull(engine::ShortDigest(text).substr(0, 15), nullptr, 16);
}

std::vector<Contestant> WeeklyRivals(std::string_view board) {
  return MakeRivals(SeedOf(fmt::format("{}{}", board, Week())), kWeeklyRivals,
                    Settings::Int("ranks.top_score"));
}

std::string GroupKey(int type) { return fmt::format("group{}", type); }

// Keeps the higher score, so a worse run never lowers the record.
void Raise(Json& record, std::string_view key, int score) {
  record.Set(key, std::max(record[key].Int(), score));
}

}  // namespace

std::string MakerServer::Success(Json data) {
  return Json::Object({{"status", 1}, {"data", std::move(data)}}).Write();
}

std::string MakerServer::Refusal() { return Json::Object({{"status", 0}}).Write(); }

// Derived from the device's id at each call, so it stays the same without being stored.
int MakerServer::Uid() {
  return engine::RandomStream(SeedOf(engine::DeviceId())).Int(10'000'000, 100'000'000);
}

std::string MakerServer::Nickname() const {
  // The default name ends in the last four digits of the uid, padded with zeros: 12340056 gives
  // 跑者0056.
  return state["nickname"].IsString() ? state["nickname"].Text() : fmt::format("跑者{:04}", Uid() % 10'000);
}

std::string MakerServer::Rename(const std::string& nickname) {
  const std::string name = engine::ValidUtf8(nickname);
  // Trimming serves only the test for a blank name; the length limit and the stored name include
  // outer spaces.
  if (engine::Trim(name).empty() || engine::Utf8Length(name) > kLongestNickname) return Refusal();
  for (const std::string& word : engine::Split(Settings::Text("account.banned_words"), ',')) {
    // An empty entry, as from a doubled comma, must be skipped, since every name contains the
    // empty text and would be refused.
    if (!word.empty() && engine::Contains(engine::ToLower(name), engine::ToLower(word))) return Refusal();
  }
  state.Set("nickname", name);
  return Success();
}

std::string MakerServer::RedeemCode(const std::string& code) {
  for (const auto& [known, rewards] : Settings::Section("codes")) {
    if (!engine::EqualsIgnoringCase(known, engine::Trim(code)) || state["redeemed"].Has(known)) continue;
    // Recorded under the spelling in the settings, not the player's, so typing the code in another
    // case does not redeem it twice.
    state.Set("redeemed", Json(state["redeemed"]).Set(known, true));
    Json entries = Json::Array();
    for (const std::string& entry : engine::Split(rewards, ',')) entries.Append(entry);
    return Success(entries);
  }
  return Refusal();
}

bool MakerServer::HasMailGift() const { return !state["mail_gift_claimed"].Bool(); }

std::string MakerServer::ClaimMailGift() {
  if (!HasMailGift()) return Refusal();
  state.Set("mail_gift_claimed", true);
  return Success(Json::Array({"1_2_500", "1_1_10"}));
}

bool MakerServer::HasDailyGift() const {
  // The welcome gift has to be claimed first. A day that was never stored is an empty optional,
  // which differs from any number, so the first daily gift is open right after it.
  return !HasMailGift() && state["daily_gift_day"].TryLong() != Day();
}

std::string MakerServer::ClaimDailyGift() {
  if (!HasDailyGift()) return Refusal();
  state.Set("daily_gift_day", Day());
  return Success(Json::Array({"1_2_200"}));
}

std::string MakerServer::DrawLotteryPrize() {
  static constexpr const char* kPrizes[] = {"1_1_5", "1_2_300", "1_1042_2", "1_1_10", "1_1043_2", "1_2_600"};
  const int draw = state["lottery_draws"].Int();
  state.Set("lottery_draws", draw + 1);
  // Prizes come in a fixed cycle of six, not at random: draw 0 gives the first, draw 7 the second.
  return Success(Json::Array({kPrizes[draw % std::size(kPrizes)]}));
}

std::string MakerServer::PackageList() {
  Json param = Json::Object();
  for (const auto& [name, value] : Settings::Section("param")) param.Set(name, value);
  Json list = Json::Object({{"status", 1}, {"param", param}});
  // A value that parses as JSON is sent as such and any other as plain text, so `5` becomes a
  // number and `abc` a string.
  for (const auto& [name, value] : Settings::Section("package"))
    list.Set(name, Json::TryParse(value).value_or(value));
  return list.Write();
}

std::string MakerServer::PuzzlePiece() {
  return Json::Object({{"state", 1}, {"data", Settings::Int("account.last_toy_card")}}).Write();
}

std::optional<Contestant> MakerServer::WeeklyBest(std::string_view board) const {
  // A best from an earlier week, or none at all, does not count. It stays in `state` until the
  // next score replaces it.
  if (state[board]["week"].TryLong() != Week()) return std::nullopt;
  return Player(state[board]["score"].Int());
}

void MakerServer::RaiseWeeklyBest(std::string_view board, int score) {
  const int best = std::max(WeeklyBest(board).value_or(Contestant()).score, score);
  state.Set(board, Json::Object({{"week", Week()}, {"score", best}}));
}

Json MakerServer::WeeklyBoard(std::string_view board) const {
  // The seconds left of the week, from 604800 at its start down to 1.
  Json data = Json::Object(
      {{"time", kWeekSeconds - NowSeconds() % kWeekSeconds}, {"images", Settings::Text("ranks.picture")}});
  AddRanks(data, WeeklyRivals(board), WeeklyBest(board));
  return data;
}

std::string MakerServer::AddRankScore(int score) {
  state.Set("lastScore", score);
  RaiseWeeklyBest(kGeneralRank, score);
  return Success();
}

std::string MakerServer::RankList() const {
  Json data = WeeklyBoard(kGeneralRank);
  return Success(data.Set("count", data["rank"].Count()));
}

std::string MakerServer::BeatRate(int score) const {
  const std::vector<Contestant> rivals = WeeklyRivals(kGeneralRank);
  const auto beaten =
      std::ranges::count_if(rivals, [&](const Contestant& rival) { return rival.score < score; });
  // The points needed to pass the first rival, which relies on `MakeRivals` putting the best one
  // first. With 13 of 20 rivals beaten, a leader at 9000 and a score of 7500, the answer is
  // "65%_1501". The percentage is at least 1 and the distance at least 0.
  const int64_t toFirst = int64_t{rivals.front().score} + 1 - std::max(score, 0);
  return fmt::format("{}%_{}", std::max<int64_t>(beaten * 100 / kWeeklyRivals, 1),
                     std::max<int64_t>(toFirst, 0));
}

// Returns the running group of a type, or starts a new one without scores once the old has ended
// or if there was none. An empty `ends` compares as less than any time.
Json MakerServer::OpenGroup(int type, bool signingUp) {
  const Json& last = state[GroupKey(type)];
  if (last["ends"].TryLong() > NowSeconds()) return last;
  // Only a sign-up tells the game a group's id, so a group that is merely asked for again keeps its own.
  const bool keepsId = !signingUp && last.Has("id");
  // The minute count gives the id and the type its last digit, so groups of both ranked types
  // opened in the same minute differ: minute 29123456 and type 2 give 1234562. The remainder keeps
  // the result within an int.
  const int id = keepsId ? last["id"].Int() : int(NowSeconds() / 60 % 1'000'000) * 10 + type;
  const Json group =
      Json::Object({{"id", id}, {"ends", NowSeconds() + Settings::Int("ranks.group_seconds")}});
  state.Set(GroupKey(type), group);
  return group;
}

// The end time seeds the rivals, so repeated requests list the same nine for as long as the group
// runs. The player is added even without a score.
Json MakerServer::GroupAnswer(int type, const Json& group) const {
  const int64_t ends = group["ends"].TryLong().value_or(0);
  std::vector<Contestant> rivals =
      MakeRivals(uint64_t(ends) + type, kGroupRivals, Settings::Int("ranks.group_top_score"));
  // The middle rival, index 4, is the robot, marked by a negative uid. An uploaded score counts
  // only if it beats the one made for it: 3500 replaces 2000, but 1000 does not. This has to
  // happen before `AddRanks` takes the list.
  Contestant& robot = rivals[kGroupRivals / 2];
  robot.uid = -robot.uid;
  robot.score = std::max(robot.score, group["robotScore"].Int());

  Json answer = Json::Object({{"time", ends - NowSeconds()}, {"type", type}, {"gid", group["id"]}});
  AddRanks(answer, std::move(rivals), Player(group["score"].Int()));
  return answer;
}

// Versus types get a single opponent, ranked types a group, and other types are refused. The
// group's fields stand beside the status here, whereas `GroupList` puts them under `data`.
std::string MakerServer::SignUp(int type) {
  if (std::ranges::count(kVersusTypes, type)) return FindOpponent();
  if (!std::ranges::count(kRankedTypes, type)) return Refusal();
  const Json group = OpenGroup(type, true);
  Json answer = GroupAnswer(type, group);
  answer.Set("status", 1);
  return answer.Set("baomin", Json::Object({{"groupId", group["id"]}, {"machId", -1}})).Write();
}

std::string MakerServer::GroupList(int type) {
  return std::ranges::count(kRankedTypes, type) ? Success(GroupAnswer(type, OpenGroup(type, false)))
                                                : Refusal();
}

std::string MakerServer::FindOpponent() {
  // Counting matches gives each one a new seed and so a new opponent.
  const int64_t match = state["matches"].Int() + int64_t{1};
  state.Set("matches", match);
  const uint64_t seed = SeedOf(fmt::format("{}/{}", Uid(), match));
  const int fixed = Settings::Int("ranks.versus_score");
  // Aims at 0.6 to 1.3 times the player's last score, or 3000 if there is none: after 5000 the
  // target lies between 3000 and 6500. A positive `ranks.versus_score` overrides the opponent's
  // score.
  const int fair =
      engine::ToInt(state["lastScore"].Float(3000) * engine::RandomStream(seed).Float(0.6f, 1.3f));
  const Contestant opponent = MakeRival(seed, fair);
  const Json baomin = Json::Object({{"uuid", opponent.uid},
                                    {"nickname", opponent.nickname},
                                    {"score", fixed > 0 ? fixed : opponent.score}});
  return Json::Object({{"status", 1}, {"baomin", baomin}}).Write();
}

std::string MakerServer::AddChallengeScore(const std::string& upload) {
  const Json run = Json::Parse(upload);
  const int type = run["type"].Int();
  // Stored before the group is checked, so even a refused upload sets the level of the next
  // opponent.
  state.Set("lastScore", run["score"].Int());
  if (std::ranges::count(kVersusTypes, type)) return Success();

  // A copy, which has to be set back after raising. An upload for a group that has since been
  // replaced under another id is refused.
  Json group = state[GroupKey(type)];
  if (!group.Has("id") || group["id"] != run["groupId"]) return Refusal();
  Raise(group, "score", run["score"].Int());
  state.Set(GroupKey(type), group);
  return Success();
}

std::string MakerServer::AddRobotScore(const std::string& upload) {
  const Json run = Json::Parse(upload);
  // The upload's type is not read; its `gid` is looked up in both ranked groups, whose ids differ
  // in their last digit. `lastScore` is left alone, as this is not the player's run.
  for (const int type : kRankedTypes) {
    Json group = state[GroupKey(type)];
    if (!group.Has("id") || group["id"] != run["gid"]) continue;
    Raise(group, "robotScore", run["score"].Int());
    state.Set(GroupKey(type), group);
    return Success();
  }
  return Refusal();
}

std::string MakerServer::Championship() const {
  Json data = WeeklyBoard(kChampionship);
  data.Set("id", Week());
  return Success(data.Set("title", Settings::Text("ranks.championship_title")));
}

std::string MakerServer::AddChampionshipScore(const std::string& upload) {
  // A missing score is refused instead of being counted as 0. On success the answer is the whole
  // board, already with the new score.
  const std::optional<int> score = Json::Parse(upload)["totalScore"].TryInt();
  if (!score) return Refusal();
  RaiseWeeklyBest(kChampionship, *score);
  return Championship();
}

}  // namespace tamber::standins
