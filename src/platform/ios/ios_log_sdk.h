/*
 * Lists the native entries of the log SDK as constants that are called like functions, grouped by
 * the kind of record they fill. LogOperations owns the callback slots as static members, so both
 * classes derived from it work on the same ones. Game code starts, fills and sends a record
 * through IOSLogSDKManager; the answer arrives as a message at the IOSLogSDK component, which
 * calls the slot that SendLog filled.
 */
#pragma once

#include "engine/scene/component.h"
#include "foundation/singleton.h"
#include "platform/ios/ios_entry.h"

namespace tamber {

namespace ios {

/// Every operation of the maker's iOS log SDK. A record lives on the native side: it is started, filled one
/// field at a time, and sent.
class LogOperations {
 protected:
  // One slot serves all log types. If SendLog(1, a) and SendLog(2, b) both go out before an answer
  // comes, b replaces a and receives both answers. IOSLogSDK registers a message for
  // onSendLogCallback only.
  static inline OnServerCallback onSendLogCallback, onUploadRankDataCallback;

 public:
  static constexpr Call<void(int logType)> InitLog{"_LogSDK_InitLog"};
  // The callback is stored before the native entry is called, so an answer that comes during the
  // call already finds it.
  static constexpr Request<int /*logType*/> SendLog{"_LogSDK_SendLog", &onSendLogCallback};

  // The setters are void calls: nothing tells the caller whether the native side took the value.
  static constexpr Call<void(int)> SetDeathScore{"_LogSDK_SetDeathScore"};
  static constexpr Call<void(int)> SetDeathDistance{"_LogSDK_SetDeathDistance"};
  // The string is what reaches CallNativeEntry, and it says Dead where the constant says Death.
  // Renaming the constant must leave the string alone.
  static constexpr Call<void(int)> SetDeathRoadName{"_LogSDK_SetDeadRoadName"};
  static constexpr Call<void(int)> SetDeathRevieveCount{"_LogSDK_SetDeathRevieveCount"};
  // Text is a const std::string reference, so a list of items has to be written out as one string
  // first.
  static constexpr Call<void(Text)> SetDeathItemCosts{"_LogSDK_SetDeathItemCosts"};
  static constexpr Call<void(int)> SetDeathDiamondNum{"_LogSDK_SetDeathDiamondNum"};
  static constexpr Call<void(int)> SetDeathResult{"_LogSDK_SetDeathResult"};
  static constexpr Call<void(int)> SetDeathGameStar{"_LogSDK_SetDeathGameStar"};
  static constexpr Call<void(int)> SetDeathCoinCollection{"_LogSDK_SetDeathCoinCollection"};
  static constexpr Call<void(int)> SetDeathGameTime{"_LogSDK_SetDeathGameTime"};
  static constexpr Call<void(Text)> SetDeathItems{"_LogSDK_SetDeathItems"};
  static constexpr Call<void(int)> SetDeathPath{"_LogSDK_SetDeathPath"};
  static constexpr Call<void(Text)> SetDeathHeroId{"_LogSDK_SetDeathHeroId"};
  static constexpr Call<void(Text)> SetDeathParam{"_LogSDK_SetDeathParam"};
  static constexpr Call<void(Text)> SetDeathParam2{"_LogSDK_SetDeathParam2"};

  // Setters of different groups share field names such as Path, HeroId and Param, but each has its
  // own native entry. A value set for a death is not passed to the consume entry.
  static constexpr Call<void(int)> SetConsumeItemId{"_LogSDK_SetConsumeItemId"};
  static constexpr Call<void(int)> SetConsumeDistance{"_LogSDK_SetConsumeDistance"};
  static constexpr Call<void(int)> SetConsumeMaxLevel{"_LogSDK_SetConsumeMaxLevel"};
  static constexpr Call<void(int)> SetConsumeCardNum{"_LogSDK_SetConsumeCardNum"};
  static constexpr Call<void(int)> SetConsumeDiamondNum{"_LogSDK_SetConsumeDiamondNum"};
  static constexpr Call<void(int)> SetConsumePath{"_LogSDK_SetConsumePath"};
  static constexpr Call<void(Text)> SetConsumeHeroId{"_LogSDK_SetConsumeHeroId"};
  static constexpr Call<void(Text)> SetConsumeParam{"_LogSDK_SetConsumeParam"};
  static constexpr Call<void(Text)> SetConsumeParam2{"_LogSDK_SetConsumeParam2"};

