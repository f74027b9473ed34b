/*
 * Carries rank, challenge and statistics requests to the platform SDK's Java class and brings the
 * answers back. A request puts its callback into a static slot of the receiver and names a
 * message; the SDK sends its answer as that message, and the receiver's method passes the text on
 * to the slot unparsed. In the editor, several requests are met with sample data instead. The
 * submitting methods and the goods report only send, gathering their figures from the managers of
 * the run, the items, the pets and the roles.
 */
#include "online/ranks/rank_bridge.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/drops/item_drop_mgr.h"
#include "events/drops/jewel_manager.h"
#include "foundation/log.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/rank_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;
using Bridge = MosslingITovarinExtendsion;
using Receiver = MosslingTovarinCallBack;

namespace {

/// The server's three kinds of coupon. The game hands out none of the middle kind.
constexpr std::array kTicketKinds{5, 15, 30};

// Has the shape that RankManager::onGotRankInfo reads: status 1 makes it accepted, and the
// player's own entry, 5000 points at rank 2, agrees with the second entry of the list.
constexpr std::string_view getRankStr_editor =
    R"({"status":1,"data":{"count":"3","time":"86400","images":"","myrank":{"nickname":"我","score":"5000","rank":"2"},)"
    R"("rank":[{"uid":"1001","nickname":"nickname0","score":"5500","rank":"1"},)"
    R"({"uid":"1002","nickname":"nickname1","score":"5000","rank":"2"},)"
    R"({"uid":"1003","nickname":"nickname2","score":"4500","rank":"3"}]}})";

const NativeClass& Sdk() { return TovarinSDK::GetSDKJavaClass(); }

// Ids are compared as text, so the leading zeros count.
bool IsChannel(std::initializer_list<std::string_view> ids) {
  return std::ranges::count(ids, TovarinSDK::getChannelID()) > 0;
}

/// In the editor, a group of four in place of the server's.
void FillSampleGroup(const std::string& type, int ownRank, int topScore) {
  constexpr int kWindowSeconds = 24080, kEntries = 4, kScoreGap = 500;
  ChallengeManager& challenge = *ChallengeManager::instance;
  const std::string nickName = ChallengeManager::RegisteredNickName();
  challenge.overTime = kWindowSeconds;
  // Text that is not a number becomes 0, which is ChallengeType::无.
  challenge.serverSignType = ChallengeType(ParseInt(type).value_or(0));
  challenge.mChallengeUserInfo = {nickName, "", std::to_string(topScore - kScoreGap * ownRank), ownRank,
                                  true};
  // The manager outlives a request, so without this a second sample would be appended to the
  // first.
  challenge.rankChallengeUsersInfo.clear();
  for (int i = 0; i < kEntries; ++i) {
    // A `topScore` of 2500 gives 2500, 2000, 1500 and 1000 points, at ranks 1 to 4 with ids 1001
    // to 1004.
    challenge.rankChallengeUsersInfo.push_back(
        {i == 2 ? nickName : fmt::format("nickname{}", i), std::to_string(1001 + i),
         std::to_string(topScore - kScoreGap * i), i + 1, i + 1 == ownRank});
  }
}

std::string Statistics() {
  using namespace ItemIDCustom;
  // The position in this list is the number under which a figure is sent, so inserting or moving a
  // line renumbers those after it. New figures belong at the end.
  const int counts[] = {ItemManager::CountOf(Coin),
                        ItemManager::CountOf(Diamond),
                        ItemManager::CountOf(Honey),
                        ItemManager::CountOf(Apple),
                        RoleManager::instance->GetOwnRoleCount(),
                        PetManager::instance->GetOwnPetCount(),
                        VipManager::instance->IsVip(),
                        ItemManager::CountOf(Magnet),
                        ItemManager::CountOf(Shield),
                        ItemManager::CountOf(DoubleCoin),
                        ItemManager::CountOf(StartFly)};
  std::vector<std::string> pairs;
  // The size is read before the push, so numbering starts at 1: 120 coins and 5 diamonds begin the
  // text with "1_120,2_5".
  for (const int count : counts) pairs.push_back(fmt::format("{}_{}", pairs.size() + 1, count));
  return Join(pairs, ",");
}

}  // namespace

void Bridge::getRechangeInfo(const std::string&, int, int, CallBack_Void_S callback) {
  if (!TovarinSDK::IsHaveInternet()) return;
  Receiver::OnGotRechangeInfoDataCallback = std::move(callback);
  Sdk().Call("rechargeGoodsT", "", "", "onGotRechargeInfo");
}

