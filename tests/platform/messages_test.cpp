/*
 * Sends text messages to the platform object and checks what they do to items, charges, panels,
 * pictures and table names. A test sets up a known state, passes text to Receive or calls the SDK
 * directly, then checks balances and what the recorders for the native host, the menus and the
 * payment service wrote down. Refused input is mixed with accepted input, so the exact lists of
 * tips or calls also show that a refusal left no trace. Taking the tips empties their recorder,
 * which lets one test check several stages in turn.
 */
#include <filesystem>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/picture.h"
#include "foundation/path_config.h"
#include "platform/platform_test.h"
#include "platform/server_data.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "support/disk_watch.h"

namespace tamber {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MessagesTest : public PlatformTest {
 protected:
  // Start has to come first, since the next line reaches the inventory through
  // ItemManager::instance. The 30 coins are the base of the sums in the tests, such as 30 + 500 =
  // 530.
  MessagesTest() {
    Start();
    ItemManager::instance->SetItemCount(ItemID::Coin, 30);
  }
  static std::string NameOf(int id) { return ItemManager::instance->GetItem(id)->name; }
  static int Coins() { return ItemManager::CountOf(ItemID::Coin); }
};

class LinkTarget : public engine::Component {
 public:
  // Both messages lead to Hear, so the tab number is what tells which link got through.
  static void Describe(engine::Fields<LinkTarget>& fields) {
    fields.Message("OpenTab", &LinkTarget::Hear);
    fields.Message("OnClickBuy", &LinkTarget::Hear);
  }
  void Hear(const LinkArguments& arguments) { heard.push_back(arguments.at("tab")); }

