/*
 * Sends the challenge requests, turns the JSON answers into members and keeps the ranked records
 * in stored values. A sign-up goes from PKBaoming through OnPKBaoming and ReadRanks to
 * refreshAfterGetBaominData, which starts the record and opens the rank panel; a plain rank
 * request takes the same path but leaves the record alone. A versus request only fills in the
 * opponent, whose score Step then raises. For a ranked run LoadRecord has to come before
 * SubmitChallengeScore, which compares with the shared `highScore`. Step also counts the window
 * down and ends the ranked challenges when it runs out.
 */
#include "online/ranks/challenge_manager.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/menu/side_panels.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "online/panels/challenge_rank_ui.h"
#include "online/ranks/rank_bridge.h"
#include "online/server_answer.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/fight_value_manger.h"

namespace tamber {

using namespace engine;
using enum ChallengeType;

namespace {

// Both times are stored as text and hold whole seconds.
constexpr PlainValue<std::string> kNickName{"NickName"}, kNowTime{"lastChallengeNowTime", "0"},
    kOverTime{"lastChallengeOverTime"};
constexpr std::string_view kIconKey = "PLAYERICON";
constexpr int kWindowSeconds = 6 * 3600;

/// What is stored of a ranked challenge.
struct SignUpRecord {
  // Starts the stored record afresh, with a best score of 0. The shared `groupId` and `highScore`
  // keep their old values until LoadRecord is called.
  void Write(ChallengeType type, int group) const {
    signType.Set(int(type));
    groupId.Set(group);
    highScore.Set(0);
  }

