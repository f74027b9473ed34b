#include "obstacles/bosses/bosses.h"
#include "obstacles/bosses/projectiles.h"
#include "obstacles/road_test.h"

namespace tamber {
namespace {

class BossTest : public RoadTest {
 protected:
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
    player->SetInvincible(1000);
    int hits = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
          if (boss) hits = 6 - boss->blood;
          const Ref<WeaponControl> weapon = engine::FindInScene<WeaponControl>();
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
    StepSeconds(1.1f);
    EXPECT_FALSE(boss);
    EXPECT_FALSE(map->isInbossScene);
    EXPECT_TRUE(player->isDefeatBoss);
    EXPECT_EQ(props->bosses, 1);
  }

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
  EXPECT_THAT(bomb->Object().Position().WithZ(0), IsNear(Vector3{15, 0, 0}, 0.5f));
  ASSERT_TRUE(StepUntil([&] { return !bomb; }, 2));
  EXPECT_EQ(player->life, kLives - 1);
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
}

TEST_F(BossTest, AttacksQuickenAndComeInPairsOnTwoLanes) {
  StartFight(BossType::ForestBoss);
  boss->blood = 999;
  boss->TotalBomb = 29;
  player->SetInvincible(1000);
  for (int attack = 1; attack <= 20; ++attack) {
    ASSERT_TRUE(StepUntil([&] { return boss->bombNum == attack; }, 4));
    StepSeconds(0.55f);
    std::vector<float> lanes;
    for (const auto& bomb : engine::FindAllInScene<BossBombControl>()) {
      if (bomb->Object().Position().y > 30)
        lanes.push_back(std::abs(std::round(bomb->Object().Position().x)));
    }
    EXPECT_EQ(lanes, attack < 11 ? std::vector{0.f} : (std::vector{0.f, 15.f})) << attack;
  }
  EXPECT_FLOAT_EQ(boss->attackGap, 1.2f);
}

TEST_F(BossTest, LeavingTheRunEndsTheFightWithoutAKill) {
  StartFight(BossType::ForestBoss);
  Master::gameState = GameState::Pause;
  manager->EndBoss();
  StepSeconds(1.1f);
  EXPECT_FALSE(boss);
  EXPECT_EQ(props->bosses, 0);
}

}  // namespace
}  // namespace tamber
