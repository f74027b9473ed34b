/*
 * Checks the Android side of the SDK facade through a fake host that records outgoing calls as
 * text and lets a test push replies in by message name. A request passes its callback name to the
 * host, and Receive later delivers an answer under that name, which the facade parses before it
 * runs the stored callback. Package lists take the same way in and spread over server tables, data
 * slots and named parameters. Much of this state is static, so the order of rows within a table
 * can matter as much as the rows themselves.
 */
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "platform/platform_test.h"
#include "platform/sdk_utils.h"
#include "platform/server_data.h"
#include "shop/payment/payment_manager.h"

namespace tamber {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Sdk = TovarinSDK;

// Shortens the integer slot reads in the tables below.
int Slot(G_DataType slot) { return GameDataManager::getVali(slot); }

// Convertible values are accepted across kinds: the text "12" is read as an int and the number 7
// as the text "7". A value that cannot be converted yields the caller's default.
TEST(SdkUtils, AMemberOfTheWrongKindGivesTheDefaultAndSaysSo) {
  // The failure lines are expected at the Debug level; it is set back to NONE below so that later
  // tests do not inherit it.
  Log::SetPrintLogTypes(PrintLogLevel::Debug);
  std::vector<std::string> said;
  // The listener holds a reference to the local list, so it has to be removed before the test
  // returns.
  const int listener = engine::AddLogListener(
      [&](engine::LogLevel, std::string_view text, std::string_view) { said.emplace_back(text); });
  const engine::Json map = engine::Json::Parse(R"({"n": "12", "f": "0.5", "s": 7, "bad": "x", "list": [1]})");
  EXPECT_EQ(SDKUtils::GetVal(map, "n", -1), 12);
  EXPECT_EQ(SDKUtils::GetVal(map, "f", 1.f), 0.5f);
  EXPECT_EQ(SDKUtils::GetVal(map, "s", std::string("none")), "7");
  EXPECT_EQ(SDKUtils::GetVal(map, "absent", std::string("none")), "none");
  // An absent key is an ordinary case and is not logged; the three failed conversions that follow
  // leave one line each.
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(SDKUtils::GetVal(map, "bad", -1), -1);
  EXPECT_EQ(SDKUtils::GetVal(map, "bad", 2.5f), 2.5f);
  EXPECT_EQ(SDKUtils::GetVal(map, "list", std::string("none")), "none");
  engine::RemoveLogListener(listener);
  Log::SetPrintLogTypes(PrintLogLevel::NONE);
  EXPECT_THAT(said, ElementsAre("从字典中获取bad键值(int)失败", "从字典中获取bad键值(float)失败",
                                "从字典中获取list键值(string)失败"));
}

TEST_F(PlatformTest, TheSdkStartsOnceAndOnlyAfterThePaymentTables) {
  // This id makes the channel CX and counts as a carrier's, as the checks at the end show.
  host->results["getChannelId"] = "0002160";
  for (const char* path : {"managers/progression", "managers/online", "managers/platform"}) Load(path);
  // With the shop still absent, the API starts but the package list is not requested. Take also
  // empties the record, so a second initAPIT after the shop loads would show up in the next check.
  engine::StepFrames(2);
  EXPECT_THAT(host->Take(), ElementsAre("initAPIT(activity,225,)"));

  // Loading the shop is what releases the package list request.
  Load("managers/shop");
  engine::StepFrames(2);
  EXPECT_THAT(host->Take(), ElementsAre("getPacksListT(onGotPackageListData)"));
  EXPECT_EQ(GameDataManager::getCurrentChannel(), GameChannel::CX);
  EXPECT_EQ(GameDataManager::getValstr(G_DataType::Channel_ID), "0002160");
  EXPECT_TRUE(Sdk::isOperators());
}

// The channel id is asked for again at each start of the API, and only a carrier's replaces the channel that
// the adapter chose.
TEST_F(PlatformTest, OnlyTheFourCarriersOverrideTheChannel) {
  EXPECT_EQ(Sdk::getChannelID(), "") << "before the SDK starts";
  host->results["getChannelId"] = "0002275";
  Start();
  // The channel chosen by the adapter is noted first. It must not be a carrier's, since the last
  // row of the table could then not tell a restored channel from one left over.
  const GameChannel own = GameDataManager::getCurrentChannel();
  ASSERT_THAT(own, testing::Not(
                       testing::AnyOf(GameChannel::CMMM, GameChannel::CM, GameChannel::CU, GameChannel::CX)));
  // The order matters: the ordinary id comes after CX, so it proves that a carrier's channel does
  // not stick once another id is returned.
  const std::pair<const char*, GameChannel> channels[] = {{"0001582", GameChannel::CMMM},
                                                          {"1000000", GameChannel::CM},
                                                          {"2000000", GameChannel::CU},
                                                          {"3000000", GameChannel::CX},
                                                          {"0002275", own}};
  for (const auto& [id, channel] : channels) {
    host->results["getChannelId"] = id;
    Sdk::instance->initAPI();
    EXPECT_EQ(GameDataManager::getCurrentChannel(), channel) << id;
    // The id itself is stored in either case, even where the channel stays the adapter's.
    EXPECT_EQ(GameDataManager::getValstr(G_DataType::Channel_ID), id);
  }
}

TEST_F(PlatformTest, ASwitchedOffSdkMakesNoCallAndGivesFixedAnswers) {
  for (const char* path : {"managers/progression", "managers/shop"}) Load(path);
  // Builds the SDK objects by hand instead of through Start, because useGameCenter has to be false
  // before the first frame.
  engine::Spawn("{name: Root, LogSender: {}, TovarinSDK: {}, TovarinManager: {useGameCenter: false}}");
  engine::StepFrames(2);

  // Of the four callbacks given here two run: the rank request answers with empty text and the
  // puzzle piece request with a refusal. The video and nickname callbacks stay silent, though
  // UpdateNickName reports false to its caller.
  Lines answers;
  Sdk::getGameRank([&](const std::string& text) { answers.push_back("rank" + text); });
  Sdk::getPuzzlePieceData([&](bool granted) { answers.push_back(engine::BoolText(granted)); });
  Sdk::InitMImPush();
  Sdk::showMIVideo([&](bool) { answers.push_back("video"); });
  EXPECT_FALSE(Sdk::UpdateNickName("a", "", [&](bool) { answers.push_back("name"); }));
  EXPECT_THAT(answers, ElementsAre("rank", "False"));
  // The three answers are checked as one joined string, so a change in any of them shows.
  EXPECT_EQ(Sdk::getUid() + Sdk::getNickName() + Sdk::getChannelID(), "******wan");
  EXPECT_THAT(host->calls, IsEmpty());
}

TEST_F(PlatformTest, APackageListFillsTablesSlotsAndParameters) {
  Start();
  int heard = 0;
  // The event outlives the list that raises it, so the count tells whether this one list was
  // announced exactly once.
  Sdk::OnGotPackageListData += [&] { ++heard; };
  // A value planted in advance: the list's minimum of -5 must not replace it, while the maximum of
  // 900 is stored.
  GameDataManager::setVal(G_DataType::Card_Min_Distance, 77);
  // Numbers arrive both quoted and bare, and both forms must be read. Some values are deliberately
  // unreadable, such as the x in "3_x_7", which is skipped so that 3 and 7 remain.
  Receive("onGotPackageListData", R"({"status":"1","charge":["2","100"],"cardMinDis":"-5","cardMaxDis":"900",
    "dropList":{"rate1":[[1,2],[3]],"items":["2_50",""]},"probability":[1,4],
    "param":{"paymentConfirm":"0","showConfigDialog":0,"isShowCostConfirm":1,"skipPropPage":"x","pushType":3,
             "appLog":4,"adPages":"a_b","autoShowPayInLevels":"3_x_7","off":"0","odd":"yes","real":1.5}})");

