#pragma once

#include <array>
#include <optional>

#include "engine/scene/component.h"
#include "gameflow/stored_value.h"
#include "online/ranks/challenge_types.h"

namespace engine {
class Json;
}

namespace tamber {

/// The state of the online challenges. In a ranked one the player signs up once, is placed in a group and
/// uploads each new best; in a versus the server picks one opponent, whose score climbs during the run.
class ChallengeManager : public engine::Component {
 public:
  static constexpr int kPortraits = 6;

  static void Describe(engine::Fields<ChallengeManager>& fields);

  bool IsSinglePK() const {
    return m_ChallengeType == ChallengeType::对战赢钻石 || m_ChallengeType == ChallengeType::对战赢金币;
  }
  bool IsRanked() const {
    return m_ChallengeType == ChallengeType::黄金VIP场 || m_ChallengeType == ChallengeType::全民抢金币;
  }

  // The player.
  static bool IsRegistered() { return !RegisteredNickName().empty(); }
  static std::string RegisteredNickName();
  /// The nickname that the platform SDK holds.
  static std::string m_PlayerNickName();
  /// Registers a nickname, behind the wait panel.
  void SetPlayerNickName(const std::string& value);
  void ChangeNickNameCallBack(bool result);
  /// The portrait's sprite.
  static std::string m_PlayerIcon();
  static void SetPlayerIcon(std::string_view sprite);

  // Requests, and their answers. A ranked answer opens the rank panel.
  void GetRankData(const std::string& type);
  void PKBaoming(const std::string& type);
  void GetSinglePKData();
  void AnalysisRankData(const std::string& data);
  void OnPKBaoming(const std::string& data);
  void OnGetSinglePKData(const std::string& data);
  /// Only the answer to a sign-up that awaits it starts the stored record afresh.
  void refreshAfterGetBaominData(bool signedUp);
  /// A ranked challenge uploads only a new best.
  void SubmitChallengeScore(int score);

  // The stored records.
  /// The sign type's entry for a challenge: it holds the type's number while the player has joined.
  static const PlainValue<int>& SignTypeOf(ChallengeType type);
  static bool HasJoined(ChallengeType type) { return SignTypeOf(type)() == int(type); }
  /// Takes `groupId` and `highScore` from the record of the selected ranked challenge.
  void LoadRecord() const;
  /// Leaves both ranked challenges.
  void ResetJoin();
  void SetfullDiamondJoinTypeInfoAfterSignSuccess();
  void SetfullCoinJoinTypeInfoAfterSignSuccess();
  static void ResetFullDiamondTypeInfo();
  static void ResetFullCoinTypeInfo();

  /// The group's other players, from last to first. Empty when the list has fewer than two entries.
  std::vector<ChallengeUserInfo> GetSortedOtherChallengeUsersInfo() const;
  /// A fight value for the opponent, drawn anew at each call.
  static int GetVirtualCompat();
  /// "rank_item_count,..." for a ranked challenge, "item_count" for a versus, and otherwise empty.
  std::string GetReward(ChallengeType type) const;
  void GiveReward(ChallengeType type) const;

  // Each rival keeps the portrait first drawn for him until the challenge ends.
  /// The sprite, drawn now when none is remembered.
  std::string PortraitOf(const std::string& uid) const;
  static void AddUids(const std::string& uid, int type, ChallengeType signType);
  static void DeleteUids(ChallengeType signType);

  // The challenge's window.
  /// "hh:mm:ss"
  std::string GetOverTime() const;
  static std::string Deal(int value);
  static void SaveTime();
  static void saveJoinTime();
  void SetOverTime();
  static bool isCurChallengeOver();

  static constexpr PlainValue<bool> isFirstInChallenge{"isFirstInChallenge"};
  static constexpr PlainValue<int> GoldVipSignType{"FullDiamondSignType"};
  static constexpr PlainValue<int> GoldVipGroupId{"FullDiamondGroupId", -1};
  static constexpr PlainValue<int> GoldVipHighScore{"FullDiamondHighScore"};
  static constexpr PlainValue<int> RobCoinSignType{"FullCoinSignType"};
  static constexpr PlainValue<int> RobCoinGroupId{"FullCoinGroupId", -1};
  static constexpr PlainValue<int> RobCoinHighScore{"FullCoinHighScore"};
  static constexpr PlainValue<int> WinDiamondSignType{"SingleDiamond1SignType"};
  static constexpr PlainValue<int> WinCoinSignType{"SingleCoin1SignType"};
  static constexpr PlainValue<std::string> LastMatchId{"LastMatchId", "-1"};

  static inline engine::Ref<ChallengeManager> instance;
  /// Sent with each score. In a versus it is the opponent's id.
  static inline int groupId = 0;
  static inline int highScore = 0;

  /// Of the current or the next run.
  ChallengeType m_ChallengeType = ChallengeType::无;
  /// For the types 1, 2, 11 and 13.
  std::array<std::string, 4> m_ChallengeReward;
  /// Seconds left in the window.
  int overTime = 0;
  bool isStartOverTime = false;
  int severGroupId = 0;
  ChallengeType serverSignType = ChallengeType::无;
  std::string _PlayerNickName;
  /// The last registration succeeded.
  bool _isJoinChallenge = false;
  /// The player's own entry, from the last answer that had one.
  std::optional<ChallengeUserInfo> mChallengeUserInfo;
  /// Empty until an answer has brought a list.
  std::vector<ChallengeUserInfo> rankChallengeUsersInfo;
  VSState vsUIState = VSState::NO;
  SinglePKInfo singleEnemyPKInfo;
  int virtualEnemyScore = 0;

 private:
  static constexpr float refreshStep = 1;

  void WhenCreated() override;
  void Step() override;
  void CountWindowDown();
  void MoveVirtualEnemy();
  bool ReadRanks(const engine::Json& answer, bool signedUp);
  void ReadRankList(const engine::Json& answer, bool leads);
  void ResendMissedScore(int serverScore) const;

  float curStep = 0;
  float waitTime = 0;
  /// The ranked challenges whose sign-ups still await their answers.
  std::vector<ChallengeType> signingUp;
};

}  // namespace tamber
