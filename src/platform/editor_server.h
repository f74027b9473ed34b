#pragma once

#include <string>

namespace engine {
class Json;
}

namespace tamber {

/// The editor has no platform SDK, so there TovarinSDK's requests go straight to the maker's server as forms.
/// Each reply's text reaches the message that the native side would have sent.
class EditorServer {
 public:
  static void GetPacksList();
  static void UpdateUser(const std::string& nickName, const std::string& phoneNum);
  static void GetAddRank();
  static void GetCDKey(const std::string& cdKey);
  static void GetPuzzlePieces();
  /// Asks about a physical prize. Later requests repeat its item and its kind.
  static void IsSendShiWu(int itemId, bool request);
  static void AddRewards(int type);
  static void GetActivityConfig();
  static void GetLuckyWheelResult();

  static void GetCompetition();
  static void AddCompetitionScore(engine::Json result);
  static void GetCompetitionRank(int limit);
  static void GetCompetitionReward();

  static void DownloadActLogo();

 private:
  static inline int tmpGetCardDataItemId = -1;
  static inline bool tmpIsRequest = false;
};

}  // namespace tamber