  const PlainValue<int>&signType, &groupId, &highScore;
};

constexpr SignUpRecord kGoldVip{ChallengeManager::GoldVipSignType, ChallengeManager::GoldVipGroupId,
                                ChallengeManager::GoldVipHighScore};
constexpr SignUpRecord kRobCoin{ChallengeManager::RobCoinSignType, ChallengeManager::RobCoinGroupId,
                                ChallengeManager::RobCoinHighScore};

// Any type but the first ranked one gets the coin record, so callers check for a ranked type
// first.
const SignUpRecord& RecordOf(ChallengeType ranked) { return ranked == 黄金VIP场 ? kGoldVip : kRobCoin; }

// Type 11 gives "11UidsStrs".
std::string UidsKey(ChallengeType type) { return fmt::format("{}UidsStrs", int(type)); }

std::string PortraitKey(ChallengeType type, std::string_view uid) {
  return fmt::format("{}{}", int(type), uid);
}

// Whole seconds since the start of 2014, by the device's clock.
int64_t TimeBaseSecond() {
  return (DateTime::Now() - DateTime::From(2014, 1, 1)).ticks / TimeSpan::kTicksPerSecond;
}

// A missing or unreadable time counts as 0, which makes the span years long, so isCurChallengeOver
// reports the window as over.
int64_t SecondsSinceSavedTime() { return TimeBaseSecond() - ParseInt(kNowTime()).value_or(0); }

}  // namespace

ENGINE_COMPONENT(ChallengeManager)

void ChallengeManager::Describe(Fields<ChallengeManager>& fields) {
  fields.Add("m_ChallengeReward", &ChallengeManager::m_ChallengeReward);
}

void ChallengeManager::WhenCreated() {
  // The first manager created stays the instance; a later one does not replace it.
  if (!instance) instance = this;
  Object().KeepAcrossScenes();
}

void ChallengeManager::Step() {
  if (isStartOverTime) CountWindowDown();
  if (IsSinglePK()) MoveVirtualEnemy();
}

// Works once per second. The step that finds 0 ends the challenge, so an `overTime` of 2 falls to
// 1, then to 0, and the third step resets. A negative value from SetOverTime ends it at the first
// step.
void ChallengeManager::CountWindowDown() {
  curStep += DeltaTime();
  if (curStep < refreshStep) return;
  curStep = 0;
  if (overTime > 0) {
    --overTime;
    return;
  }
  ResetJoin();
  overTime = 0;
  isStartOverTime = false;
}

// A little over a second apart, the opponent gains a random amount but never passes his final
// score: at 480 of 500, a gain of 60 stops at 500. The sum is made in 64 bits so that it cannot
// overflow before it is capped.
void ChallengeManager::MoveVirtualEnemy() {
  waitTime += DeltaTime();
  if (waitTime <= 1 || virtualEnemyScore >= singleEnemyPKInfo.score) return;
  waitTime = 0;
  virtualEnemyScore =
      int(std::min<int64_t>(int64_t{virtualEnemyScore} + Random().Int(15, 100), singleEnemyPKInfo.score));
}

// The name is stored escaped by ChangeNickNameCallBack, so it is unescaped here.
std::string ChallengeManager::RegisteredNickName() { return UnescapeUrl(kNickName()); }

std::string ChallengeManager::m_PlayerNickName() { return TovarinSDK::getNickName(); }

void ChallengeManager::SetPlayerNickName(const std::string& value) {
  LoadWaitUI::Show();
  // Kept before the request goes out, because the callback brings only a result and takes the name
  // from here.
  _PlayerNickName = value;
  TovarinSDK::UpdateNickName(value, "", {this, &ChallengeManager::ChangeNickNameCallBack});
  if (Env().IsEditor()) ChangeNickNameCallBack(true);
}

// A refusal drops the pending name, which leaves the name registered earlier in place. The join
// panel goes on only if it is still alive when the answer comes.
void ChallengeManager::ChangeNickNameCallBack(bool result) {
  LoadWaitUI::Hide();
  _isJoinChallenge = result;
  if (!result) _PlayerNickName.clear();
  // An answer that nobody asked for must not wipe the registration.
  if (_PlayerNickName.empty()) return;
  kNickName.Set(EscapeUrl(_PlayerNickName));
  if (JoinChallengeUI::instance && JoinChallengeUI::instance->IsLive()) JoinChallengeUI::instance->JoinIn();
}

std::string ChallengeManager::m_PlayerIcon() { return PlayerUtils::GetString(kIconKey, "portrait1"); }

void ChallengeManager::SetPlayerIcon(std::string_view sprite) { PlayerUtils::Save(kIconKey, sprite); }

void ChallengeManager::GetRankData(const std::string& type) {
  MosslingITovarinExtendsion::GetChallengeRank(type, {this, &ChallengeManager::AnalysisRankData});
}

void ChallengeManager::PKBaoming(const std::string& type) {
  // Noted before the request, so that the answer finds its sign-up waiting. Text that is no number
  // is noted as type 0.
  signingUp.push_back(ChallengeType(ParseInt(type).value_or(0)));
  MosslingITovarinExtendsion::PKBaoming(type, {this, &ChallengeManager::OnPKBaoming});
}

void ChallengeManager::GetSinglePKData() {
  MosslingITovarinExtendsion::PKSingleBaomin(std::to_string(int(m_ChallengeType)),
                                             {this, &ChallengeManager::OnGetSinglePKData});
}

void ChallengeManager::AnalysisRankData(const std::string& data) {
  Log::d("AnalysisRankData data =  " + data);
  const Json answer = Json::Parse(data);
  // Here the fields lie under "data"; in a sign-up answer they are at the top level, so
  // OnPKBaoming passes the whole answer.
  if (IsAccepted(answer) && ReadRanks(answer["data"], false)) refreshAfterGetBaominData(false);
}

void ChallengeManager::OnPKBaoming(const std::string& data) {
  Log::d("OnPKBaoming data =  " + data);
  const Json answer = Json::Parse(data);
  if (IsAccepted(answer) && ReadRanks(answer, true)) return refreshAfterGetBaominData(true);

  // A failed answer may not say which challenge it was for, so the waiting sign-ups are dropped
  // together.
  if (!data.empty()) LogError("wrong");
  // The list marks a challenge as joined before it asks. Without the mark, the next tap asks again.
  for (const ChallengeType type : std::exchange(signingUp, {})) {
    // HasJoined compares this entry with the type's number, so 0 means not joined.
    if (type == 黄金VIP场 || type == 全民抢金币) SignTypeOf(type).Set(0);
  }
}

// Reads the answer into the members, and returns false if a required field cannot be used. The
// callers then open no panel and start no record.
bool ChallengeManager::ReadRanks(const Json& answer, bool signedUp) {
  // A field that is missing or no number ends the reading there; what was read before it stays.
  if (!answer["time"].TryInt()) return false;
  overTime = answer["time"].Int();
  if (!answer["type"].TryInt()) return false;
  serverSignType = ChallengeType(answer["type"].Int());
  if (answer["gid"].IsNull()) return false;

  const bool hasOwnEntry = IsRecord(answer["myrank"]);
  if (hasOwnEntry) {
    const std::optional<ChallengeUserInfo> own = ReadOwnEntry<ChallengeUserInfo>(answer["myrank"]);
    // The score is proved to be a number before the entry is stored; ReadRankList later
    // dereferences the same parse without a check.
    if (!own || !ParseInt(own->score)) return false;
    // Not on a sign-up: the stored best then still belongs to the record that is about to be
    // replaced.
    if (!signedUp) ResendMissedScore(*ParseInt(own->score));
    mChallengeUserInfo = own;
    mChallengeUserInfo->nickName = RegisteredNickName();
  }
  // When `baomin` is false no group is read, and severGroupId keeps its value.
  if (const Json& signUp = answer["baomin"]; signedUp && signUp.Bool(true)) {
    if (!signUp["groupId"].TryInt()) return false;
    severGroupId = signUp["groupId"].Int();
  }
  // Leading counts only if this very answer brought the player's entry. An entry kept from an
  // earlier answer may hold an old rank.
  ReadRankList(answer, hasOwnEntry && mChallengeUserInfo->rank == 1);
  return true;
}

// Uploads the stored best again when the server knows a lower one: with 300 there and 450 stored,
// 450 is sent; with equal scores nothing is.
void ChallengeManager::ResendMissedScore(int serverScore) const {
  if (!IsRanked()) return;
  const SignUpRecord& record = RecordOf(m_ChallengeType);
  if (serverScore >= record.highScore()) return;
  // The upload sends the shared `groupId`, so it has to be set to the record's group first.
  groupId = record.groupId();
  MosslingITovarinExtendsion::submitChallengeScore(record.highScore());
}

void ChallengeManager::ReadRankList(const Json& answer, bool leads) {
  const Json& list = answer["rank"];
  // An answer without entries leaves the former list standing.
  if (!list.IsArray() || list.Count() == 0) return;
  rankChallengeUsersInfo = ReadRankEntries<ChallengeUserInfo>(
      list, [](const Json& entry) { return entry["uid"].TryInt().has_value(); });

  // A negative uid marks a robot. With several in the list the last one is used, and 0 means that
  // there is none.
  int robot = 0;
  for (ChallengeUserInfo& entry : rankChallengeUsersInfo) {
    Log::d(fmt::format("challengeUserInfo.userId:{}, challengeUserInfo.nickName:{}, {}", entry.userId,
                       entry.nickName, entry.score));
    // The player's own row is recognised by its rank, not by its uid.
    entry.mySelf = mChallengeUserInfo && entry.rank == mChallengeUserInfo->rank;
    if (const int uid = ParseInt(entry.userId).value_or(0); uid < 0) robot = uid;
  }
  // The score below is parsed unchecked, which `leads` permits: it is true only after ReadRanks
  // has stored an entry with a readable score.
  if (robot == 0 || !leads) return;

  // A leader always has someone to chase.
  const int score = FloorToInt(Random().Float(1.1f, 1.5f) * float(*ParseInt(mChallengeUserInfo->score)));
  // The robot gets 1.1 to 1.5 times the player's score, rounded down: 1000 times 1.25 gives 1250.
  // The group comes from this answer and not from the shared `groupId`.
  MosslingITovarinExtendsion::submitAIScore(
      Json::Object(
          {{"gid", answer["gid"].Text()}, {"uid", std::to_string(robot)}, {"score", std::to_string(score)}})
          .Write());
}

// An answer for any other type is ignored, and no panel opens.
void ChallengeManager::refreshAfterGetBaominData(bool signedUp) {
  if (serverSignType != 黄金VIP场 && serverSignType != 全民抢金币) return;
  // A sign-up answer that comes again would start the record afresh, losing the best score uploaded since.
  if (signedUp && std::erase(signingUp, serverSignType) > 0) {
    // Both calls take the type and the group that ReadRanks has just stored.
    serverSignType == 黄金VIP场 ? SetfullDiamondJoinTypeInfoAfterSignSuccess()
                                : SetfullCoinJoinTypeInfoAfterSignSuccess();
  }
  ChallengeRankUI::Show();
}

void ChallengeManager::OnGetSinglePKData(const std::string& data) {
  const Json answer = Json::Parse(data);
  const Json& opponent = answer["baomin"];
  // The three fields are checked before any is stored, so a bad answer leaves the former opponent
  // whole.
  if (!IsAccepted(answer) || !opponent["uuid"].TryInt() || opponent["nickname"].IsNull() ||
      !opponent["score"].TryInt())
    return;
  groupId = opponent["uuid"].Int();
  singleEnemyPKInfo.nickName = opponent["nickname"].Text();
  singleEnemyPKInfo.score = opponent["score"].Int();
  // The same id always gives the same portrait, from 1 to 6: 20 leaves 2 and gives 3, and so does
  // -20. The remainder is taken before abs, since the smallest int has no positive counterpart.
  singleEnemyPKInfo.imageIndex = std::abs(groupId % kPortraits) + 1;
}

// In a ranked run a score that only equals the best is not sent. Outside the ranked challenges
// each score goes straight to the server.
void ChallengeManager::SubmitChallengeScore(int score) {
  if (IsRanked()) {
    if (score <= highScore) return;
    highScore = score;
    // Stored before the upload, so if that fails ResendMissedScore can find the better score at
    // the next rank answer.
    RecordOf(m_ChallengeType).highScore.Set(score);
  }
  MosslingITovarinExtendsion::submitChallengeScore(score);
}

const PlainValue<int>& ChallengeManager::SignTypeOf(ChallengeType type) {
  return type == 对战赢钻石   ? WinDiamondSignType
         : type == 对战赢金币 ? WinCoinSignType
                              : RecordOf(type).signType;
}

// Outside a ranked challenge both shared values stay as they are; in a versus `groupId` holds the
// opponent's id.
void ChallengeManager::LoadRecord() const {
  if (!IsRanked()) return;
  groupId = RecordOf(m_ChallengeType).groupId();
  highScore = RecordOf(m_ChallengeType).highScore();
}

void ChallengeManager::SetfullDiamondJoinTypeInfoAfterSignSuccess() {
  kGoldVip.Write(serverSignType, severGroupId);
}

void ChallengeManager::SetfullCoinJoinTypeInfoAfterSignSuccess() {
  kRobCoin.Write(serverSignType, severGroupId);
}

// The group of -1 is also the value that the record has before anything is stored.
void ChallengeManager::ResetFullDiamondTypeInfo() { kGoldVip.Write(无, -1); }

void ChallengeManager::ResetFullCoinTypeInfo() { kRobCoin.Write(无, -1); }

// Forgets the records and the remembered portraits of both ranked challenges. A selected versus
// stays selected.
void ChallengeManager::ResetJoin() {
  ResetFullDiamondTypeInfo();
  ResetFullCoinTypeInfo();
  DeleteUids(黄金VIP场);
  DeleteUids(全民抢金币);
  if (IsRanked()) m_ChallengeType = 无;
}

std::vector<ChallengeUserInfo> ChallengeManager::GetSortedOtherChallengeUsersInfo() const {
  std::vector<ChallengeUserInfo> others;
  if (rankChallengeUsersInfo.size() < 2) return others;
  std::copy_if(rankChallengeUsersInfo.rbegin(), rankChallengeUsersInfo.rend(), std::back_inserter(others),
               [this](const ChallengeUserInfo& entry) {
                 // Without an own entry nobody is left out. Otherwise, with ranks 1 to 4 and the
                 // player 2nd, the result is 4, 3, 1.
                 return !mChallengeUserInfo || entry.rank != mChallengeUserInfo->rank;
               });
  return others;
}

// Within a fifth of the player's own value: 1000 gives something from 800 to 1200.
int ChallengeManager::GetVirtualCompat() {
  return ToInt(float(FightValueManger::instance->GetTotalFightValue()) * (1 + Random().Float(-0.2f, 0.2f)));
}

std::string ChallengeManager::GetReward(ChallengeType type) const {
  const auto found = std::ranges::find(kChallengeTypes, type);
  // Rewards are matched by position, so m_ChallengeReward must keep the order of kChallengeTypes.
  if (found != kChallengeTypes.end()) return m_ChallengeReward[found - kChallengeTypes.begin()];
  LogError("wrong");
  return {};
}

void ChallengeManager::GiveReward(ChallengeType type) const {
  std::string reward = GetReward(type);
  if (reward.empty()) return;
  const bool ranked = type == 黄金VIP场 || type == 全民抢金币;
  if (ranked) {
    const std::vector<std::string> places = Split(reward, ',');
    constexpr int kPaidPlaces = 3;
    const int rank = mChallengeUserInfo ? mChallengeUserInfo->rank : 0;
    // No own entry counts as rank 0 and wins nothing. Neither does a rank below third, or one for
    // which the text lists no prize.
    if (rank < 1 || rank > std::min<int>(kPaidPlaces, int(places.size()))) return;
    Log::d("_reward" + reward);
    // The place is chosen by position, and the leading number is merely cut off. With
    // "1_5_100,2_5_50" the second rank takes "2_5_50", which becomes "5_50".
    reward = places[rank - 1].substr(places[rank - 1].find('_') + 1);
  }
  for (const ItemAmount& prize : ParseItemAmounts(reward))
    ItemManager::instance->AddItem(prize.itemID, prize.count);
  if (!ranked) UIMangerExtendsion::ShowAlertPicTip(reward, 0);
}

std::string ChallengeManager::PortraitOf(const std::string& uid) const {
  // 0 stands for no portrait yet, which works because the drawn numbers begin at 1.
  int number = Prefs().Int(PortraitKey(m_ChallengeType, uid));
  if (number == 0) {
    number = Random().Int(1, kPortraits + 1);
    AddUids(uid, number, m_ChallengeType);
  }
  return fmt::format("portrait{}", number);
}

// `type` is the portrait's number here. The uid also joins a list such as "12_-7", from which
// DeleteUids learns which keys to remove.
void ChallengeManager::AddUids(const std::string& uid, int type, ChallengeType signType) {
  const std::string uids = Prefs().Text(UidsKey(signType));
  Prefs().SetText(UidsKey(signType), uids.empty() ? uid : uids + "_" + uid);
  Prefs().SetInt(PortraitKey(signType, uid), type);
}

void ChallengeManager::DeleteUids(ChallengeType signType) {
  // A missing number reads as 0, so the entries of past groups need not pile up.
  for (const std::string& uid : Split(Prefs().Text(UidsKey(signType)), '_'))
    Prefs().Remove(PortraitKey(signType, uid));
  // Emptied last, since the loop above needs the list to find the portraits.
  Prefs().SetText(UidsKey(signType), "");
}

// 3725 seconds read "01:02:05".
std::string ChallengeManager::GetOverTime() const {
  return fmt::format("{}:{}:{}", Deal(overTime / 3600), Deal(overTime % 3600 / 60), Deal(overTime % 60));
}

std::string ChallengeManager::Deal(int value) { return fmt::format("{:02}", value); }

void ChallengeManager::SaveTime() { kNowTime.Set(std::to_string(TimeBaseSecond())); }

void ChallengeManager::saveJoinTime() {
  SaveTime();
  kOverTime.Set(std::to_string(kWindowSeconds));
}

// A time saved 1000 seconds ago leaves 20600 of the 21600. The result is negative once the window
// has passed.
void ChallengeManager::SetOverTime() { overTime = ToInt(double(kWindowSeconds - SecondsSinceSavedTime())); }

// A negative span means that the clock now stands before the saved time. It counts as over, as the
// window would otherwise last longer than six hours.
bool ChallengeManager::isCurChallengeOver() {
  return SecondsSinceSavedTime() > kWindowSeconds || SecondsSinceSavedTime() < 0;
}

}  // namespace tamber