  EXPECT_EQ(heard, 1);
  EXPECT_THAT(ServerData::TresureBoxDropTable1, ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
  ASSERT_EQ(ServerData::TresureBoxItemTable.size(), 2u);
  // "2_50" is an item with a count, here 50. The empty text beside it still takes up a place as a
  // null entry, so positions in the table match those in the list, and a reader has to check for
  // null.
  EXPECT_EQ(ServerData::TresureBoxItemTable[0]->Count(), 50);
  EXPECT_EQ(ServerData::TresureBoxItemTable[1], nullptr);
  EXPECT_THAT(Sdk::getLotteryProbebility(), ElementsAre(1, 4));
  EXPECT_THAT(ServerData::autoPayPropLevelIds, ElementsAre(3, 7));
  EXPECT_EQ(Sdk::ShowBuyTipUI(), 2);
  // A flag of 0 is stored as -1, as paymentConfirm shows, and the unreadable skipPropPage ends as
  // -1 as well. For the currency slot the 0 of showConfigDialog decides, although
  // isShowCostConfirm is 1.
  for (const auto& [slot, value] : {std::pair{G_DataType::Need_Confirm_Payment, -1},
                                    {G_DataType::Need_Confirm_Currency, -1},
                                    {G_DataType::SKIP_PROP_PAGE, -1},
                                    {G_DataType::PUSH_TYPE, 3},
                                    {G_DataType::Card_Min_Distance, 77},
                                    {G_DataType::Card_Max_Distance, 900}}) {
    EXPECT_EQ(Slot(slot), value) << int(slot);
  }
  EXPECT_EQ(PlayerUtils::GetInt("appLog"), 4);
  // The default passed here is true, so a false result can come only from the "0" in the list.
  EXPECT_FALSE(ServerData::GetBoolParam("off", true));
  EXPECT_TRUE(ServerData::GetBoolParam("odd", true));
  EXPECT_EQ(ServerData::GetFloatParam("real", 0), 1.5f);
}

TEST_F(PlatformTest, EachPackageListSetsOnlyTheSlotsThatItCarriesAValueFor) {
  Start();
  // This list alone carries a charge pair. The lists in the loop have none, and the check at the
  // end finds 2 and 30 still in place.
  Receive("onGotPackageListData", R"({"status":1,"charge":["2","30"]})");
  // Both slots get a known value, because "keeps the old value" could not be told from "writes a
  // default" otherwise.
  GameDataManager::setVal(G_DataType::CONFIG_VERSION, 4);
  GameDataManager::setVal(G_DataType::Card_Min_Distance, 77);
  // Rows run in order on the same slots. A version of "0" or "abc" leaves the 4 alone, whereas an
  // unreadable paymentConfirm overwrites the 2 from the row before it with -1. A closeGiftConfirm
  // of 5 is reduced to 1.
  const std::tuple<const char*, G_DataType, int> lists[] = {
      {R"({"configVerV2":"0"})", G_DataType::CONFIG_VERSION, 4},
      {R"({"configVerV2":"abc"})", G_DataType::CONFIG_VERSION, 4},
      {R"({"paymentConfirm":"2"})", G_DataType::Need_Confirm_Payment, 2},
      {R"({"paymentConfirm":"x"})", G_DataType::Need_Confirm_Payment, -1},
      {R"({"showConfigDialog":"3","isShowCostConfirm":"0"})", G_DataType::Need_Confirm_Currency, 1},
      {R"({"isShowCostConfirm":"0"})", G_DataType::Need_Confirm_Currency, -1},
      {R"({"closeGiftConfirm":"5"})", G_DataType::CLOSE_GIFT_CONFIRM, 1},
      {R"({"pushType":"x"})", G_DataType::PUSH_TYPE, 0},
  };
  for (const auto& [param, slot, value] : lists) {
    // Each list stands for a first one: a repeated key would refuse it.
    ServerData::Dynamicparams.clear();
    // The unreadable minimum distance goes along with every row, so the 77 has to survive the
    // whole loop.
    Receive("onGotPackageListData", std::string(R"({"status":1,"cardMinDis":"x","param":)") + param + "}");
    EXPECT_EQ(Slot(slot), value) << param;
  }
  EXPECT_EQ(Slot(G_DataType::Card_Min_Distance), 77);
  EXPECT_EQ(std::pair(ServerData::showResurrectGiftType, ServerData::showResurrectGiftRate),
            std::pair(2, 30));
}

TEST_F(PlatformTest, ARefusedOrMalformedPackageListIsNotAnnounced) {
  Start();
  // A good list first, sent before the failing handler is attached, gives the repeated key below
  // something to collide with.
  Receive("onGotPackageListData", R"({"status":1,"param":{"first":1}})");
  Sdk::OnGotPackageListData += [] { ADD_FAILURE(); };
  // In turn: no text, not an object, a refusing status, a bad probability, a null parameter and a
  // key that is already known.
  for (const char* list :
       {"", "[1]", R"({"status":0,"param":{"a":1}})", R"({"status":1,"probability":["x"],"param":{"a":1}})",
        R"({"status":1,"param":{"a":null}})", R"({"status":1,"param":{"first":2}})"}) {
    Receive("onGotPackageListData", list);
  }
  // The list with the bad probability has a sound parameter, yet that is not kept either: a list
  // that fails elsewhere must not leave it behind.
  EXPECT_EQ(ServerData::GetIntParam("a", -1), -1);
  // The first value wins; the repeated key did not turn it into 2.
  EXPECT_EQ(ServerData::GetIntParam("first", -1), 1);
}

TEST_F(PlatformTest, RequestsMakeTheirCalls) {
  Start();
  // These counts reappear in the expected text: 30 and 4 in the lottery page call, 6 as the level.
  ItemManager::instance->SetItemCount(ItemID::Coin, 30);
  ItemManager::instance->SetItemCount(ItemID::Diamond, 4);
  ItemManager::instance->SetItemCount(ItemID::GameLevel, 6);
  host->results["getNickNameT"] = "fox";
  // The item string is taken from the manager rather than written out, so these rows do not depend
  // on its format. It has to be read after the counts are set.
  const std::string owned = ItemManager::instance->GetItemDataString();
  const std::string figures = R"({"distance":"0","score":"0","dropCount":")" + owned +
                              R"(","dayCharge":"0","totalPrice":"0","level":6,"linkType":"normal"})";
  // The player's figures, pushed to the host one by one before certain pages open. The trailing
  // space joins them to the page call that follows.
  const std::string setters =
      "setPlayerScore(0) setPlayerDayCharge(0) setPlayerTotalPrice(0) setPlayerLevel(6) setPlayerDropCount(" +
      owned + ") ";

  // Plain function pointers, so the lambdas cannot capture and use literal arguments. The callback
  // names are the contract with the host, which answers by exactly these names, so their spelling
  // counts. Many rows pass an empty callback, which a request must accept. Row order counts too:
  // show360Video makes no call until the next row has run Init360Push, and the doubled InitMImPush
  // must start the adverts just once.
  const std::pair<void (*)(), std::string> cases[] = {
      {[] { Sdk::UpdateNickName("fox", "123", {}); }, "updateUserT(fox,123,IsNameOK)"},
      {[] { Sdk::getGameRank({}); }, "getAddRankT(0,onGotRankInfo)"},
      {[] { Sdk::getBeatRat(70); }, "getRateT(70,onGotBeatRat)"},
      {[] { Sdk::addRankData(70); },
       R"(getNickNameT() addRankDataT({"score":70,"startTime":"0","nickname":"fox","distance":"2026-03-10 12:00:00"},))"},
      {[] { Sdk::GetCompetitionData({}); }, "getJingJiConfigT(OnGotCompetitionData)"},
      {[] { Sdk::CommitCompetitionResult(true, 5, 9, {}); },
       R"(addJingJiScoreT({"result":1,"fightScore":5,"fightUid":9,"coin":0,"distance":0},OnGotCompetitionResult))"},
      {[] { Sdk::GetCompetitionListData({}, 20); }, "getJingJiRankT(20,OnGotCompeittionListData)"},
      {[] { Sdk::CollectionCompetitionReward({}); },
       "getJingJiRewardT(OnGotCollectionCompetitionRewardResult)"},
      {[] { Sdk::getCDKeyData("K"); }, "getCDKeyT(K,onGotCDKeyData)"},
      {[] { Sdk::getPuzzlePieceData({}); }, "getPuzzlePiecesT(onGotPuzzlePieceData)"},
      {[] { Sdk::GetCardData(201, {}, true); }, "isSendShiWuT(201," + owned + ",0,0,OnGotCardData)"},
      {[] { Sdk::GetCanGiveReward(3, {}); }, "addRewardsT(3,OnGetCanGiveRewardResult)"},
      {[] { Sdk::GetActivityConfig({}); }, "activityConfig(" + figures + ",0,OnGotActivityConfig)"},
      {[] { Sdk::GetLuckyWheelResult({}); }, "luckyWheelResult(" + figures + ",0,OnGetLuckyWheelResult)"},
      {[] { Sdk::CallCommonMethod("k", {}, {}); }, "commonMethodT(k,,CallCommonMethodCallback)"},
      {[] { Sdk::openGameCenter("k"); }, "openCenter(k," + figures + ")"},
      {[] { Sdk::openOldRank("d", "reward"); }, setters + "setPlayerData(d) showWebPage(reward)"},
      {[] { Sdk::showInitAd(); }, setters + "getAdPage()"},
      {[] { Sdk::showMailDialogT("normal"); }, setters + "getMailPage()"},
      {[] { Sdk::ShowLotteryPage(); }, "showLotteryPage(30,4)"},
      {[] { Sdk::shareWeiXin(70); }, "com.tovr.wxsdk.api.WXApi.shareWeiXin(activity,70,ShareoWXCallback)"},
      {[] { Sdk::InitMImPush(), Sdk::InitMImPush(); }, "com.tovr.ad.AdSDKApi.initAd(activity)"},
      {[] { Sdk::showMIVideo({}); }, "com.tovr.ad.AdSDKApi.showVideoAd(OnVideoCallback)"},
      {[] { Sdk::showMIInterstitial({}); }, "com.tovr.ad.AdSDKApi.showAd(OnInterstitialCallback)"},
      {[] { Sdk::show360Video({}); }, ""},
      {[] { Sdk::Init360Push(), Sdk::show360Video({}); },
       "com.tovr.ad360.AdSDKApi.initAd(activity) com.tovr.ad360.AdSDKApi.showVideoAd(On360VideoCallback)"},
  };
  for (const auto& [request, calls] : cases) {
    request();
    // One request may make several calls; joining them with spaces checks their number and order
    // together.
    EXPECT_EQ(engine::Join(host->Take(), " "), calls);
  }
}

