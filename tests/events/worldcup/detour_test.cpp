// The sub-runs and the bonus roads, each entered from an endless run and left again.

#include "engine/render/camera.h"
#include "events/worldcup/world_cup_test.h"

namespace tamber {
namespace {

// Starts an endless run and notes where the runner leaves the road, so that each test can enter a
// detour from the same situation and then call ExpectBackOnTheRoad.
class Detour : public WorldCupTest {
 protected:
  void SetUp() override {
    SkipLessons();
    Boot();
    MapManager::Instance()->SetPlayEndlessTimer(3);  // nor the rope's and the river's
    RoleUI::instance->OnClickStartEndlessGame();
    ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }));
    runner = PlayerControl::self;
    map = MapManager::Instance();
    StepSeconds(1);
    ASSERT_TRUE(StepUntil([] { return InMode(GameMode::NormalRun); })) << "after any opening flight";
    // Into the clear stretch after a piece's start, in the right lane.
    runner->SetInvincible(30);
    const int passed = map->passMapCount;
    ASSERT_TRUE(StepUntil([&] { return map->passMapCount > passed; }));
    runner->MoveRight();
    StepSeconds(0.4f);
    runner->SetInvincible(0);
    left = Where();
    piece = map->curMap;
  }

  // Tolerances are wide at first, as the runner may still be dropping back. After 1.5 seconds he
  // must be at the old height within 2, in the middle of his lane and in the camera's usual view.
  // Reaching another piece shows that the road goes on being built.
  void ExpectBackOnTheRoad() {
    EXPECT_NEAR(Where().z, left.z, 60);
    EXPECT_NEAR(Where().y, left.y, 35);
    EXPECT_EQ(map->curMap, piece);
    runner->SetInvincible(30);
    StepSeconds(1.5f);
    EXPECT_GT(Where().z, left.z + 250);
    EXPECT_NEAR(Where().x, runner->curPath * runner->MaxShift, 0.5f);
    EXPECT_NEAR(Where().y, left.y, 2);
    EXPECT_NEAR(engine::Camera::Main()->WorldToViewport(Where()).y, 0.27f, 0.1f);
    const int passed = map->passMapCount;
    EXPECT_TRUE(StepUntil([&] { return map->passMapCount > passed; }));
  }

  Ref<PlayerControl> runner;
  Ref<MapManager> map;
  Ref<engine::SceneObject> piece;
  Vector3 left;
};

TEST_F(Detour, TheDribbleEndsInAShotWhoseGoalPaysAPrize) {
  map->EnterWorldCupScene();
  ASSERT_TRUE(Dribble());
  EXPECT_GT(Where().y, 4900);
  // The prize may be 500 coins or one ticket. Weighing a ticket as 500 makes either raise the sum
  // by the same amount.
  const auto wealth = [] { return ItemManager::CountOf(ItemID::Coin) + 500 * ItemManager::CountOf(kTicket); };
  const int before = wealth();
  map->curMap->FindInChildren<ShootGoal>()->isShootIn = true;

  ASSERT_TRUE(StepUntil([&] { return !map->isWorldCupMode; }));
  EXPECT_EQ(wealth(), before + 500);
  EXPECT_FALSE(runner->isLockShift || runner->isLockAction);
  ExpectBackOnTheRoad();
  EXPECT_FALSE(runner->football);
}

TEST_F(Detour, ATackleInTheLessonStartsThePieceAgainBehindAFlash) {
  map->isWorldCupTutorial = true;
  const int lives = runner->life;
  map->EnterWorldCupScene();
  const Vector3 start = Where();
  // Here the swipes steer into the defenders, and false means that the runner was tackled.
  ASSERT_FALSE(Dribble(true));
  EXPECT_TRUE(IsShown(UIPanelNames::WHITESCREENUI));
  ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }, 1));
  EXPECT_THAT(Where(), IsNear(start, 10.f));
  EXPECT_EQ(runner->life, lives);
}

TEST_F(Detour, TheKickingRunEndsAtItsTrigger) {
  map->isHitBallMode = true;
  map->EnterWorldCupScene();
  EXPECT_FALSE(runner->football);
  const float score = runner->score;
  // The condition also plays: each time it is asked, it makes the next swipe before it looks
  // whether the mode has ended.
  ASSERT_TRUE(StepUntil([&] {
    if (const Gesture move = DribbleMove(); move != Gesture::none) runner->SetGestureId(move);
    return !map->isWorldCupMode;
  }));
  // The way itself is worth 350, and each of the three balls in the middle lane 100.
  EXPECT_GT(runner->score - score, 600);
  ExpectBackOnTheRoad();
}

TEST_F(Detour, TheFootballRoadPaysItsTrophyAndGoes) {
  map->addFIFARoad();
  const float score = runner->score;
  StepSeconds(1);
  EXPECT_NEAR(Where().y, left.y + 500, 2);
  EXPECT_NEAR(Where().x, map->fifaRoad->FindChild("Start")->Position().x, 0.1f);
  ASSERT_TRUE(StepUntil([&] { return !map->fifaRoad; }));
  EXPECT_GT(runner->score - score, 1000 + 300);
  ExpectBackOnTheRoad();
}

TEST_F(Detour, TheRainbowCarriesTheRunnerIntoTheSkyAndGoes) {
  map->addCaiHongTrans();
  // The peak is recorded on the way, because the runner may be down again by the time the rainbow
  // is gone.
  float highest = 0;
  ASSERT_TRUE(StepUntil([&] {
    highest = std::max(highest, Where().y - left.y);
    return !map->caiHongRoad;
  }));
  EXPECT_GT(highest, 350);
  ExpectBackOnTheRoad();
}

}  // namespace
}  // namespace tamber
