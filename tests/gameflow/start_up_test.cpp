/*
 * Runs the game's start-up and checks what it leaves behind, then drives the hub, the menu and its
 * panels through their public calls. A test prepares old preferences, replaced resources or a fake
 * payment service, calls Boot, and reads the outcome through Count, Prefs and the singleton
 * instances. Whatever start-up itself must read has to be in place before Boot. Later steps act on
 * the booted game and advance time by hand with StepFrame, StepFrames or StepSeconds, so a result
 * that needs time shows only after such a step.
 */
#include <fmt/format.h>

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/ui/sprite.h"
#include "foundation/md5_code.h"
#include "gameflow/data_convert.h"
#include "gameflow/flow_test.h"
#include "gameflow/game_help_imp.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/menu/side_panels.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "gameflow/tamber_game_inf_impl.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/rank_bridge.h"
#include "platform/server_data.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "support/fake_payment.h"
#include "ui/dialog_ui.h"
#include "ui/purchase/game_helper_interface.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

namespace {

using testing::ElementsAre;
using testing::Optional;
using StartUp = FlowTest;

// Stores a number as encoded text, the form in which part of an old save is kept. Other old keys
// are plain integers and are written with SetInt, so each key must be stored in the form its
// reader expects.
void StoreOld(const char* key, int value) { Prefs().SetText(key, MD5Code::Encode(std::to_string(value))); }

TEST_F(StartUp, ANewPlayerGetsTheStartingGoodsOnce) {
  Boot();
  // Boot has already converted the save, so this second run must add nothing. If the goods were
  // granted again, item 2 would read 2000 instead of 1000.
  DataConvert::DoConvertData();
  // Pairs of item and expected count. The entries with 0 matter too: they pin down that items 3
  // and 803 are not handed out.
  const std::pair<int, int> goods[] = {{2, 1000}, {1, 20},   {10, 5},   {20, 1},   {8, 1},  {3, 0},
                                       {100, 1},  {1042, 5}, {1047, 1}, {1048, 1}, {803, 0}};
  for (const auto& [itemId, count] : goods) EXPECT_EQ(Count(itemId), count) << itemId;
  EXPECT_EQ(ItemManager::LevelOf(100), 1);
  EXPECT_TRUE(GameUI::is_Guide());
  EXPECT_FALSE(Hub().isOpenWinterParty);
  EXPECT_EQ(PlayerUtils::GetInt("WINTER_PARTY_DISPLAY_ITEM_INDEX1"), 6);
}

// Both resources are redefined before Boot because the item table is read during start-up. A
// replacement entered later would leave the ordinary names in memory.
TEST_F(StartUp, AChannelsReplaceTableStandsBeforeTheFirstTableLoads) {
  const std::string start = ReadResource("scenes/start", ".yaml").value();
  const std::string table = "replaceCfgNames: []";
  // Without this check a changed start scene would make find return npos, and replace would throw
  // instead of giving a readable failure.
  ASSERT_NE(start.find(table), start.npos);
  std::string channel = start;
  DefineResource("scenes/start.yaml",
                 channel.replace(start.find(table), table.size(), "replaceCfgNames: [[items, items-tv]]"));
  std::string items = ReadResource("data/items", ".xml").value();
  // The 12 counts bytes, not characters: six for the tag and three for each of the two Chinese
  // characters in UTF-8. Only the first match is renamed, and the check below expects that one to
  // be the coin.
  DefineResource("data/items-tv.xml", items.replace(items.find("<name>金币"), 12, "<name>电视币"));
  Boot();
  EXPECT_EQ(ItemManager::instance->GetItem(ItemID::Coin)->name, "电视币");
}

// The loading screen is the hub's last step but one: by then every service is wired and the old save is
// converted, while the first-start gifts are still to come.
TEST_F(StartUp, TheHubWiresAndConvertsBeforeTheLoadingScreenAndGivesTheGiftsLast) {
  // A snapshot taken while the loading screen appears. The defaults differ from every expected
  // value, so a field that was never filled cannot pass by chance.
  struct {
    bool seen = false, uiServices = false, purchaseServices = false, runBridge = false, converted = false;
    int coins = -1, firstRole = -1, giftFlag = -1;
  } atLoading;
  // The callback passed to Boot subscribes before the loading panel is shown. Subscribing after
  // Boot returned would miss the event.
  Boot([&] {
    UIManager::instance->PanelEvent += [&](const std::string& panel, bool shown, const auto&) {
      // Only the first showing counts. Hiding events, other panels and later showings would
      // overwrite the snapshot with a later state.
      if (!shown || panel != UIPanelNames::LOADINGUI || atLoading.seen) return;
      atLoading.seen = true;
      // The cast moves the hub pointer to its UIInf base, so both sides compare the address of the
      // same base object.
      atLoading.uiServices = &TovarinManager::Ui() == static_cast<UIInf*>(DataController::instance.Get());
      atLoading.purchaseServices =
          dynamic_cast<GameHelpImp*>(GameHelperManager::instance->tamberUIInf.get()) != nullptr;
      atLoading.runBridge = dynamic_cast<TamberGameInfimpl*>(GameInf()) != nullptr;
      atLoading.converted = !DataConvert::Is_NeedConvert() && !DataConvert::Is_NeedConvertVip();
      atLoading.coins = Count(ItemID::Coin);
      atLoading.firstRole = Count(ItemID::Role1);
      atLoading.giftFlag = Prefs().Int("FIRST_STARTGAME");
    };
  });
  ASSERT_TRUE(atLoading.seen);
  EXPECT_TRUE(atLoading.uiServices);
  EXPECT_TRUE(atLoading.purchaseServices);
  EXPECT_TRUE(atLoading.runBridge);
  EXPECT_TRUE(atLoading.converted);
  EXPECT_EQ(atLoading.coins, 1000);
  EXPECT_EQ(atLoading.firstRole, 0);
  EXPECT_EQ(atLoading.giftFlag, 0);
  // The same role count and flag were 0 in the snapshot. Their change to 1 by the end of Boot
  // shows that the gifts come after the loading screen.
  EXPECT_EQ(Count(ItemID::Role1), 1);
  EXPECT_EQ(Prefs().Int("FIRST_STARTGAME"), 1);
}

// The save is written before Boot, half as plain integers and half as encoded text, and start-up
// must turn both into items. The old numbering is short: role 2 becomes item 102, shoes 3 become
// 1503 and pet 2 becomes 32.
TEST_F(StartUp, AnOldSaveKeepsItsRolesPetsShoesGoodsAndAchievements) {
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>>{{"boughtRole2", 1},
                                                                                     {"curLife2", 4},
                                                                                     {"roleExp2", 120},
                                                                                     {"roleLevel2", 7},
                                                                                     {"shoes_unlock_id_3", 1},
                                                                                     {"shoes_level_id_3", 2},
                                                                                     {"isGuide", 1}}) {
    Prefs().SetInt(key, value);
  }
  StoreOld("coinReg", 4321);
  StoreOld("helmetNumReg", 6);
  StoreOld("IsCollected2", 1);
  StoreOld("Level2", 3);
  StoreOld("HatchHoneyUsed2", 9);
  StoreOld("achievement_totalKickCount", 77);
  PlayerUtils::Save("VIP_LEVEL", 3);
  Boot();