void Bridge::GetPlayerBeatRat(int score, CallBack_Void_S callback) {
  if (!TovarinSDK::IsHaveInternet()) return;
  // Answers at once and leaves the slot alone. The sample has no percent sign, which
  // RankManager::onGotBeatOver accepts, because it strips the sign before parsing.
  if (Env().IsEditor()) return callback("100_100");
  // The slot is filled before the SDK is called, so that the answer finds this callback and not an
  // earlier one.
  Receiver::OnGotBeatRatCallback = std::move(callback);
  Sdk().Call("getRateT", std::to_string(score), "OnGotPlayerBeatRat");
}

void Bridge::GetChallengeRank(const std::string& type, CallBack_Void_S callback) {
  // Stored ahead of the checks, so it replaces the previous callback even when no request goes
  // out. The editor branch does not call it, but puts the sample straight into ChallengeManager
  // and refreshes that.
  Receiver::onGetChallengeRank = std::move(callback);
  if (Env().IsEditor()) {
    FillSampleGroup(type, 1, 5500);
    // Must follow FillSampleGroup, which sets `serverSignType` from the type's text.
    ChallengeManager::instance->m_ChallengeType = ChallengeManager::instance->serverSignType;
    ChallengeManager::instance->refreshAfterGetBaominData(false);
  } else if (TovarinSDK::IsHaveInternet()) {
    Sdk().Call("getScoreListT", type, "onGetChallengeRankData");
  }
}

void Bridge::PKSingleBaomin(const std::string& type, CallBack_Void_S callback) {
  if (Env().IsEditor()) {
    ChallengeManager::groupId = -1845;
    ChallengeManager::instance->singleEnemyPKInfo = {.nickName = "陪练小熊", .score = 500, .imageIndex = 2};
  } else if (TovarinSDK::IsHaveInternet()) {
    Receiver::onGetSinglePKBaoming = std::move(callback);
    // PKBaoming makes the same Java call. The name of the answer's message is what keeps the two
    // sign-ups apart, so each answer reaches its own slot.
    Sdk().Call("pkBaominT", type, "onGetSinglePKBaomingData");
  }
}

void Bridge::PKBaoming(const std::string& type, CallBack_Void_S callback) {
  if (Env().IsEditor()) {
    // The player is placed third of the four, unlike in GetChallengeRank, where the sample puts
    // them first.
    FillSampleGroup(type, 3, 2500);
    ChallengeManager::instance->severGroupId = 270;
    ChallengeManager::instance->refreshAfterGetBaominData(true);
  } else if (TovarinSDK::IsHaveInternet()) {
    Receiver::onGetPKBaomingCallBack = std::move(callback);
    Sdk().Call("pkBaominT", type, "onGetPKBaomingData");
  }
}

void Bridge::ToGetGameRank(int type, CallBack_Void_S callback) {
  if (Env().IsEditor()) {
    Receiver::OnGameRankCallBack = std::move(callback);
    // The sample takes the same way as a real answer, through the receiver and the slot, so the
    // caller's parsing runs in the editor too. It needs the receiver component to have been
    // created.
    if (Receiver::instance) Receiver::instance->onGotRankInfoData(std::string(getRankStr_editor));
  } else if (TovarinSDK::IsHaveInternet()) {
    Receiver::OnGameRankCallBack = std::move(callback);
    Sdk().Call("getAddRankT", std::to_string(type), "onGotRankInfoData");
  }
}

// Hands the figures to the SDK one at a time and then has it upload them. Time, distance and base
// score come from RunInf(), so call this while that still holds the finished run.
void Bridge::submitScore(int score) {
  Log::e(fmt::format("do submitScore = {}", score));
  if (!Sdk()) return;
  TamberUIInf& run = *RunInf();
  Sdk().Call("setGameScore", score);
  Sdk().Call("setGameTime", FloorToInt(run.GetRunTime()));
  Sdk().Call("setGameDistance", FloorToInt(run.GetGameDistance()));
  Sdk().Call("setGameDeadRoadName", -1);
  Sdk().Call("setGameOtherScore", AdditionManager::instance->ScoreTotalCalculation());
  Sdk().Call("setGameBaseScore", FloorToInt(run.GetGameScore()));
  // Has to stay last: it carries no figures itself and relies on the setters above.
  Sdk().Call("uploadRankDataT", "");
}

// Does nothing in the editor or without a network. Type, match and group come from what
// ChallengeManager holds now, so submit before another sign-up changes them.
void Bridge::submitChallengeScore(int score) {
  if (!TovarinSDK::IsHaveInternet() || Env().IsEditor()) return;
  const std::string text =
      Json::Object({{"type", std::to_string(int(ChallengeManager::instance->m_ChallengeType))},
                    {"machId", ChallengeManager::LastMatchId()},
                    {"groupId", std::to_string(ChallengeManager::groupId)},
                    {"score", std::to_string(score)}})
          .Write();
  Sdk().Call("addPkScoreT", text, "");
  Log::e("do submitChallengeScore ,s = " + text);
}

void Bridge::submitAIScore(const std::string& data) {
  if (TovarinSDK::IsHaveInternet()) Sdk().Call("addScoreByMcT", data, "");
}

