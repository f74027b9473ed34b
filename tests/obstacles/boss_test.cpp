/*
 * Plays boss fights on a test road by stepping frames, and checks the bosses, their bombs and the
 * weapons that hurt them. StartFight sets the scene and leaves the manager and the boss in the
 * fixture. A test then steers the runner through the whole fight, or waits for bombNum to reach
 * each attack and looks at what was dropped. Refs turn false once their object is gone, and many
 * checks rest on that. Boss counters and the global game state are set by hand where a test needs
 * a longer or a different fight.
 */
#include <set>

#include "obstacles/bosses/bosses.h"
#include "obstacles/bosses/projectiles.h"
#include "obstacles/creatures/rolling_things.h"
#include "obstacles/road_test.h"

namespace tamber {
namespace {

class BossTest : public RoadTest {
 protected:
  // The order matters: the marker and the boss type have to be in place before the manager starts,
  // and the boss can be looked up only after that.
  void StartFight(BossType type) {
    Floor(20000, 90000);
    Marker("BornPos", {-120, 0, 300}, map->curMap);
    manager = engine::Spawn("{extends: managers/bosses}")->Find<BossManager>();
    manager->curBossInfo.bossType = type;
    manager->StartBoss(BossState::EnterScene);
    player->StartBoss(int(BossState::BossFly));
    boss = manager->boss->Find<Boss>();
  }

  /// Steers for each weapon on the road, and gives the hits that the boss took.
  int Fight() {
    // Bombs must not end the run before the boss falls.
    player->SetInvincible(1000);
    int hits = 0;
    // EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a value.
    EXPECT_TRUE(StepUntil(
        [&] {
          // Counted before the end of the fight is tested, so the last hit is included. Once the
          // boss is gone the number stays as it was.
          if (boss) hits = 6 - boss->blood;
          const Ref<WeaponControl> weapon = engine::FindInScene<WeaponControl>();
          // Lanes are 15 apart, so 7 is just under half a lane. A weapon at x = 15 and a runner on
          // lane 0 give 15 and a swipe to the right, and on lane 1 the difference is 0. No swipe
          // is sent during a lane change.
          const float aside = weapon ? weapon->Object().Position().x - player->curPath * 15 : 0;
          if (std::abs(aside) > 7 && !player->IsActionShift())
            player->SetGestureId(aside < 0 ? Gesture::left : Gesture::right);
          return Master::gameMode != GameMode::BossFly;
        },
        120));
    return hits;
  }

  void ExpectVictory() {
    EXPECT_EQ(Fight(), 6);
    // The boss leaves a moment after its last hit, so the scene is checked only after this wait.
    StepSeconds(1.1f);
    EXPECT_FALSE(boss);
    EXPECT_FALSE(map->isInbossScene);
    EXPECT_TRUE(player->isDefeatBoss);
    EXPECT_EQ(props->bosses, 1);
  }

  /// True the first time that it is asked about a thrown object.
  static bool IsNew(SceneObject& thrown) {
    // The mark is added to the object's own name, so it goes away with the object and needs no
    // list. A caller that needs the plain name must read it before this call.
    if (thrown.name.ends_with(kCounted)) return false;
    thrown.name += kCounted;
    return true;
  }
  static constexpr std::string_view kCounted = " (counted)";