  // Each entry is item, count and level. Shoes and pets come out one level above the stored
  // number: shoes_level_id_3 of 2 gives level 3 and Level2 of 3 gives level 4, while curLife2 of 4
  // stays 4 for the role.
  const std::array<int, 3> owned[] = {{102, 1, 4}, {1503, 1, 3}, {32, 1, 4}, {803, 1, 1}};
  for (const auto& [itemId, count, level] : owned) {
    EXPECT_EQ(Count(itemId), count) << itemId;
    EXPECT_EQ(ItemManager::LevelOf(itemId), level) << itemId;
  }
  EXPECT_EQ(Count(2), 4321);
  EXPECT_EQ(Count(3), 6);
  // Pet 3 was never collected in the old save, so it must neither be owned nor have started
  // hatching.
  EXPECT_EQ(Count(33), 0);
  EXPECT_FALSE(PlayerUtils::HasKey("PET_HATCH_START3"));
  EXPECT_EQ(PetManager::instance->GetPetHatchHoneyNum(32), 9);
  // Experience level is kept apart from the item level: role 102 has item level 4 above and
  // experience level 7 here.
  EXPECT_EQ(ExpManager::instance->GetRoleExpLevel(102), 7);
  EXPECT_EQ(ExpManager::instance->GetRoleExp(102), 120);
  EXPECT_EQ(AchievementManager::instance->Data().totalKickCount, 77);
  // The old key isGuide set to 1 means the guide is finished, so is_Guide turns false. A new
  // player, who lacks the key, gets true.
  EXPECT_FALSE(GameUI::is_Guide());
}