// Without a network the player gets a tip and no page. Otherwise the page receives the coupons and
// the statistics, and the stock of goods is reported right after it.
void Bridge::OpenScoreRank() {
  if (!PaymentSDK::isHaveInternet()) return GameHelper::Tip("无网络连接！");
  Sdk().Call("oldRank", getTicketStr(), getParamJson("pkscore", ""));
  myGoods();
}

void Bridge::myGoods() {
  Json goods = Json::Object({{"1", std::to_string(ItemManager::CountOf(ItemID::Coin))}});
  // Coupons take their key from the number of entries so far. With coins under "1", the kinds 5,
  // 15 and 30 land under "2", "3" and "4". The activities must therefore come afterwards, as they
  // are stored under their own ids and would shift these keys.
  for (const int kind : kTicketKinds)
    goods.Set(std::to_string(goods.Count() + 1), std::to_string(ItemDropMgr::GetTicket(kind)));
  for (const int id : ItemDropMgr::ActivityIds())
    goods.Set(std::to_string(id), std::to_string(ItemDropMgr::GetActivity(id)));
  Sdk().Call("myGoodsT", goods.Write(), "");
}

// Pairs of kind and number held: two coupons of 5, none of 15 and one of 30 give "5_2,15_0,30_1".
std::string Bridge::getTicketStr() {
  std::vector<std::string> pairs;
  for (const int kind : kTicketKinds)
    pairs.push_back(fmt::format("{}_{}", kind, ItemDropMgr::GetTicket(kind)));
  return Join(pairs, ",");
}

// Distance and score are the day's bests from RankManager, not the figures of the current run.
// Numbers are written as text throughout.
std::string Bridge::getParamJson(const std::string& linkType, const std::string& actId) {
  const std::string statistics = Statistics();
  Log::d("statisticalStr: " + statistics);
  return Json::Object({{"distance", std::to_string(RankManager::instance->highestDistance)},
                       {"ownEggCount", std::to_string(PetManager::instance->GetOwnPetCount())},
                       {"dayCharge", FloatText(PaymentManager::instance->getChargePriceCountForToday())},
                       {"score", std::to_string(RankManager::instance->highestScore)},
                       {"dropCount", std::to_string(ItemDropMgr::GetActivity(0))},
                       {"statisticalStr", statistics},
                       {"totalPrice", FloatText(PaymentManager::instance->getChargeCount())},
                       {"linkType", linkType},
                       {"roleCount", std::to_string(RoleManager::instance->GetOwnRoleCount())},
                       {"id", actId},
                       {"jewelCount", JewelManager::instance->GetJewelStringData()},
                       {"sceneCount", "0"}})
      .Write();
}

bool Bridge::IsUCChannel() { return IsChannel({"0000066", "0002494", "0001091"}); }

bool Bridge::IsAliChannel() { return IsChannel({"0002490"}); }

bool Bridge::IsOppoChannel() { return IsChannel({"0001142", "0002275"}); }

ENGINE_COMPONENT(MosslingTovarinCallBack)

void Receiver::Describe(Fields<Receiver>& fields) {
  // The names have to match those given to the Java calls above; a renamed message would leave its
  // request without an answer.
  fields.Message("onGotRechargeInfo", &Receiver::onGotRechargeInfo);
  fields.Message("OnGotPlayerBeatRat", &Receiver::OnGotPlayerBeatRat);
  fields.Message("onGetChallengeRankData", &Receiver::onGetChallengeRankData);
  fields.Message("onGetSinglePKBaomingData", &Receiver::onGetSinglePKBaomingData);
  fields.Message("onGetPKBaomingData", &Receiver::onGetPKBaomingData);
  fields.Message("onGotRankInfoData", &Receiver::onGotRankInfoData);
}

// Like the other handlers here, it leaves its slot filled, so a repeated answer reaches the same
// callback until a new request replaces it.
void Receiver::onGotRechargeInfo(const std::string& data) {
  Log::d("onGotRechargeInfo:" + data);
  OnGotRechangeInfoDataCallback(data);
}

void Receiver::onGetChallengeRankData(const std::string& data) {
  Log::e("do onGetChallengeRankData ,data= " + data);
  onGetChallengeRank(data);
}

void Receiver::onGetSinglePKBaomingData(const std::string& data) {
  Log::e("do onGetSinglePKBaomingData ,data = " + data);
  onGetSinglePKBaoming(data);
}

void Receiver::onGetPKBaomingData(const std::string& data) {
  Log::e("do onGetPKBaomingData ,data = " + data);
  onGetPKBaomingCallBack(data);
}

void Receiver::onGotRankInfoData(const std::string& data) {
  Log::e("do onGotRankInfoData ,data = " + data);
  OnGameRankCallBack(data);
}

}  // namespace tamber