TEST_F(PlatformTest, WithoutNetworkThePlayerIsToldInstead) {
  Start();
  service->network = false;
  Sdk::getGameRank({});
  Sdk::openOldRank("", "reward");
  Sdk::getCDKeyData("K");
  Sdk::getBeatRat(1);
  Sdk::addRankData(1);
  // UpdateNickName reports the failure through its result as well, without waiting for an answer.
  EXPECT_FALSE(Sdk::UpdateNickName("fox", "", {}));
  EXPECT_THAT(host->calls, IsEmpty());
  // Six requests produce four notices, so two of them give up without telling the player.
  EXPECT_THAT(ui.Take(), ElementsAre("note", "note", "网络异常，请检查你的网络！", "网络无连接!"));
}

TEST_F(PlatformTest, AnswersReachTheLatestCallback) {
  Start();
  Lines heard;
  const auto flag = [&](bool value) { heard.push_back(engine::BoolText(value)); };
  // The brackets make a callback run with empty text, "<>", distinct from one that was not run at
  // all.
  const auto text = [&](const std::string& value) { heard.push_back("<" + value + ">"); };
  // Replaced by the next request before any answer arrives; it fails the test if it is still
  // reached.
  Sdk::UpdateNickName("a", "", [](bool) { ADD_FAILURE(); });
  Sdk::UpdateNickName("b", "", flag);
  Sdk::GetCardData(1, flag, false);
  Sdk::getPuzzlePieceData(flag);
  Sdk::GetCanGiveReward(1, flag);
  Sdk::CommitCompetitionResult(true, 1, 1, flag);
  Sdk::shareWeiXin(1, flag);
  Sdk::showMIVideo(flag);
  Sdk::GetActivityConfig(text);
  Sdk::GetLuckyWheelResult(text);
  Sdk::CollectionCompetitionReward(text);
  Sdk::CallCommonMethod("k", {}, text);
  // Channel logins have no request with a callback; they are announced through an event, to which
  // the handler is added.
  Sdk::OnChannelLoginListener += flag;

  // Message, reply and what is heard; an empty third column means that no callback ran. The
  // success rules differ by message: the puzzle piece answer needs "state" and refuses "status", a
  // competition result is accepted with status 3, and a reward with status 1 but no data is
  // refused. An advert reply of " 0\n" succeeds, so blanks around the number do not matter, while
  // an empty one fails.
  const char* cases[][3] = {
      {"IsNameOK", R"({"status":"1"})", "True"},
      {"IsNameOK", R"({"status":0})", "False"},
      {"IsNameOK", R"({"status":2})", ""},
      {"IsNameOK", "{", "False"},
      {"OnGotCardData", R"({"status":1,"data":"1"})", "True"},
      {"OnGotCardData", "", "False"},
      {"onGotPuzzlePieceData", R"({"state":1,"data":1})", "True"},
      {"onGotPuzzlePieceData", R"({"status":1,"data":1})", "False"},
      {"onGotPuzzlePieceData", "", ""},
      {"OnGetCanGiveRewardResult", R"({"status":1})", "False"},
      {"OnGotCompetitionResult", R"({"status":3})", "True"},
      {"ShareoWXCallback", "1", "True"},
      {"OnVideoCallback", " 0\n", "True"},
      {"OnVideoCallback", "", "False"},
      {"OnGotActivityConfig", R"({"status":1,"data":[1,"a"]})", R"(<[1,"a"]>)"},
      {"OnGotActivityConfig", R"({"status":1,"data":{}})", "<>"},
      {"OnGetLuckyWheelResult", R"({"data":{"a":1}})", R"(<{"a":1}>)"},
      {"OnGotCollectionCompetitionRewardResult", R"({"status":1})", "<>"},
      {"CallCommonMethodCallback", R"({"name":"k"})", R"(<{"name":"k"}>)"},
      {"CallCommonMethodCallback", R"({"name":"other"})", ""},
      {"LeShiLoginStatus", "2", "False"},
      {"LoginQHSuccess", "", "True"},
  };
  for (const auto& [message, reply, expected] : cases) {
    Receive(message, reply);
    // Emptying the list here keeps one row's answer out of the next row's comparison.
    EXPECT_EQ(engine::Join(std::exchange(heard, {}), ""), expected) << message << " " << reply;
  }
  EXPECT_THAT(ui.Take(), ElementsAre("用户名带有敏感词，请重新输入！", "领取失败"));
}

// The key must have the eight bytes of a DES key; a five-byte one yields empty text. The ten bytes
// of input are padded to two blocks of eight, and those 16 bytes become 24 Base64 characters.
TEST(Cipher, IsDesInCbcModeWithTheKeyAsVector) {
  EXPECT_EQ(Sdk::Encrypt("Tamber Run", "8bytekey"), "/4NZq/yY9ReDqAwcXokexA==");
  EXPECT_EQ(Sdk::Encrypt("Tamber Run", "short"), "");
}

}  // namespace
}  // namespace tamber