// Levels are compared first and points only decide between equal levels. Old 4 with 900 points
// loses to 5 with 10, old 5 with 11 beats 5 with 10, and old 6 with 0 beats 5 with 900 although
// its points are fewer.
TEST_F(StartUp, TheExperienceRepairOnlyEverRaises) {
  Boot();
  ExpManager& experience = *ExpManager::instance;
  const struct {
    int level, points, oldLevel, oldPoints, thenLevel, thenPoints;
  } cases[] = {{5, 10, 4, 900, 5, 10}, {5, 10, 5, 11, 5, 11}, {5, 900, 6, 0, 6, 0}};
  for (const auto& c : cases) {
    experience.SaveRoleExpLevel(101, c.level);
    experience.SaveRoleExp(101, c.points);
    Prefs().SetInt("roleLevel1", c.oldLevel);
    Prefs().SetInt("roleExp1", c.oldPoints);
    // Boot has already run the conversion, so the flag is raised again for each case to make the
    // experience part run once more.
    DataConvert::Is_NeedConvertExp.Set(true);
    DataConvert::DoConvertData();
    EXPECT_EQ(experience.GetRoleExpLevel(101), c.thenLevel);
    EXPECT_EQ(experience.GetRoleExp(101), c.thenPoints);
  }
}

TEST_F(StartUp, EachPartySeasonClearsTheSnowmenOnce) {
  Boot();
  // The rows depend on their order, because a season that has cleared the snowmen must not clear
  // them again. The second row keeps its 8 only since the first used up that season. The last two
  // rows share a date and differ in the fourth argument alone, so the parties end within that day.
  const struct {
    DateTime now;
    bool winter, newYear, cleared;
  } starts[] = {{DateTime::From(2018, 12, 20), true, false, true},
                {DateTime::From(2018, 12, 21), true, false, false},
                {DateTime::From(2019, 1, 15), false, false, false},
                {DateTime::From(2019, 2, 10), true, true, true},
                {DateTime::From(2019, 12, 31), true, true, false},
                {DateTime::From(2019, 12, 31, 10), false, false, false}};
  for (const auto& start : starts) {
    SetCalendar(start.now);
    // The count is refilled for every row. Otherwise a row expecting 8 would see the 0 left by an
    // earlier clearing.
    SetCount(ItemIDCustom::SnowMan, 8);
    // A fresh hub stands in for a new start on that date. The checks follow with no frame stepped,
    // so the season has to be settled while the component is being added.
    const Ref<DataController> hub = SceneObject::Create("Hub")->Add<DataController>();
    EXPECT_EQ(hub->isOpenWinterParty, start.winter) << start.now.Format();
    EXPECT_EQ(hub->isOpenNewYearParty, start.newYear) << start.now.Format();
    EXPECT_EQ(Count(ItemIDCustom::SnowMan), start.cleared ? 0 : 8) << start.now.Format();
    // Destroyed at once rather than at the end of a frame, so this hub is gone before the next row
    // creates another.
    hub->Object().DestroyNow();
  }
}

// Amounts below one use smaller units, and the fraction of a larger amount is dropped: 1.5 reads
// as one. Ten is written 十 at the start of a number but 一十 after a hundred, so 15 gives 十五 and 110
// gives 一百一十.
TEST_F(StartUp, PricesAreWrittenInWords) {
  const std::pair<float, const char*> prices[] = {{0, "0"},           {0.01f, "1分钱"},     {0.1f, "1毛钱"},
                                                  {1.5f, "一 万"},    {10, "十 万"},        {15, "十五 万"},
                                                  {105, "一百五 万"}, {110, "一百一十 万"}, {200, "二百 万"}};
  for (const auto& [price, text] : prices) EXPECT_EQ(DataController::GetChinesePrice(price), text);
}

