#pragma once

#include <string>
#include <vector>

#include "platform/ios/ios_sdk.h"

namespace tamber {

/// A Game Center friend.
struct GameCenterUserInfoVO {
  std::string alias;
  std::string name;
  std::string value;
  int rank = 0;
};

/// The game's side of the iOS bridge: it starts the SDK once, remembers who logged in, and offers every
/// operation of IOSSDK. Those are static, so `IOSSDKManager::ExitApp()` is safe on any platform.
class IOSSDKManager : public engine::Component, public ios::PlatformOperations {
 public:
  /// Searches the scene while none is recorded.
  static engine::Ref<IOSSDKManager> instance();

  const std::string& GetUid() const { return uid; }
  /// True until a share on WeChat has succeeded.
  static bool isFirstShare();
  static void SetIsFirstShare(bool value);
  static void ShareWeChat(ios::Text score);

  /// Only for a player who is signed in.
  static void SubmitScoreToGameCenter(ios::Text score);
  static void ShowIOSGameCenterLeaderboard();
  static void SubmitAchievementToGameCenter(ios::Text identify, double percent);
  /// The callback gets the answer once all of it has been read into `friends`.
  void GetIOSGameCenterFriends(OnServerCallback callback);
  /// Reads who logged in from the login answer.
  void initSDK(const std::string& data);
  /// Reads a friends answer into `friends`.
  void onGotFriendsData(const std::string& data);

  static void GetPacksList(OnServerCallback callback);
  static void IsSendShiWuT(ios::Text gid, ios::Text data, ios::Text payLimit, int type,
                           OnServerCallback callback);
  static void ShowThirdAdInActive(ios::Text /*unused*/) { ShowThirdAdView(0); }

  static constexpr auto& SetIsVIP = SetIsVip;
  static constexpr auto& SendGamePromotionLog = GamePromotionLog;
  static constexpr auto& isHaveNetWork = IsNetWork;
  static constexpr auto& GetPuzzlePieces = GetPuzzlePiecesT;
  static constexpr auto& GetLogInit = GetLogInitT;
  static constexpr auto& AddRechargeLog = AddRechargeLogT;
  static constexpr auto& AddRankData = AddRankDataT;
  static constexpr auto& GetRankData = GetAddRankT;
  static constexpr auto& GetRate = GetRateT;
  static constexpr auto& GetActionData = GetActionDataT;
  static constexpr auto& ShowOldRank = OldRank;
  static constexpr auto& GetPkUserCount = GetpkUserCount;

  /// Called with true before a video advert and with false after it. The game's sound plays on regardless.
  static void SetAudioState(bool /*pause*/) {}
  /// Puts the bridge's objects in order, in a scene that is being set up.
  void CheckFramework();

  std::vector<GameCenterUserInfoVO> friends;
  std::string uid;
  std::string nickName;
  std::string channelId;

 private:
  void WhenCreated() override;
  static void onShareSuccess() { SetIsFirstShare(false); }

  static inline engine::Ref<IOSSDKManager> _instance;
  static inline bool isAlreadyInit = false;
  OnServerCallback onGotFriendsCallback;
};

}  // namespace tamber