  Ref<BossManager> manager;
  Ref<Boss> boss;
};

TEST_F(BossTest, TheForestBossFallsAtTheSixthHit) {
  StartFight(BossType::ForestBoss);
  ExpectVictory();
}

TEST_F(BossTest, TheCityBossFallsAtTheSixthHit) {
  StartFight(BossType::CityBoss);
  ExpectVictory();
}

TEST_F(BossTest, ABombLandsOnTheRunnersLaneHurtsOnceAndIsLeftBehind) {
  StartFight(BossType::ForestBoss);
  Swipe(Gesture::right);
  ASSERT_TRUE(StepUntil([] { return bool(engine::FindInScene<BossBombControl>()); }, 4));
  const Ref<BossBombControl> bomb = engine::FindInScene<BossBombControl>();
  ASSERT_TRUE(StepUntil([&] { return bomb->move; }, 1));
  // Only the lane and the height count here, so the distance along the road is set to zero.
  EXPECT_THAT(bomb->Object().Position().WithZ(0), IsNear(Vector3{15, 0, 0}, 0.5f));
  ASSERT_TRUE(StepUntil([&] { return !bomb; }, 2));
  // The bomb is gone by now, and exactly one life is missing.
  EXPECT_EQ(player->life, kLives - 1);
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
}

TEST_F(BossTest, AttacksQuickenAndComeInPairsOnTwoLanes) {
  StartFight(BossType::ForestBoss);
  // Enough blood to last through all twenty attacks.
  boss->blood = 999;
  boss->TotalBomb = 29;
  player->SetInvincible(1000);
  const Ref<engine::ClipPlayer> clips = boss->boss->FindInChildren<engine::ClipPlayer>();
  for (int attack = 1; attack <= 20; ++attack) {
    ASSERT_TRUE(StepUntil([&] { return boss->bombNum == attack; }, 4));
    // Past half of TotalBomb (29 / 2 = 14) every attack is the heavy one.
    EXPECT_EQ(clips->IsPlaying("DoubleBomb"), attack > 14) << attack;
    EXPECT_EQ(clips->IsPlaying("LeftBomb") || clips->IsPlaying("RightBomb"), attack <= 14) << attack;
    StepSeconds(0.55f);
    std::vector<float> lanes;
    for (const auto& bomb : engine::FindAllInScene<BossBombControl>()) {
      // Picks the bombs that are still high up, so those from earlier attacks are left out. The
      // absolute value makes the left and the right lane both 15.
      if (bomb->Object().Position().y > 30)
        lanes.push_back(std::abs(std::round(bomb->Object().Position().x)));
    }
    // The second bomb comes with attack 11, the heavy clip only with attack 15. Attack 12, for
    // example, drops two bombs while LeftBomb or RightBomb plays.
    EXPECT_EQ(lanes, attack < 11 ? std::vector{0.f} : (std::vector{0.f, 15.f})) << attack;
  }
  EXPECT_FLOAT_EQ(boss->attackGap, 1.2f);
}

TEST_F(BossTest, TheCityBossSwervesInFromItsOwnPlaceAndAttacksPartWayThroughItsShow) {
  StartFight(BossType::CityBoss);
  const Vector3 born = boss->Object().Position();
  const engine::ClipState* show = boss->boss->FindInChildren<engine::ClipPlayer>()->Find("CityBossShow");
  ASSERT_TRUE(show);
  StepFrame();
  EXPECT_THAT(boss->Object().Position(), IsNear(born, 0.01f)) << "the first frame only chooses";
  StepFrame();
  const Vector3 firstMove = boss->Object().Position() - born;
  // The first move covers 3 percent of the way to a point 120 to the side and 200 ahead, about 3.6
  // and 6. Dividing by 0.03 gives the whole way back.
  EXPECT_THAT(born + firstMove / 0.03f, IsNear(born + Vector3{120, 0, 200}, 0.5f));

  // Starts at 2, as two frames were stepped above. The limit of 600 keeps a boss that never
  // attacks from hanging the test.
  int frames = 2;
  for (; boss->state != Boss::State::Attack && frames < 600; ++frames) StepFrame();
  EXPECT_NEAR(frames * engine::kStepSeconds, 0.45f * show->Length(), 1.5f * engine::kStepSeconds);
  EXPECT_NEAR(boss->distance, boss->Object().Position().z - Where().z, 4);
}

TEST_F(BossTest, BothBombsOfACityPairAreOfOneKind) {
  StartFight(BossType::CityBoss);
  player->SetInvincible(1000);
  ASSERT_TRUE(StepUntil([&] { return boss->state == Boss::State::Attack; }, 5));
  boss->blood = 999;
  // Half of zero is zero, so every attack from here on is a heavy one with two bombs.
  boss->TotalBomb = 0;
  std::set<std::string> kinds;
  const int first = boss->bombNum + 1;
  for (int attack = first; attack < first + 8; ++attack) {
    ASSERT_TRUE(StepUntil([&] { return boss->bombNum == attack; }, 4));
    StepSeconds(0.55f);
    std::vector<std::string> dropped;
    // Generic because the two kinds of bomb have different component classes. The name is read
    // before IsNew changes it.
    const auto note = [&](const auto& bombs) {
      for (const auto& bomb : bombs) {
        const std::string kind = bomb->Object().name;
        if (IsNew(bomb->Object())) dropped.push_back(kind);
      }
    };
    note(engine::FindAllInScene<BossBombControl>());
    note(engine::FindAllInScene<Bomb2Control>());
    // Must hold before the two elements are read below.
    ASSERT_EQ(dropped.size(), 2) << attack;
    EXPECT_EQ(dropped[0], dropped[1]) << attack;
    kinds.insert(dropped[0]);
  }
  EXPECT_GT(kinds.size(), 1) << "a kind is drawn for each drop";
}

TEST_F(BossTest, TheMountainBossKeepsFarAheadAndDropsSingleBombsButNoWeapon) {
  Floor(20000, 90000);
  manager = engine::Spawn("{extends: managers/bosses}")->Find<BossManager>();
  manager->StartBoss(BossState::EnterScene);
  Master::gameMode = GameMode::BossFly;
  // Puts the mountain boss into the manager by hand, and the mode is set directly instead of
  // through the player's StartBoss.
  manager->boss = engine::Instantiate(manager->BossShan, Where(), {});
  const Ref<BossShanControl> mountain = manager->boss->Find<BossShanControl>();
  mountain->FlyIntoScreen();
  player->SetInvincible(1000);

  for (int attack = 1; attack <= 14; ++attack) {
    ASSERT_TRUE(StepUntil([&] { return mountain->bombNum == attack; }, 4));
    const Vector3 offset = mountain->Object().Position() - Where();
    EXPECT_NEAR(offset.y, 10, 0.01f);
    EXPECT_NEAR(offset.z, mountain->distance, 4);
    EXPECT_GT(mountain->distance, 500);
    StepSeconds(0.55f);
    std::vector<float> lanes;
    for (const auto& bomb : engine::FindAllInScene<BossBombControl>()) {
      // Bombs from earlier attacks may still be there, so only those not yet marked are counted.
      if (IsNew(bomb->Object())) lanes.push_back(bomb->Object().Position().x);
    }
    ASSERT_EQ(lanes.size(), 1) << attack;
    EXPECT_NEAR(lanes[0], 0, 0.5f) << attack;
    EXPECT_FALSE(engine::FindInScene<WeaponControl>()) << attack;
  }
  // Without a weapon nothing can hit it, so after fourteen attacks the blood is still full.
  EXPECT_EQ(mountain->blood, 6);
  EXPECT_EQ(Master::gameMode, GameMode::BossFly) << "it never falls";
}

TEST_F(BossTest, AWeaponTouchedOutsideTheFightGoesWithoutEffect) {
  Floor(20000, 90000);
  manager = engine::Spawn("{extends: managers/bosses}")->Find<BossManager>();
  const Ref<WeaponControl> weapon =
      engine::Instantiate(engine::LoadTemplate("bosses/weapon"), Where() + Vector3{0, 0, 100}, {})
          ->FindInChildren<WeaponControl>();
  // Kept now, because the weapon can no longer be asked once it is gone.
  const float at = weapon->Object().Position().z;
  ASSERT_TRUE(StepUntil([&] { return !weapon; }, 2));
  EXPECT_NEAR(Where().z, at, 12);
  EXPECT_FALSE(engine::FindInScene<BossControl>());
  EXPECT_EQ(player->life, kLives);
}

TEST_F(BossTest, LeavingTheRunEndsTheFightWithoutAKill) {
  StartFight(BossType::ForestBoss);
  // Set before EndBoss, so the end of the fight is not counted as a kill, unlike the victories
  // above, which count one.
  Master::gameState = GameState::Pause;
  manager->EndBoss();
  StepSeconds(1.1f);
  EXPECT_FALSE(boss);
  EXPECT_EQ(props->bosses, 0);
}

TEST_F(BossTest, ARoadsideMorpherHidesItselfAndIsGoneWhenMadeOutsideTheRun) {
  for (const bool running : {true, false}) {
    Master::gameState = running ? GameState::Running : GameState::Start;
    const Ref<SceneObject> morpher = engine::Spawn("{CityBossObs1: {animationName: Break}}");
    StepFrames(1);
    ASSERT_EQ(bool(morpher), running) << running;
    if (running) {
      EXPECT_FALSE(morpher->IsActiveSelf());
      // Clears away the hidden object before the next round. In the other round it is already
      // gone.
      morpher->DestroyNow();
    }
  }
}

using FlyerTest = RoadTest;

TEST_F(FlyerTest, ATurnHoldsOffTheFlyingClipUntilItsOwnClipIsOver) {
  const Ref<SceneObject> craft = engine::Instantiate(engine::LoadTemplate("Mounts/Glider"), Where(), {});
  const Ref<engine::ClipPlayer> clips = craft->FindInChildren<engine::ClipPlayer>();
  const float turn = clips->Find("FlyLeft")->Length();
  StepFrames(2);
  EXPECT_TRUE(clips->IsPlaying("Fly"));
  craft->Send("TurnLeft");
  StepSeconds(turn / 2);
  // Sent at half of the clip. The checks then fall at 0.9 and 1.1 of its length: if the second
  // message started the clip again, it would be only at 0.6 by the last check and Fly would not be
  // back yet.
  craft->Send("TurnLeft");
  StepSeconds(turn * 0.4f);
  EXPECT_FALSE(clips->IsPlaying("Fly"));
  EXPECT_TRUE(clips->IsPlaying("FlyLeft"));
  StepSeconds(turn * 0.2f);
  EXPECT_TRUE(clips->IsPlaying("Fly")) << "a turn begun again goes on from where its clip is";

  // A flyer with no clip player at all must take the message without raising a fault.
  const Ref<SceneObject> bare = engine::Spawn("{FlyerControl: {}}");
  bare->Send("TurnRight");
  StepFrame();
  EXPECT_EQ(engine::TakeFaults(), 0);
}

}  // namespace
}  // namespace tamber