TEST_F(StartUp, PriceLinesNameTheCurrencyThenTheMoney) {
  Boot();
  // A coin price wins over a diamond price: 500 coins with 20 diamonds names only the coins.
  // Diamonds and money are joined by 或, and the simple form leaves off the closing phrase.
  const struct {
    int coins, diamonds;
    float money;
    bool simple;
    const char* text;
  } rows[] = {{0, 20, 2, false, "20钻石或2 万即可立即获取"},
              {0, 20, 2, true, "20钻石或2 万"},
              {500, 20, 0, false, "500金币即可立即获取"},
              {0, 0, 0.5f, false, "0.5 万即可立即获取"},
              {0, 0, 0, false, ""}};
  for (const auto& r : rows) {
    PayConfigItem row;
    row.priceInCoin = r.coins;
    row.priceInDiamond = r.diamonds;
    row.priceInMoney = r.money;
    EXPECT_EQ(Hub().GetAnnotateText(&row, r.simple), r.text);
  }
  // A missing row is a permitted argument, so callers need not check for null first.
  EXPECT_EQ(Hub().GetAnnotateText(nullptr, false), "");
}

// The revive switches are the last ones the server sent, also on a later start that never hears from it.
TEST_F(StartUp, TheServersReviveSwitchesAreKeptAndAPaymentEndsTheTapOffer) {
  Boot();
  // These are the defaults, read before the server has sent anything: the switch is on and the
  // limit is 60.
  EXPECT_TRUE(DataController::isOpenClickResurrection());
  EXPECT_EQ(DataController::ClickLimitCounts(), 60);
  ServerData::Dynamicparams["isOpenClickResurrection"] = "0";
  ServerData::Dynamicparams["ClickLimitCounts"] = "45";
  TovarinSDK::OnGotPackageListData();
  // With the server's values gone, the reads below can only succeed from what OnGotPackageListData
  // stored in the preferences.
  ServerData::Dynamicparams.clear();
  EXPECT_FALSE(DataController::isOpenClickResurrection());
  EXPECT_EQ(DataController::ClickLimitCounts(), 45);
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Prefs().Int("isOpenClickResurrection", -1), 0);

  // The last part of the rule limits how often the box is shown: with 3, it is offered after 2
  // showings and refused after 3. A zero in the first or the second part turns the offer off even
  // when nothing has been shown yet.
  const struct {
    const char* rule;
    int shown;
    bool offered;
  } offers[] = {{"100_30_3", 2, true}, {"100_30_3", 3, false}, {"0_30_3", 0, false}, {"100_0_3", 0, false}};
  for (const auto& offer : offers) {
    ServerData::Dynamicparams["DeadGiftBox"] = offer.rule;
    EXPECT_EQ(Hub().IsShowDeadGiftBox(offer.shown), offer.offered) << offer.rule;
  }
  ServerData::Dynamicparams["DeadGiftBox"] = "100_30_3";
  // The middle part of the rule is the number of clicks.
  EXPECT_EQ(Hub().ShowDeadGiftBoxClickTimes(), 30);
  PaymentManager::SetPaySuccessTimes(37);
  // The rule still allows this offer, since 0 showings are below its limit of 3. The recorded
  // payments alone make the hub refuse it.
  EXPECT_FALSE(Hub().IsShowDeadGiftBox(0));
}