  // The one float among these fields. As an int, an amount of 6.5 would reach the native side as
  // 6.
  static constexpr Call<void(float)> SetChargeMoney{"_LogSDK_SetChargeMoney"};
  static constexpr Call<void(int)> SetChargeId{"_LogSDK_SetChargeId"};
  static constexpr Call<void(int)> SetChargeLevel{"_LogSDK_SetChargeLevel"};
  static constexpr Call<void(int)> SetChargeMaxLevel{"_LogSDK_SetChargeMaxLevel"};
  static constexpr Call<void(int)> SetChargePath{"_LogSDK_SetChargePath"};
  static constexpr Call<void(Text)> SetChargeHeroId{"_LogSDK_SetChargeHeroId"};
  static constexpr Call<void(Text)> SetChargeParam{"_LogSDK_SetChargeParam"};
  static constexpr Call<void(Text)> SetChargeParam2{"_LogSDK_SetChargeParam2"};

  static constexpr Call<void(int)> SetClickPage{"_LogSDK_SetClickPage"};
  static constexpr Call<void(int)> SetClickId{"_LogSDK_SetClickId"};
  static constexpr Call<void(Text)> SetClickHeroId{"_LogSDK_SetClickHeroId"};
  static constexpr Call<void(Text)> SetClickParam{"_LogSDK_SetClickParam"};
  static constexpr Call<void(Text)> SetClickParam2{"_LogSDK_SetClickParam2"};

  static constexpr Call<void(Text)> SetOutputItems{"_LogSDK_SetOutputItems"};
  static constexpr Call<void(int)> SetOutputGameMode{"_LogSDK_SetOutputGameMode"};
  static constexpr Call<void(int)> SetOutputType{"_LogSDK_SetOutputType"};
  static constexpr Call<void(Text)> SetOutputParam{"_LogSDK_SetOutputParam"};
  static constexpr Call<void(Text)> SetOutputParam2{"_LogSDK_SetOutputParam2"};

  static constexpr Call<void(Text)> SetSnapHeroId{"_LogSDK_SetSnapHeroId"};
  static constexpr Call<void(Text)> SetSnapItems{"_LogSDK_SetSnapItems"};
  static constexpr Call<void(int)> SetSnapType{"_LogSDK_SetSnapType"};
  static constexpr Call<void(int)> SetSnapLevel{"_LogSDK_SetSnapLevel"};
  static constexpr Call<void(Text)> SetSnapPetId{"_LogSDK_SetSnapPetId"};
  static constexpr Call<void(Text)> SetSnapParam{"_LogSDK_SetSnapParam"};
  static constexpr Call<void(Text)> SetSnapParam2{"_LogSDK_SetSnapParam2"};

  static constexpr Call<void(int)> SetPageType{"_LogSDK_SetPageType"};
  static constexpr Call<void(Text)> SetPageFrom{"_LogSDK_SetPageFrom"};
  static constexpr Call<void(Text)> SetPageTo{"_LogSDK_SetPageTo"};
  static constexpr Call<void(Text)> SetPageRemark{"_LogSDK_SetPageRemark"};
  static constexpr Call<void(Text)> SetPageParam{"_LogSDK_SetPageParam"};
  static constexpr Call<void(Text)> SetPageParam2{"_LogSDK_SetPageParam2"};

  // Rank data has its own start, setters and upload, under the _GameCenter_ prefix. SendLog calls
  // a different entry from UploadRankData.
  static constexpr Call<void()> InitRankData{"_GameCenter_InitRankData"};
  static constexpr Call<void(int)> SetGameScore{"_GameCenter_SetGameScore"};
  static constexpr Call<void(int)> SetGameTime{"_GameCenter_SetGameTime"};
  static constexpr Call<void(int)> SetGameDistance{"_GameCenter_SetGameDistance"};
  static constexpr Call<void(int)> SetGameDeadRoadName{"_GameCenter_SetGameDeadRoadName"};
  static constexpr Call<void(int)> SetGameOtherScore{"_GameCenter_SetGameOtherScore"};
  static constexpr Call<void(int)> SetGameBaseScore{"_GameCenter_SetGameBaseScore"};
  /// The native side has no way to answer this.
  static constexpr Request<> UploadRankData{"_GameCenter_UploadRankData", &onUploadRankDataCallback};
};

}  // namespace ios

/// The bridge to the maker's iOS log SDK. The component, on IOSSDK's object, takes the native side's answers.
class IOSLogSDK : public engine::Component, public ios::LogOperations {
 public:
  // Ties the private handler to the message name; the text has to equal the name that the native
  // side sends.
  static void Describe(engine::Fields<IOSLogSDK>& fields);

 private:
  // Logs the text, then hands it unchanged to the slot. The slot keeps its callback afterwards.
  void requestSendLogFinished(const std::string& returnValue);
};

/// The game's side of the log bridge.
class IOSLogSDKManager : public Singleton<IOSLogSDKManager>, public ios::LogOperations {
 public:
  // A second spelling of the same constant, bound by reference, so both names call
  // _LogSDK_SetConsumeParam.
  static constexpr auto& SetConsuemParam = SetConsumeParam;
};

}  // namespace tamber
