#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// The rank, challenge and statistics calls of the platform SDK, made through the one SDK bridge. Each kind
/// of request has one callback slot, and an answer goes to whatever that holds when it arrives. Without a
/// network a request is dropped and never answered.
class MosslingITovarinExtendsion {
 public:
  /// The SDK asks for the phone number and the goods itself, so the first three are not sent.
  static void getRechangeInfo(const std::string& phone, int imgId, int imgCount, CallBack_Void_S callback);
  /// The answer is "43%_124123": the share of players beaten, and the points to first place.
  static void GetPlayerBeatRat(int score, CallBack_Void_S callback);
  static void GetChallengeRank(const std::string& type, CallBack_Void_S callback);
  /// The sign-ups for a versus and for a ranked challenge.
  static void PKSingleBaomin(const std::string& type, CallBack_Void_S callback);
  static void PKBaoming(const std::string& type, CallBack_Void_S callback);
  static void ToGetGameRank(int type, CallBack_Void_S callback);

  static void submitScore(int score);
  static void submitChallengeScore(int score);
  static void submitAIScore(const std::string& data);

  /// The SDK's own rank page.
  static void OpenScoreRank();
  static void myGoods();
  static std::string getTicketStr();
  static std::string getParamJson(const std::string& linkType, const std::string& actId);

  static bool IsUCChannel();
  static bool IsAliChannel();
  static bool IsOppoChannel();
};

/// Takes the answers to those calls. It sits on the object that the platform SDK addresses.
class MosslingTovarinCallBack : public engine::Component {
 public:
  static void Describe(engine::Fields<MosslingTovarinCallBack>& fields);

  void onGotRechargeInfo(const std::string& data);
  void OnGotPlayerBeatRat(const std::string& data) { OnGotBeatRatCallback(data); }
  void onGetChallengeRankData(const std::string& data);
  void onGetSinglePKBaomingData(const std::string& data);
  void onGetPKBaomingData(const std::string& data);
  void onGotRankInfoData(const std::string& data);

  static inline engine::Ref<MosslingTovarinCallBack> instance;
  static inline CallBack_Void_S OnGotRechangeInfoDataCallback, OnGotBeatRatCallback, onGetChallengeRank,
      onGetSinglePKBaoming, onGetPKBaomingCallBack, OnGameRankCallBack;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