TEST_F(StartUp, TheLoadingScreenPicksItsPictureByTheScreensShapeAndTheSeason) {
  Boot();
  using Artwork = SpritePtr LoadingUI::*;
  // The choice follows the proportions, not the size: 1024 by 768 is about 1.33 and takes the
  // first picture, while 1700 by 1000 is 1.7 and takes the second. The portrait 720 by 1280 goes
  // with the wide shapes, so turning the screen does not change the picture. An open new year
  // party swaps in the spring variant.
  const struct {
    Vector2 screen;
    bool newYear;
    Artwork artwork;
  } cases[] = {{{1024, 768}, false, &LoadingUI::m_IosLoading},
               {{1280, 720}, false, &LoadingUI::m_AdrLoading},
               {{1700, 1000}, false, &LoadingUI::m_AdrLoading},
               {{1300, 1000}, true, &LoadingUI::m_IosLoadingSpring},
               {{720, 1280}, true, &LoadingUI::m_AdrLoadingSpring}};
  for (const auto& c : cases) {
    // Screen size and season are set before the panel is shown, because the picture is checked
    // right after it opens, without a frame in between.
    Env().screenSize = c.screen;
    Hub().isOpenNewYearParty = c.newYear;
    const Ref<LoadingUI> screen = GameHelper::ShowPanelCustom<LoadingUI>(UIPanelNames::LOADINGUI, 0);
    ASSERT_TRUE(screen->imgBG->sprite);
    const Sprite& shown = *screen->imgBG->sprite;
    // The table holds a pointer to a member, so the expected sprite is read from this very panel
    // rather than from a copy made earlier.
    const Sprite& chosen = *((*screen).*c.artwork);
    EXPECT_EQ(shown.name, chosen.name) << c.screen.x << "x" << c.screen.y;
    // The atlas holds all four, and only one is shown.
    EXPECT_EQ(shown.texturePath, OwnPicturePath(chosen));
    EXPECT_EQ(shown.Size(), chosen.Size());
    GameHelper::HidePanelCustom(UIPanelNames::LOADINGUI, true);
    StepFrames(1);
  }
}

TEST_F(StartUp, RecentUpgradesComeLatestFirstAndOnlyWhileTheyCanRise) {
  Boot();
  // Asks for at most count pets from the saved upgrades. Having none to offer is reported as
  // nullopt, not as an empty list.
  const auto recent = [](int count) {
    return Hub().GetUpgradeItemId("QUICKUPGRADE_PET", count, ItemType::Pet, DealReason::QuickUpgrade, 0);
  };
  EXPECT_EQ(recent(1), std::nullopt);
  // Pet 35 is saved twice. The repeat moves it to the front instead of listing it again, which
  // gives 35, 36, 33.
  for (const int pet : {33, 35, 36, 35}) Hub().SaveUpgradeItemId(DealReason::QuickUpgrade, pet, 0);
  EXPECT_THAT(recent(5), Optional(ElementsAre(35, 36, 33)));
  // At its highest level pet 35 drops out. Asking for one then yields 36, so full pets are skipped
  // before the limit is applied; cutting to one first would have left nothing.
  Own(35, PetManager::instance->GetPetAttribute(35)->maxLevel);
  EXPECT_THAT(recent(1), Optional(ElementsAre(36)));
}

TEST_F(StartUp, TheWorldCupRefundIsPaidOnceAndNeverTakesDiamonds) {
  Boot();
  Own(1512, 1);
  SetCount(324, 1);
  // The result has to be exactly zero for these holdings, since a negative refund would take
  // diamonds from the player.
  EXPECT_EQ(MainUI::WorldCupRefund(), 0);

  SetCount(1512, 0);
  Own(112, 5);
  Own(1513, 3);
  MainUI::Show(true);
  DialogUI::instance->OnClose();
  // Closing the dialog pays nothing and does not use up the refund, so the balance stays at the
  // starting 20 and the offer can return.
  EXPECT_EQ(Count(ItemID::Diamond), 20);
  // Two refreshes queue two offers.
  MainUI::Show(false);
  MainUI::Show(false);
  DialogUI::instance->OnButtonConfirmClicked();
  // Confirms the second queued offer. It must pay nothing more: the balance ends at 240, where a
  // double payment would give 460.
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_EQ(Count(ItemID::Diamond), 20 + 220);
}

