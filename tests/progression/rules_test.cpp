/*
 * Runs the progression managers on the shipped tables, with a fake run supplying distance, coins
 * and score, and checks what they store, announce and add up. The fixture starts the managers and
 * grants the first role; dealSuccess then delivers purchases, event listeners record changes, and
 * another StartProgression reads everything back from storage. Tests of carried-over data do
 * without the fixture, because the old values must be stored before the first start. Time passes
 * through the engine's steps and calendar, so waits are exact.
 */
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "foundation/file_util.h"
#include "foundation/heard_log.h"
#include "foundation/log.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"
#include "gameflow/master.h"
#include "progression/fake_run.h"
#include "progression/progression_test.h"
#include "progression/prop_manager.h"
#include "ui/iptv_manager.h"

namespace tamber {
namespace {

using engine::DateTime;
using testing::ElementsAre;
using namespace ItemIDCustom;

// Writes straight to the preferences, coded once, which is the form that the carry-over of old
// data reads. Values saved through PlayerUtils take another path.
void StoreOld(std::string_view key, int value) {
  engine::Prefs().SetText(key, MD5Code::Encode(std::to_string(value)));
}

// The fake run is a member with an initializer, so it is installed before the constructor body
// starts the managers. Tests must fetch managers again after a restart, which is why the accessors
// go through the instances.
class Progression : public testing::Test {
 protected:
  Progression() {
    StartProgression();
    Items().AddItem(Role1, 1);
  }

  static ItemManager& Items() { return *ItemManager::instance; }
  static RoleManager& Roles() { return *RoleManager::instance; }
  static AchievementManager& Achievements() { return *AchievementManager::instance; }
  static PropManager& StartProps() {
    PropManager& props = *engine::SceneObject::Create("Props")->Add<PropManager>();
    props.InitData();
    // Props count down only while the game is running, so without this state their time would
    // stand still.
    Master::gameState = GameState::Running;
    return props;
  }