  Lines heard;
};
ENGINE_COMPONENT(LinkTarget)

TEST_F(MessagesTest, ARewardIsGrantedWithOneTip) {
  ItemManager::instance->SetItemCount(ItemID::GameLevel, 7);
  // "1_2" has no count and adds nothing. From level 7, "3_1_5" lies below and gives no line,
  // "3_1_9" unlocks 9 - 7 = 2 levels, and "3_-1_0" unlocks them all, ending at 1009. The three
  // lines arrive as one tip.
  Receive("addUserItem", R"({"status":1,"data":["1_2_500","3_1_5","1_2","3_1_9","3_-1_0"]})");
  EXPECT_EQ(Coins(), 530);
  EXPECT_EQ(ItemManager::CountOf(ItemID::GameLevel), 1009);
  EXPECT_THAT(ui.Take(),
              ElementsAre("恭喜你获得" + NameOf(2) + "x500\n恭喜你解锁了2关卡\n恭喜你解锁所有关卡\n"));

  // A code is sent on each pass so that an answer is awaited. Reward data does not help when the
  // status is "0" or absent.
  for (const char* refusal : {"", R"({"status":"0","data":["1_2_5"]})", R"({"data":["1_2_5"]})"}) {
    TovarinSDK::getCDKeyData("K");
    Receive("onGotCDKeyData", refusal);
    EXPECT_THAT(ui.Take(), ElementsAre("无效的操作")) << refusal;
  }
  EXPECT_EQ(Coins(), 530);
}

TEST_F(MessagesTest, EachCodeSentIsPaidByOneAnswerOnly) {
  const std::string paid = R"({"status":1,"data":["1_2_500"]})";
  const std::string tip = "恭喜你获得" + NameOf(ItemID::Coin) + "x500\n";
  // No code is waiting yet, so this answer pays nothing. The two codes below then meet three
  // answers, and the balance stops at 30 + 1000 = 1030.
  Receive("onGotCDKeyData", paid);
  TovarinSDK::getCDKeyData("A");
  TovarinSDK::getCDKeyData("B");
  for (int answer = 0; answer < 3; ++answer) Receive("onGotCDKeyData", paid);
  EXPECT_EQ(Coins(), 30 + 2 * 500);
  EXPECT_THAT(ui.Take(), ElementsAre(tip, tip));

  TovarinSDK::getCDKeyData("A");
  Receive("onGotCDKeyData", R"({"status":0})");
  Receive("onGotCDKeyData", paid);
  EXPECT_EQ(Coins(), 30 + 2 * 500) << "a refusal is the code's one answer";
}

TEST_F(MessagesTest, OnlyTheServersRewardRaisesANewPetToLevelOne) {
  // Levels are forced to 0 so that a level of 1 at the end can come only from the rewards below.
  for (const int id : {ItemID::Pet1, ItemID::Pet2, ItemID::Role2})
    ItemManager::instance->UpgradeItemTo(id, 0);
  Receive("giveUserReward", R"({"status":1,"data":["1_31_1"]})");
  // Handed straight to ParseReward, the entries leave Pet2 at 0 but still raise Role2 to 1, so the
  // difference between the two routes concerns pets.
  TovarinSDK::ParseReward("1_32_1,1_101_1");
  EXPECT_EQ(ItemManager::LevelOf(ItemID::Pet1), 1);
  EXPECT_EQ(ItemManager::LevelOf(ItemID::Pet2), 0);
  EXPECT_EQ(ItemManager::LevelOf(ItemID::Role2), 1);
}

TEST_F(MessagesTest, ItemsAreReportedAsConsumedOnlyWhenTaken) {
  // 50 is more than the 30 held, and the other texts lack a usable count or item. The later
  // balance of 30 - 20 = 10 shows that none of them took a coin.
  for (const char* text : {"2_50", "2", "2_x", "0_1", ""}) Receive("reduceUserItems", text);
  EXPECT_THAT(ui.Take(), IsEmpty());
  Receive("reduceUserItems", "2_20");
  EXPECT_EQ(Coins(), 10);
  EXPECT_THAT(ui.Take(), ElementsAre("消耗" + NameOf(2) + " x 20"));
}

TEST_F(MessagesTest, ChargeRulesDecideInOrder) {
  ItemManager::instance->SetItemCount(ItemID::Role1, 1);
  ItemManager::instance->UpgradeItemTo(ItemID::Role1, 2);
  PaymentManager::SetPaySuccessTimes(6);
  // Rules are separated by commas. With level 2, "2_100_3" allows and "2_100_2" refuses; with 6
  // payments, "3_5_0" allows and "3_6_0" refuses, so equality is not enough. A refused "1_100_0"
  // still lets the next rule decide, while "3_6_0" ends the matter even before "0_0_0", which
  // allows on its own.
  const std::pair<const char*, bool> cases[] = {
      {"", true},         {"0_0_0", true},    {"0_0", false},
      {"9_0_0", false},   {"1_100_0", false}, {"1_100_0,2_100_3", true},
      {"2_100_2", false}, {"3_5_0", true},    {"3_6_0,0_0_0", false}};
  for (const auto& [rules, allowed] : cases)
    EXPECT_EQ(TovarinSDK::CheckChargeValidate(rules), allowed) << rules;
}

TEST_F(MessagesTest, TheChargeQuestionIsAnsweredOnlyThroughARegisteredReply) {
  // The third field names the native method to call back. An unregistered name or no name gives no
  // call at all, which the exact list of one call proves.
  for (const char* text : {"0_0_0|gift|showKefu", "0_0_0|gift", "0_0_0|gift|onCanDoCharge"})
    Receive("IsCanDoCharge", text);
  EXPECT_THAT(host->calls, ElementsAre("onCanDoCharge(gift,True)"));
}

TEST_F(MessagesTest, ASecondDiscountLeavesThePendingOnesGoodsAlone) {
  const int charge =
      PaymentManager::instance->getChargeConfig(ChargeType::ITEM, ItemID::Diamond, 1)->chargeId;
  // Both requests use the same charge id, so only their goods can tell them apart.
  const auto request = [&](const char* goods) {
    return engine::Json::Object({{"chargeId", charge}, {"data", goods}}).Write();
  };
  Receive("discountForLottery", request("1_2_100"));
  Receive("discount", request("1_2_7"));
  EXPECT_THAT(service->charges, ElementsAre(charge));

  // The service left the first purchase pending, and the second request never reached it. One
  // success therefore pays the first goods, 30 + 100 = 130 rather than 37, and opens the lottery
  // page that belongs to the first request.
  PaymentService::Answer(1);
  engine::StepFrames(2);
  EXPECT_EQ(Coins(), 130);
  EXPECT_THAT(host->calls, testing::Contains(testing::StartsWith("showLotteryPage(130,")));
}

TEST_F(MessagesTest, ALinkReachesOnlyKnownPanelsAndHandlers) {
  ui.panel = engine::Spawn("{name: Panel, LinkTarget: {}}");
  // LinkTarget also accepts OnClickBuy, but it is left out of this list, so tab 3 must not be
  // heard.
  TovarinSDK::instance->linkHandlers = {"OpenTab"};
  // Five links open three panels, and only the last is heard. Without a depth the panel opens at
  // 0, the text "500" becomes depth 500, and the number 5 reaches the handler as text.
  for (const char* link :
       {R"({"pageName":"../Player/Rig","method":"OpenTab","param":{"tab":1}})",
        R"({"pageName":"currentUI/ShopUI","vector":"x","method":"OpenTab","param":{"tab":2}})",
        R"({"pageName":"currentUI/ShopUI","method":"OnClickBuy","param":{"tab":3}})",
        R"({"pageName":"currentUI/ShopUI","method":"OpenTab","param":{}})",
        R"({"pageName":"currentUI/ShopUI","depth":"500","method":"OpenTab","param":{"tab":5}})"}) {
    Receive("JumpIntoGameType", link);
  }
  EXPECT_THAT(ui.shown, ElementsAre("currentUI/ShopUI@0", "currentUI/ShopUI@0", "currentUI/ShopUI@500"));
  EXPECT_THAT(ui.panel->Find<LinkTarget>()->heard, ElementsAre("5"));
}

TEST_F(MessagesTest, TheLogoIsReadAndDeletedOnlyInsideTheImageFolder) {
  const std::string folder = PathConfig::getDirPath(ConfigType::IMAGE);
  const std::string save = folder + "../save.db";
  ASSERT_TRUE(engine::WriteFile(folder + "good.png", engine::Texture(40, 30).EncodePng()));
  ASSERT_TRUE(engine::WriteFile(folder + "bad.png", "text"));
  ASSERT_TRUE(engine::WriteFile(save, "progress"));
  // By name the link lies inside the folder, but it resolves to the save outside it, so comparing
  // path prefixes alone would let it through.
  std::filesystem::create_symlink(save, folder + "link.png");

  const auto picture = engine::Spawn("{name: Logo, size: 1, Picture: {}}")->Find<engine::Picture>();
  std::vector<bool> loaded;
  TovarinSDK::RegisterActLogo(picture, true, [&](bool success) { loaded.push_back(success); });
  for (const char* name : {"../save.db", "link.png", "absent.png", "bad.png", "good.png"})
    Receive("activityIconPath", folder + name);

  // Five messages give two callbacks: the first three names are ignored without one, bad.png
  // reports false and is deleted, and good.png still finds the registration in place.
  EXPECT_THAT(loaded, ElementsAre(false, true));
  EXPECT_TRUE(engine::FileExists(save));
  EXPECT_FALSE(engine::FileExists(folder + "bad.png"));
  EXPECT_EQ(picture->NativeSize(), (engine::Vector2{40, 30}));
}

TEST_F(MessagesTest, ALogoThatTheDiskHasYetToTakeIsShownAtOnce) {
  const std::string folder = PathConfig::getDirPath(ConfigType::IMAGE);
  engine::DiskWatch watch([](std::string_view) { return true; });
  // Holding the writes keeps both files off the disk while the messages arrive, so the pictures
  // have to come from the pending data.
  watch.Hold();
  ASSERT_TRUE(engine::WriteFileSoon(folder + "logo.png", engine::Texture(40, 30).EncodePng()));
  ASSERT_TRUE(engine::WriteFileSoon(folder + "bad.png", "text"));

  const auto picture = engine::Spawn("{name: Logo, size: 1, Picture: {}}")->Find<engine::Picture>();
  std::vector<bool> loaded;
  TovarinSDK::RegisterActLogo(picture, true, [&](bool success) { loaded.push_back(success); });
  for (const char* name : {"bad.png", "logo.png"}) Receive("activityIconPath", folder + name);
  EXPECT_THAT(loaded, ElementsAre(false, true));
  EXPECT_EQ(picture->NativeSize(), (engine::Vector2{40, 30}));
  EXPECT_FALSE(engine::FileExists(folder + "bad.png"));
  watch.Release();
  EXPECT_TRUE(engine::FinishWrites());
  // This asks the disk itself once the writes are through: the deleted picture must not come back
  // with its delayed write.
  EXPECT_FALSE(std::filesystem::exists(folder + "bad.png"));
}

TEST_F(MessagesTest, ALogoBeingWrittenThroughALinkIsShownOverTheOlderOne) {
  const std::string folder = PathConfig::getDirPath(ConfigType::IMAGE);
  ASSERT_TRUE(engine::WriteFile(folder + "logo.png", engine::Texture(20, 10).EncodePng()));
  // The link points at its own folder, so "through/logo.png" and "logo.png" are one file under two
  // paths. A size of 20 by 10 would mean the older bytes were read.
  std::filesystem::create_directory_symlink(".", folder + "through");
  engine::DiskWatch watch([](std::string_view) { return true; });
  watch.Hold();
  ASSERT_TRUE(engine::WriteFileSoon(folder + "through/logo.png", engine::Texture(40, 30).EncodePng()));

  const auto picture = engine::Spawn("{name: Logo, size: 1, Picture: {}}")->Find<engine::Picture>();
  TovarinSDK::RegisterActLogo(picture, true, [](bool) {});
  Receive("activityIconPath", folder + "through/logo.png");
  EXPECT_EQ(picture->NativeSize(), (engine::Vector2{40, 30}));
  watch.Release();
  EXPECT_TRUE(engine::FinishWrites());
}

TEST_F(MessagesTest, TheServerNamesOnlyPlainTables) {
  const std::string folder = PathConfig::getDirPath(ConfigType::XML);
  const auto copy = [&](const char* from, const char* to) {
    const std::string rows = engine::ReadFile(engine::Env().contentFolder + "/data/" + from + ".xml").value();
    ASSERT_TRUE(engine::WriteFile(folder + to + ".xml", rows));
  };
  copy("pay_config", "sale");
  copy("item_charge", "sale_charges");
  const auto name = [](const std::string& prices, const std::string& charges) {
    // Clearing the parameters keeps those of one message from reaching the next call.
    ServerData::Dynamicparams.clear();
    const engine::Json param = engine::Json::Object({{"payShowCfg", prices}, {"itemChargeCfg", charges}});
    Receive("onGotPackageListData", engine::Json::Object({{"status", 1}, {"param", param}}).Write());
    return std::pair(PayConfigManager::Pay_Config_File_Name,
                     PaymentManager::instance->chargesForItemFileName);
  };
  using Names = std::pair<std::string, std::string>;
  const Names unchanged("pay_config", "item_charge");
  for (const std::string table : {"../other", "inner/other", "a..b", "back\\slash"}) {
    // The file really exists under each refused name, so the refusal rests on the name and not on
    // an absent table. It must also survive the refusal.
    ASSERT_TRUE(engine::WriteFile(folder + table + ".xml", "no table"));
    EXPECT_EQ(name(table, table), unchanged) << table;
    EXPECT_TRUE(engine::FileExists(folder + table + ".xml")) << table;
  }
  EXPECT_EQ(name("absent", "absent"), unchanged);
  // The accepted pair comes last because the names outlive a call and would spoil the comparisons
  // with the unchanged ones.
  EXPECT_EQ(name("sale", "sale_charges"), Names("sale", "sale_charges"));
}

}  // namespace
}  // namespace tamber