TEST_F(StartUp, TheMenuSeatsAnOwnedRoleAndRunsTheFrightOnceWhateverTheTaps) {
  Boot();
  DemoSceneManager& showcase = *DemoSceneManager::instance();
  // A level of 0 leaves the role unowned. The second row therefore selects a role the player lacks
  // and expects the menu to fall back to the first one.
  const struct {
    int roleId, level;
    bool full;
    int seated;
  } cases[] = {{ItemID::Role1 + 3, 1, true, ItemID::Role1 + 3},
               {ItemID::Role1 + 4, 0, true, ItemID::Role1},
               {ItemID::Role1 + 5, 1, false, ItemID::Role1 + 5}};
  for (const auto& c : cases) {
    if (c.level > 0) Own(c.roleId, c.level);
    RoleManager::instance->SetCurRoleId(c.roleId);
    MainUI::Show(c.full);
    StepSeconds(0.5f);
    EXPECT_EQ(RoleManager::instance->cur_RoleId(), c.seated) << c.roleId;
    // The antagonist stands at his own size, so the showcase was refreshed for him.
    // The antagonist idles where the others sit.
    const bool antagonist = c.seated == ItemID::Role1 + 5;
    // The sitting poses are numbered from one, so the first role plays Sit1 and the role three
    // places after it plays Sit4.
    const std::string pose = antagonist ? "Idle" : fmt::format("Sit{}", c.seated - ItemID::Role1 + 1);
    ASSERT_TRUE(showcase.m_RoleAnimation) << c.roleId;
    EXPECT_TRUE(showcase.m_RoleAnimation->IsPlaying(pose)) << pose;
  }

  // The second tap comes at 1.0 s and restarts the wait. At 2.2 s nothing has played, although the
  // first tap's wait would be over by then, and at 2.7 s the video has played once. The last three
  // seconds show that no second one follows.
  showcase.StartGameAnim();
  StepSeconds(1.0f);
  showcase.StartGameAnim();
  StepSeconds(1.2f);
  EXPECT_EQ(run->videos, 0) << "the first taps' fright was stopped";
  StepSeconds(0.5f);
  EXPECT_EQ(run->videos, 1);
  StepSeconds(3);
  EXPECT_EQ(run->videos, 1);
}

// Both obstacles are present at once, the unfinished guide and the absent network, so the first
// tip reveals which is checked first. Once the guide is cleared the same click gets as far as the
// network check.
TEST_F(StartUp, TheChallengesAskForTheGuidedRunBeforeTheNetwork) {
  const auto till = std::make_shared<FakePaymentService>();
  till->network = false;
  PaymentService::current = till;
  Boot();
  ASSERT_TRUE(GameUI::is_Guide());
  // New tips are appended to the panel, so its last child holds the latest message.
  const auto lastTip = [] {
    const Ref<SceneObject> tips = UIManager::instance->AlertTipPanel;
    return tips->ChildCount() ? tips->Child(tips->ChildCount() - 1)->FindInChildren<Label>()->text : "";
  };
  MainUI::Show(true);
  MainUI::instance->OnClickAthleticsBtn();
  EXPECT_EQ(lastTip(), "请先完成一局无尽模式！");
  GameUI::SetIsGuide(false);
  MainUI::instance->OnClickAthleticsBtn();
  EXPECT_EQ(lastTip(), "无网络连接！");
}

TEST_F(StartUp, ANicknameMustBeGivenAndHoldAtMostTenCharacters) {
  PaymentService::current = std::make_shared<FakePaymentService>();
  Boot();
  const auto tips = [] { return UIManager::instance->AlertTipPanel->ChildCount(); };
  // The limit counts characters, not bytes: the second name has eleven and is refused, the third
  // has ten and is accepted although it takes 30 bytes in UTF-8.
  const struct {
    const char* name;
    bool accepted;
  } names[] = {{"", false}, {"一二三四五六七八九十拾", false}, {"一二三四五六七八九十", true}};
  for (const auto& [name, accepted] : names) {
    // Cleared for each row, so a name found afterwards can only come from this row's confirmation.
    ChallengeManager::instance->_PlayerNickName.clear();
    JoinChallengeUI::Show();
    JoinChallengeUI::instance->textNickName->text = name;
    // Counted just before the click, so tips still standing from earlier rows do not disturb the
    // difference.
    const int before = tips();
    JoinChallengeUI::instance->OnClickConfirmBtn();
    EXPECT_EQ(ChallengeManager::instance->_PlayerNickName, accepted ? name : "") << name;
    EXPECT_EQ(tips() - before, accepted ? 0 : 1) << name;
    GameHelper::HidePanelCustom(UIPanelNames::JOINCHALLENGEUI, true);
    StepSeconds(1);
  }
}