  FakeRun& run = FakeRun::Install();
};

// A refused use, an unknown item and an upgrade raise no count event, which leaves 3 and -5.
// Adding a negative number is not checked against the balance: 3 - 5 gives -2, and that survives
// the restart.
TEST_F(Progression, ChangesAreAnnouncedAndSurviveARestartCodedTwice) {
  std::vector<int> changes;
  GameEventDispatcher::addListener("ItemCountChangeEvent", [&](const std::any&, const GameEvent& event) {
    changes.push_back(event.As<ItemCountChangeEvent>()->nums);
  });
  Items().AddItem(Coin, 3);
  EXPECT_FALSE(Items().UseItem(Coin, 5));
  Items().AddItem(Coin, -5);
  Items().AddItem(9999, 1);
  Items().UpgradeItemTo(Role1, 4);
  EXPECT_THAT(changes, ElementsAre(3, -5));
  // PlayerUtils hands back text that is still coded, so the count was coded once before it was
  // passed there to be saved.
  EXPECT_EQ(PlayerUtils::GetString("itemNum2"), MD5Code::Encode("-2"));

  StartProgression();
  EXPECT_EQ(ItemManager::CountOf(Coin), -2);
  // Each entry reads id_count_level. The coins, at -2, do not appear in the list.
  EXPECT_EQ(Items().GetItemDataString(), "100_1_4,");
}

// Each 6 fits into 10 by itself, but together they need 12, so the amounts must be summed per item
// before anything is taken. The second list needs exactly 10 and empties the purse.
TEST_F(Progression, SpendingAListIsAllOrNothingEvenWhenItRepeatsAnItem) {
  Items().AddItem(Coin, 10);
  EXPECT_FALSE(Items().UseItems({Items().CloneItem(Coin, 6), Items().CloneItem(Coin, 6)}));
  EXPECT_EQ(ItemManager::CountOf(Coin), 10);
  EXPECT_TRUE(Items().UseItems({Items().CloneItem(Coin, 6), Items().CloneItem(Coin, 4)}));
  EXPECT_EQ(ItemManager::CountOf(Coin), 0);
}

// The fix row turns old item 7 into item 20 with its count of 12, and the old RoleLevel1 gives
// role 101 level 3. After two are used, the second start must read 10; carrying over again would
// bring the old 12 back.
TEST(Inventory, TheFirstStartAloneCarriesOldItemsOverAndKeepsTheAchievementTotals) {
  engine::DefineResource("data/items_old.xml",
                         "<ArrayOfItem><Item><itemId>7</itemId><tag/></Item>"
                         "<Item><itemId>101</itemId><tag>role</tag></Item></ArrayOfItem>");
  engine::DefineResource(
      "data/fix_items.xml",
      "<ArrayOfFixItem><FixItem><oldId>7</oldId><newId>20</newId></FixItem></ArrayOfFixItem>");
  StoreOld("itemNum7", 12);
  StoreOld("itemNum101", 1);
  engine::Prefs().SetInt("RoleLevel1", 3);
  PlayerUtils::Save("achievement_totalDistance", 700);

  StartProgression();
  EXPECT_EQ(ItemManager::instance->GetItemDataString(), "20_12_1,101_1_3,");
  EXPECT_EQ(AchievementManager::instance->Data().totalDistance, 700);
  ItemManager::instance->UseItem(Magnet, 2);
  StartProgression();
  EXPECT_EQ(ItemManager::CountOf(Magnet), 10);
}

// An empty fix table changes where levels come from: role 101 takes 4 from its own itemLevel key,
// and RoleLevel1 is ignored.
TEST(Inventory, WithoutFixRowsOldCountsAndGroupLevelsCarryOverAndALaterInventoryStaysInert) {
  engine::DefineResource("data/items_old.xml",
                         "<ArrayOfItem><Item><itemId>20</itemId><tag/></Item>"
                         "<Item><itemId>101</itemId><tag>role</tag></Item></ArrayOfItem>");
  engine::DefineResource("data/fix_items.xml", "<ArrayOfFixItem></ArrayOfFixItem>");
  StoreOld("itemNum20", 5);
  StoreOld("itemLevel20", 7);
  StoreOld("itemNum101", 1);
  StoreOld("itemLevel101", 4);
  engine::Prefs().SetInt("RoleLevel1", 3);

  StartProgression();
  ItemManager& items = *ItemManager::instance;
  EXPECT_EQ(ItemManager::CountOf(Magnet), 5);
  EXPECT_EQ(ItemManager::LevelOf(Magnet), 1) << "only a role's or a weapon's level carries over";
  EXPECT_EQ(ItemManager::CountOf(Role2), 1);
  EXPECT_EQ(ItemManager::LevelOf(Role2), 4) << "the old role levels count only beside fix rows";

  // A second inventory must neither replace the instance nor load the item table again, so the
  // load counter stays at 1.
  engine::Spawn("ItemManager: {}");
  EXPECT_EQ(ItemManager::instance.Get(), &items);
  EXPECT_EQ(PlayerUtils::GetInt("item_config_load_times"), 1);

  int upgrades = 0;
  GameEventDispatcher::addListener("ItemUpgradeEvent",
                                   [&](const std::any&, const GameEvent&) { ++upgrades; });
  // The stored level is changed behind the manager's back while it still holds 4. Upgrading to 4
  // must nevertheless announce once and write 4 over the 9, so an equal level is no reason to skip
  // the save.
  PlayerUtils::Save("itemLevel101", MD5Code::Encode("9"));
  items.UpgradeItemTo(Role2, 4);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(PlayerUtils::GetString("itemLevel101"), MD5Code::Encode("4"));
}

// Unlocking twice still leaves one role, unlike the VIP item, whose count grows with each
// purchase.
TEST_F(Progression, UnlockingARoleMakesItCurrentAndPricesFollowTheLevel) {
  const RoleAttr& role = Roles().GetRoleAttrsByItemID(2);
  role.dealSuccess(DealReason::Unlock, 1);
  role.dealSuccess(DealReason::Unlock, 1);
  EXPECT_EQ(ItemManager::CountOf(102), 1);
  EXPECT_EQ(Roles().cur_RoleId(), 102);

  RoleAttr row;
  row.upgradePayId = "11,12,13";
  // The level is the index into the list: level 1 picks the second entry, 12. Level 9 lies past
  // the end and falls back to the last one, 13.
  EXPECT_EQ(row.getPayConfigIDUpgradeByLevel(1), 12);
  EXPECT_EQ(row.getPayConfigIDUpgradeByLevel(9), 13);
}

// The trial role is set as current when the restart comes, so the start has to go back to 101, the
// role that was current before the trial.
TEST_F(Progression, ClosingTheGameInATrialReturnsToTheOwnRole) {
  Roles().GetRoleAttrsByItemID(101).dealSuccess(DealReason::Unlock, 1);
  Roles().Is_OnTrial = true;
  Roles().SetCurRoleId(105);
  StartProgression();
  EXPECT_EQ(Roles().cur_RoleId(), 101);
  EXPECT_EQ(Roles().GetProfession(SPORT_PROFESSION::Audience), 100);
  EXPECT_EQ(Roles().GetProfession(SPORT_PROFESSION::Goalkeeper), 14);
}

// Setting the role that is already current writes no key at all. During the trial the current role
// may change, but the backup stays at 101, since that is what the player returns to.
TEST_F(Progression, OnlyARealChangeOutsideATrialMovesTheBackup) {
  Roles().SetCurRoleId(Role1);
  EXPECT_FALSE(PlayerUtils::HasKey("CUR_ROLE_ID"));
  EXPECT_FALSE(PlayerUtils::HasKey("ROLEID_BACKUP"));
  Roles().SetCurRoleId(101);
  EXPECT_EQ(Roles().RoleIdBackup(), 101);
  Roles().Is_OnTrial = true;
  Roles().SetCurRoleId(105);
  Roles().SetCurRoleId(105);
  EXPECT_EQ(Roles().RoleIdBackup(), 101);
  // A role can be looked up by position or by item id; both must lead to the same row object, not
  // to equal copies.
  EXPECT_EQ(&Roles().GetRoleAttrsByItemID(3), &Roles().GetRoleAttrsByItemID(103));
}

TEST_F(Progression, ALockedRoleIsPickedOnlyWhileOneIsLeftAndTheRoleGiftUnlocksAll) {
  // Relies on the role ids running without gaps from Role1.
  for (int id = Role1; id < Role1 + Roles().RoleCount(); ++id) Items().SetItemCount(id, 1);
  EXPECT_EQ(Roles().GetRandomUnLockRoleId(), -1);
  EXPECT_TRUE(Roles().IsAllRoleUnLock());
  Items().SetItemCount(107, 0);
  // The pick is random, so it is repeated; with one locked role left, each try must find 107.
  for (int pick = 0; pick < 20; ++pick) EXPECT_EQ(Roles().GetRandomUnLockRoleId(), 107);
  EXPECT_FALSE(Roles().IsAllRoleUnLock());
  Items().AddItem(RoleGift, 1);
  EXPECT_TRUE(Roles().IsAllRoleUnLock());
}

// The reference is taken before the reload and read after it. Code that holds such references
// depends on the rows being overwritten where they are, even though the reload leaves just 2
// roles.
TEST_F(Progression, AReloadChangesRowsInPlace) {
  const RoleAttr& first = Roles().GetRoleAttrsByItemID(100);
  ASSERT_TRUE(RoleManager::CreateRoleConfig());
  FileUtil::ReloadConfig("RoleAttrConfig");
  EXPECT_EQ(first.describe, "描述1");
  EXPECT_EQ(Roles().RoleCount(), 2);
}

TEST_F(Progression, BonusesOfLevelRoleAndVipAddUp) {
  const AdditionManager& additions = *AdditionManager::instance;
  run.coins = 101;
  run.score = 1001.9f;
  EXPECT_EQ(additions.CoinTotalCalculation(), 101);
  EXPECT_EQ(additions.CoinAddCalculation(), 0);

  // This role adds a fifth to coins and score.
  Roles().GetRoleAttrsByItemID(103).dealSuccess(DealReason::Unlock, 5);
  VipManager::instance->GetVipDataByLevel(1)->dealSuccess(DealReason::Unlock, 1);
  // The bonuses come to 1.35, so 101 * 2.35 = 237.35 is cut to 237, and the added part, 136.35, to
  // 136.
  EXPECT_EQ(additions.CoinTotalCalculation(), 237);
  EXPECT_EQ(additions.CoinAddCalculation(), 136);
  // The score loses its fraction before the bonus: 1001 * 1.35 = 1351.35 gives 1351, while 1001.9
  // * 1.35 would give 1352.
  EXPECT_EQ(additions.ScoreTotalCalculation(), 1351);
  EXPECT_EQ(additions.ScoreAddCalculation(), 350);
  // The magnet's shares are summed: 10 * (1 + 1 + 0.15) = 21.5, with 1 from level 5 and 0.15 from
  // VIP.
  EXPECT_FLOAT_EQ(StartProps().GetPropTime(PropType::Magnet), 21.5f);
  // The start flight multiplies instead: 5 * 2 * 1.15 = 11.5, where a sum would give 10.75.
  EXPECT_FLOAT_EQ(additions.GetStartFlyTimeAddition(AdditionType::开场飞行时间), 11.5f);
}

TEST_F(Progression, EachBonusStretchesOnlyWhatItsKindNames) {
  using enum AdditionType;
  const AdditionManager& additions = *AdditionManager::instance;
  run.coins = 100;
  run.score = 100;
  // This call returns the whole flight time in seconds, 5 without bonuses, whereas
  // GetPropTimeAddition returns only the share to add.
  EXPECT_FLOAT_EQ(additions.GetStartFlyTimeAddition(开场飞行时间), 5);

  struct Case {
    int roleId;
    float magnet, doubleCoin, shield;
    int coins, score;
  };
  // Roles at level 1, where the level adds nothing: a magnet role, a coins-and-score role, a shield role.
  for (const Case& role :
       {Case{109, 0.5f, 0, 0, 100, 100}, Case{103, 0, 0, 0, 120, 120}, Case{104, 0, 0, 0.3f, 100, 100}}) {
    SCOPED_TRACE(role.roleId);
    Roles().GetRoleAttrsByItemID(role.roleId).dealSuccess(DealReason::Unlock, 1);
    EXPECT_FLOAT_EQ(additions.GetPropTimeAddition(吸铁石时间), role.magnet);
    EXPECT_FLOAT_EQ(additions.GetPropTimeAddition(双倍金币时间), role.doubleCoin);
    EXPECT_FLOAT_EQ(additions.GetPropTimeAddition(护盾时间), role.shield);
    EXPECT_EQ(std::pair(additions.CoinTotalCalculation(), additions.ScoreTotalCalculation()),
              std::pair(role.coins, role.score));
  }

  // Role 100 replaces the shield role, so that what remains is the VIP share: 5 * 1.15 = 5.75.
  Roles().SetCurRoleId(100);
  VipManager::instance->GetVipDataByLevel(1)->dealSuccess(DealReason::Unlock, 1);
  EXPECT_FLOAT_EQ(additions.GetStartFlyTimeAddition(开场飞行时间), 5.75f);
  EXPECT_FLOAT_EQ(additions.GetPropTimeAddition(吸铁石时间), 0.15f);
}

// The magnet lasts 10 * (1 + 0.5 + 0.1) = 16 seconds. The 5 paused seconds do not count, so after
// 3 + 12.9 = 15.9 it still runs and after 16.1 it is over.
TEST_F(Progression, APropLastsItsTimeOfRunningWithItsBonuses) {
  // This role lengthens the magnet by half, and level 3 adds a tenth.
  Roles().GetRoleAttrsByItemID(109).dealSuccess(DealReason::Unlock, 3);
  PropManager& props = StartProps();
  ASSERT_TRUE(props.UseMagnet(true, false));
  engine::StepSeconds(3);
  Master::gameState = GameState::Pause;
  engine::StepSeconds(5);
  Master::gameState = GameState::Running;
  engine::StepSeconds(12.9f);
  EXPECT_TRUE(props.m_PropUseState.isMagent);
  engine::StepSeconds(0.2f);
  EXPECT_FALSE(props.m_PropUseState.isMagent);

  props.OnStartFly();
  props.OnStartFly();
  // Two calls start one flight, of 5 * 1.1 = 5.5 seconds.
  EXPECT_THAT(run.flights, ElementsAre(5.5f));
}

TEST_F(Progression, PaidPropsNeedAnItemAndStopAtTheLimit) {
  PropManager& props = StartProps();
  EXPECT_FALSE(props.UseShield(false, false));
  EXPECT_FALSE(run.shieldShown);
  Items().AddItem(Shield, 31);
  // Uses 1 to 30 succeed and the 31st is refused. The refusal must not cost an item, so one of the
  // 31 shields is left.
  for (int use = 1; use <= 31; ++use) EXPECT_EQ(props.UseShield(false, false), use <= 30);
  EXPECT_EQ(ItemManager::CountOf(Shield), 1);
  EXPECT_TRUE(run.shieldShown);

  // A TV box has no limit.
  engine::SceneObject::Create("Tv")->Add<IptvManager>();
  EXPECT_TRUE(props.UseShield(false, false));
  EXPECT_EQ(ItemManager::CountOf(Shield), 0);

  // Back from the shop that a missing prop opened, a boss flight goes on.
  Master::gameState = GameState::Pause;
  Master::preGameMode = GameMode::BossFly;
  Master::gameMode = GameMode::NormalRun;
  props.OpenShopUICallBack();
  EXPECT_EQ(std::pair(Master::gameState, Master::gameMode), std::pair(GameState::Running, GameMode::BossFly));
}

// From level 0, 350.7 pays 100 and 200 for two levels and leaves 50; the fraction is dropped.
TEST_F(Progression, ExperienceCarriesOverLevelsUpToTheTop) {
  ExpManager& exp = *ExpManager::instance;
  exp.expConfig.assign(70, 300);
  exp.expConfig[0] = 100;
  exp.expConfig[1] = 200;
  exp.AddExp(350.7f);
  EXPECT_EQ(std::pair(exp.curLevel(), exp.curExp()), std::pair(2, 50));
  EXPECT_EQ(exp.GetCurLevelPercent(101), 0);
  EXPECT_EQ(std::pair(exp.curLevel(), exp.curExp()), std::pair(2, 50))
      << "another role's progress only reads";
  exp.SetCurLevel(68);
  exp.AddExp(1000);
  // The 50 left from before still count: 1050 - 300 = 750 at level 69. That is the last of the 70
  // rows, so the 750 stay although they exceed the row's 300.
  EXPECT_EQ(std::pair(exp.curLevel(), exp.curExp()), std::pair(69, 750));
}

// The shipped rows: role 100 is worth 100 and 20 a level, pet 32 is worth 60 and 15 a level.
TEST_F(Progression, TheFightValueIsTheRolesPlusTheEquippedPets) {
  Items().SetItemCount(ItemID::Role1, 1);
  Items().UpgradeItemTo(ItemID::Role1, 3);
  ASSERT_EQ(RoleManager::instance->cur_RoleId(), ItemID::Role1);
  PetManager::instance->SetCurPetId(0);
  EXPECT_EQ(FightValueManger::instance->GetTotalFightValue(), 100 + 3 * 20);
  Items().SetItemCount(32, 1);
  Items().UpgradeItemTo(32, 2);
  PetManager::instance->SetCurPetId(32);
  EXPECT_EQ(FightValueManger::instance->GetTotalFightValue(), 100 + 3 * 20 + 60 + 2 * 15);
}

// The clock moves by two minutes across midnight and New Year. The reward must return because the
// date differs, not because 24 hours have passed.
TEST_F(Progression, TheVipRewardComesOnceEachCalendarDay) {
  VipManager& vip = *VipManager::instance;
  engine::SetCalendar(DateTime::From(2026, 12, 31, 23, 59));
  vip.GetDailyReward();
  EXPECT_EQ(ItemManager::CountOf(Diamond), 0);

  // A level without the item is no VIP.
  Items().UpgradeItemTo(VIP, 3);
  EXPECT_EQ(vip.m_VipLevel(), 0);
  EXPECT_EQ(AdditionManager::instance->GetVIPAddition(AdditionType::金币), 0);
  for (int purchase = 0; purchase < 2; ++purchase)
    vip.GetVipDataByLevel(1)->dealSuccess(DealReason::Unlock, 1);
  // Buying the same VIP level twice raises the count to 2 but leaves the level at 1, so the two
  // must not be confused.
  EXPECT_EQ(std::pair(ItemManager::CountOf(VIP), vip.m_VipLevel()), std::pair(2, 1));

  vip.GetDailyReward();
  EXPECT_EQ(std::pair(ItemManager::CountOf(Diamond), ItemManager::CountOf(Coin)), std::pair(10, 1000));
  EXPECT_FALSE(vip.IsTodayCanGetDailyReward());
  engine::SetCalendar(DateTime::From(2027, 1, 1, 0, 1));
  ASSERT_TRUE(vip.IsTodayCanGetDailyReward());
  vip.GetDailyReward();
  EXPECT_EQ(ItemManager::CountOf(Diamond), 20);
}

TEST_F(Progression, ShoesAreShownOffOnceFromTenMetresOn) {
  run.distance = 9.9f;
  EXPECT_FALSE(ShoesManager::instance->IsShoeCanShowOnce());
  run.distance = 10;
  EXPECT_TRUE(ShoesManager::instance->IsShoeCanShowOnce());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(ShoesManager::instance->IsShoeCanShowOnce());
}

// Both rows ask for 1000, the first from a single run and the second from the total. Runs of 600
// make totals of 600, 1200 and 1800, so the 50 points come with the second run and are not added
// again with the third. The first row's 7 points stay out.
TEST_F(Progression, AchievementsCompareTheRunOrTheTotal) {
  engine::DefineResource("data/AchievementConfig.xml", R"(<ArrayOfAchievementAttr>
    <AchievementAttr><id>0</id><type>3</type><requireCount>1000</requireCount><achievementScore>7</achievementScore>
      <isTotal>0</isTotal><describe/></AchievementAttr>
    <AchievementAttr><id>1</id><type>3</type><requireCount>1000</requireCount><achievementScore>50</achievementScore>
      <isTotal>1</isTotal><describe/></AchievementAttr></ArrayOfAchievementAttr>)");
  // The managers have already started with the shipped table, so the replacement has to be loaded
  // explicitly.
  Achievements().LoadConfig();
  run.distance = 600;
  for (const int points : {0, 50, 50}) {
    Achievements().onGameOver();
    EXPECT_EQ(Achievements().Data().achievementScore, points);
  }
  ASSERT_TRUE(Achievements().IsScoreCanGetReward(0));
  Achievements().GetReward(0);
  Achievements().GetReward(5);
  EXPECT_EQ(Items().GetItemDataString(), "2_3000_1,3_5_1,100_1_1,107_1_1,");
  EXPECT_TRUE(AchievementManager::IsGotReward(0));
}

// Gaining a role in mid-run makes the achievements check themselves. If that check added the one
// use so far to the total, the end of the run would add both uses again and give 3.
TEST_F(Progression, ACheckDuringARunDoesNotCountItsPropsTwice) {
  Achievements().useItem();
  Items().AddItem(Role2, 1);
  Achievements().useItem();
  Achievements().onGameOver();
  EXPECT_EQ(Achievements().Data().totalUseItemCount, 2);
}

TEST_F(Progression, AnEarnedPetArrivesOnceASecondLater) {
  // Pet 36 is earned by owning five.
  for (int id = 31; id <= 35; ++id) Items().AddItem(id, 1);
  engine::StepSeconds(0.5f);
  // Checks again while the pet is on its way; this must neither bring it sooner nor queue a second
  // grant.
  Achievements().CheckPetIsGet();
  EXPECT_FALSE(ItemManager::Owns(36));
  engine::StepSeconds(0.6f);
  EXPECT_TRUE(ItemManager::Owns(36));
  // Moves the pet on from its first state. A second grant arriving within the next second would
  // show by resetting it.
  PetManager::instance->SavePetHatchState(36, HatchState::正在孵化第一阶段);
  engine::StepSeconds(1);
  EXPECT_EQ(PetManager::instance->GetPetHatchState(36), HatchState::正在孵化第一阶段);
}

TEST_F(Progression, APetEarnedByOneRunNeedsThatDistanceInASingleRun) {
  const PetAttr& pet = *PetManager::instance->GetPetAttribute(37);
  ASSERT_EQ(pet.achievementType, static_cast<int>(AchievementType::单局奔跑距离));
  // Two runs that each fall one short add up to more than the pet needs, so a manager that used
  // the total would grant it too early. The wait in each round covers the second that a grant
  // takes.
  for (const bool farEnough : {false, false, true}) {
    run.distance = pet.achievementValue - (farEnough ? 0 : 1);
    Achievements().onGameOver();
    engine::StepSeconds(1.1f);
    EXPECT_EQ(ItemManager::Owns(37), farEnough);
  }
}

TEST_F(Progression, AnExchangeGrantsItsRewardOnUnlockAloneWithOneAnnouncement) {
  const FragmentExchangeData& helmets = *FragmentExchangeManager::instance->GetFragmenrExchangeData(1);
  // With a reward of one, a single announcement could not be told from one announcement per piece.
  ASSERT_GT(helmets.rewardCount, 1);
  std::vector<int> changes;
  GameEventDispatcher::addListener("ItemCountChangeEvent", [&](const std::any&, const GameEvent& event) {
    changes.push_back(event.As<ItemCountChangeEvent>()->nums);
  });
  const HeardLog log;
  Log::SetPrintLogTypes(PrintLogLevel::Error);
  // Upgrades make no sense for an exchange: each is logged as an error and grants nothing. Error
  // logging is switched on just around these calls so that the lines can be heard.
  for (const DealReason reason : {DealReason::Upgrade, DealReason::QuickUpgrade})
    helmets.dealSuccess(reason, 2);
  Log::SetPrintLogTypes(PrintLogLevel::NONE);
  EXPECT_EQ(ItemManager::CountOf(helmets.itemID), 0);
  EXPECT_THAT(log.lines, ElementsAre("wrong  ", "wrong  "));

  helmets.dealSuccess(DealReason::Unlock, 1);
  EXPECT_EQ(ItemManager::CountOf(helmets.itemID), helmets.rewardCount);
  EXPECT_THAT(changes, ElementsAre(helmets.rewardCount));
}

TEST_F(Progression, OnlyARealChangeOfTheEquippedPetIsAnnouncedAndItOutlivesARestart) {
  std::vector<std::pair<int, int>> changes;
  GameEventDispatcher::addListener("OnPetEquipChangeEvent", [&](const std::any&, const GameEvent& event) {
    const auto* change = event.As<OnPetEquipChangeEvent>();
    changes.emplace_back(change->curPetId, change->prePetId);
  });
  PetManager& pets = *PetManager::instance;
  EXPECT_EQ(pets.cur_PetId(), -1);
  pets.SetCurPetId(32);
  pets.SetCurPetId(32);
  pets.SetCurPetId(31);
  StartProgression();
  EXPECT_EQ(PetManager::instance->cur_PetId(), 31);
  PetManager::instance->SetCurPetId(-1);
  // Each pair is the new pet and the one before it, with -1 for none. Equipping 32 twice gives one
  // entry, and restoring 31 at the restart gives none.
  EXPECT_THAT(changes, ElementsAre(std::pair(32, -1), std::pair(31, 32), std::pair(-1, 31)));
}

TEST_F(Progression, PetsKeepTheirStoredKeysAndReadOldStates) {
  PetManager& pets = *PetManager::instance;
  EXPECT_EQ(pets.GetPetHatchState(31), HatchState::未购买);
  Items().AddItem(32, 1);
  EXPECT_EQ(pets.GetPetHatchState(32), HatchState::已购买未开始孵化);
  // A position up to 30 shares the first pet's state but keeps its own clock and honey.
  const struct {
    int petId;
    const char *state, *start, *honey;
  } keys[] = {{31, "PET_HATCH_STATE1", "PET_HATCH_START1", "HatchHoneyUsed1"},
              {5, "PET_HATCH_STATE1", "PET_HATCH_START0", "HatchHoneyUsed0"},
              {33, "PET_HATCH_STATE3", "PET_HATCH_START3", "HatchHoneyUsed3"}};
  // The number in a key is the pet's position, 31 becoming 1 and 33 becoming 3. These names must
  // stay as they are, or stored progress would no longer be found.
  for (const auto& [petId, state, start, honey] : keys) {
    SCOPED_TRACE(petId);
    pets.SavePetHatchState(petId, HatchState::正在孵化第二阶段);
    pets.SavePetHatchHoneyNum(petId, petId);
    pets.SavePetStartHatchTime(petId);
    EXPECT_EQ(PlayerUtils::GetInt(state), static_cast<int>(HatchState::正在孵化第二阶段));
    EXPECT_EQ(PlayerUtils::GetInt(honey), petId);
    EXPECT_EQ(PlayerUtils::GetString(start), DateTime::Now().Format());
  }
  Items().UpgradeItemTo(31, 2);
  pets.SavePetUpgradeAppleNum(31, 4);
  // The key joins position and level: pet 31 at level 2 gives 1 and 2, hence 12.
  EXPECT_EQ(PlayerUtils::GetInt("UpGradeAppleUsed12"), 4);
  pets.SavePetStartHatchTime(31);
  engine::StepSeconds(2);
  EXPECT_EQ((DateTime::Now() - pets.GetPetStartHatchTime(31)).Seconds(), 2);

  int state = 0;
  // The old flags pile up, as none is cleared between rounds. The furthest one set must win, so
  // the state climbs by one with each, from 1 to 5.
  for (const char* key : {"Is1Hatching1", "Is1HatchEnd1", "Is1Hatched1", "Is2HatchEnd1", "Level2"}) {
    StoreOld(key, 1);
    EXPECT_EQ(static_cast<int>(pets.GetPetHatchStateForOldVersion(31)), ++state) << key;
  }
}

}  // namespace
}  // namespace tamber