TEST_F(StartUp, TheAboutAndHelpPagesShowTheirTextsOfTheDayAndClose) {
  Env().platform = Platform::Editor;
  Boot();
  AboutUI::Show();
  HelpUI::Show();
  StepFrame();
  const Ref<AboutUI> about = FindInScene<AboutUI>();
  const Ref<HelpUI> help = FindInScene<HelpUI>();
  ASSERT_TRUE(about && help);
  EXPECT_EQ(about->textAbout->text, "这里是关于信息文本");
  EXPECT_EQ(help->textHelp->text, "这里是帮助信息文本");
  about->OnClose();
  // Closing takes time, so the panel is checked only after a second has passed.
  StepSeconds(1);
  EXPECT_FALSE(about->Object().IsActiveInTree());
  EXPECT_TRUE(help->Object().IsActiveInTree()) << "each closes only itself";
  help->OnClose();
  Env().platform = Platform::Android;
  // Showing the page again has to reuse the hidden panel, because help still refers to the object
  // found at the first opening.
  HelpUI::Show();
  StepFrame();
  EXPECT_EQ(help->textHelp->text, "") << "read again as it opens";
}

TEST_F(StartUp, TheActivityPageShowsItsRewardButtonOnlyWhenTheServerSaysSo) {
  PaymentService::current = std::make_shared<FakePaymentService>();
  Boot();
  ActivityIntroduceUI::Show();
  const Ref<SceneObject> button = ActivityIntroduceUI::instance->objGetBtn;
  // The answers below are delivered by calling this callback directly, so it must be set once the
  // page is open.
  ASSERT_TRUE(MosslingTovarinCallBack::OnGotRechangeInfoDataCallback);
  // Status 2 shows the button whatever isshow says, status 1 needs isshow to be 1, and status 0
  // hides it. Numbers and quoted numbers are read alike, as the third row shows by mixing them.
  const struct {
    const char* answer;
    bool shown;
  } answers[] = {{R"({"status":1,"data":{"des":"goods","isshow":"0"}})", false},
                 {R"({"status":0,"data":{"des":"goods","isshow":"1"}})", false},
                 {R"({"status":"1","data":{"des":"goods","isshow":1}})", true},
                 {R"({"status":2,"data":{"des":"goods","isshow":"0"}})", true}};
  for (const auto& [answer, shown] : answers) {
    MosslingTovarinCallBack::OnGotRechangeInfoDataCallback(answer);
    EXPECT_EQ(button->IsActiveSelf(), shown) << answer;
  }
}

TEST_F(StartUp, TheMenuLogoWearsItsLanternsWhileTheNewYearPartyIsOpen) {
  Boot();
  for (const bool newYear : {false, true}) {
    // The season is set before the menu is shown, and the menu is hidden at the end of each pass
    // so that the next one opens it anew.
    Hub().isOpenNewYearParty = newYear;
    MainUI::Show(true);
    StepFrame();
    const Ref<Picture> logo = MainUI::instance->Object().FindDescendant("LogoArt")->Find<Picture>();
    EXPECT_EQ(logo->sprite->name, newYear ? "logo_spring" : "logo");
    GameHelper::HidePanelCustom(UIPanelNames::MAINUI, true);
    StepFrame();
  }
}

TEST_F(StartUp, TheRewardPopupStacksItsLinesAndStopsAtABadOne) {
  Boot();
  AlertPicManager& popup = *AlertPicManager::instance;
  // Shows the list and returns the height of each line. The children are read at once, so lines
  // from the previous call must already be gone: the second list gives two heights, not five.
  const auto heights = [&](const char* list) {
    popup.ShowAlertPicTip(list, 0);
    std::vector<float> found;
    for (const auto& line : popup.transItemFather->Children()) found.push_back(line->LocalPosition().y);
    return found;
  };
  // Lines start at 120 and go down in steps of 120. With two lines instead of three the heights
  // stay the same and the parent is moved to -70.
  EXPECT_THAT(heights("2_1000,1_50,20_1"), ElementsAre(120, 0, -120));
  EXPECT_EQ(popup.rectImageBG->Size().y, 380);
  EXPECT_THAT(heights("2_1000,1_50"), ElementsAre(120, 0));
  EXPECT_EQ(popup.transItemFather->LocalPosition().y, -70);
  // The middle entry has no underscore and count. Reading stops there, so the well-formed third
  // entry is not shown either.
  EXPECT_THAT(heights("2_1000,1,20_1"), ElementsAre(120));
  // The lines remove themselves; after 1.3 seconds none may be left.
  StepSeconds(1.3f);
  EXPECT_EQ(popup.transItemFather->ChildCount(), 0);
}

}  // namespace

}  // namespace tamber
