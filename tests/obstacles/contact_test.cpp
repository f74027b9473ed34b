/*
 * Runs the road game against small layouts of obstacles and checks what contact does to the
 * runner, to the obstacle and to what the obstacle leaves behind. A test first defines any
 * templates it needs, then lays them at distances along the road, keeps references to what was
 * laid, runs or steps time, and compares the outcome. The references are taken before the run
 * because a spent obstacle may be switched off, destroyed or parked in the pool by the time it is
 * checked. The later tests lay the same kind of obstacle twice, to show that a reused object does
 * not carry over effects of its earlier placement.
 */
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/road_test.h"

namespace tamber {
namespace {

using ContactTest = RoadTest;

// Doubled braces are format escapes, so the text that comes out has single ones: the block
// template with just its triggerResult replaced.
std::string WithResult(std::string_view result) {
  return fmt::format("{{extends: obstacles/block, ObstacleComponent: {{triggerResult: {}}}}}", result);
}

TEST_F(ContactTest, HurtingResultsTakeALifeAndOnlyTheWallStays) {
  Define("jump_kick", WithResult("上跳击飞加不上跳角色受伤"));
  for (const auto& [name, stays] : {std::pair{"block", false}, {"jump_kick", false}, {"wall", true}}) {
    // Lives are refilled for each name, so that the check below sees the loss of one life from
    // this obstacle alone.
    player->life = kLives;
    LayScheme(fmt::format("300: {}", name));
    const Ref<ObstacleComponent> obstacle = First();
    RunTo(350);
    EXPECT_EQ(player->life, kLives - 1) << name;
    EXPECT_EQ(obstacle->Object().IsActiveSelf(), stays) << name;
  }
}

TEST_F(ContactTest, ABarThatIsSlidUnderFadesUntilItIsPlacedAgain) {
  LayScheme("100: bar");
  const float fadedAlpha = First()->triggerEffectAlpha;
  // With an alpha of 1 the faded and the unfaded state would look the same and the checks below
  // would prove nothing.
  ASSERT_LT(fadedAlpha, 1);
  const Ref<engine::MeshRenderer> mesh = First()->Object().FindInChildren<engine::MeshRenderer>();
  Swipe(Gesture::down);
  RunTo(110);
  EXPECT_EQ(player->life, kLives);
  EXPECT_FLOAT_EQ(mesh->OwnMaterial().Tint().a, fadedAlpha);
  // The mesh has two parts with a material each, so the fade has to reach the second as well as
  // the first.
  ASSERT_EQ(mesh->mesh->PartCount(), 2u);
  EXPECT_FLOAT_EQ(mesh->MaterialOfPart(1).Tint().a, fadedAlpha) << "its glowing arrows";

  HideScheme();
  LayScheme("900: bar");
  // The mesh held from the first laying must still be live: this shows that the bar was reused, so
  // that the alpha of 1 below is a restored value and not that of a fresh copy.
  ASSERT_TRUE(mesh->IsLive());
  EXPECT_FLOAT_EQ(mesh->OwnMaterial().Tint().a, 1);
}

TEST_F(ContactTest, SlidingUnderOneBarOfARowFadesTheWholeRowAndNothingFurtherOn) {
  LayScheme("100: [bar, bar, bar], 400: bar");
  std::vector<Ref<engine::MeshRenderer>> meshes;
  for (const Ref<ObstacleComponent>& bar : Shown()) {
    meshes.push_back(bar->Object().FindInChildren<engine::MeshRenderer>());
  }
  ASSERT_EQ(meshes.size(), 4u);
  const float fadedAlpha = First()->triggerEffectAlpha;
  Swipe(Gesture::down);
  RunTo(110);
  for (const Ref<engine::MeshRenderer>& mesh : meshes) {
    // The row stands at 100 and the single bar at 400, so 200 separates the bars that should fade
    // from the one that should not.
    const bool inTheRow = PlaceOf(mesh->Object()).z < 200;
    EXPECT_FLOAT_EQ(mesh->OwnMaterial().Tint().a, inTheRow ? fadedAlpha : 1)
        << PlaceOf(mesh->Object()).x << ", " << PlaceOf(mesh->Object()).z;
  }
}

TEST_F(ContactTest, AnEggLeavesItsObjectBehind) {
  LayScheme("100: egg");
  RunTo(110);
  EXPECT_TRUE(Shown().empty());
  // The object left behind is a spawned copy, hence the suffix on its name, and it stands where
  // the egg was laid.
  EXPECT_THAT(PlaceOf(engine::FindObject("confetti(Clone)")), IsNear(Vector3{0, 0, 100}, 0.01f));
  EXPECT_EQ(player->life, kLives);
}

TEST_F(ContactTest, AKnockedObstacleFliesForTwoSeconds) {
  LayScheme("100: {is: skittle, flySpeed: 300, upSpeed: 60, gravity: 60, shiftAngle: 30}");
  const Ref<ObstacleComponent> skittle = First();
  ASSERT_TRUE(StepUntil([&] { return skittle->isTriggered; }));
  StepSeconds(1);
  // After one second: sideways 300 * sin 30 = 150, up 60 - 60 / 2 = 30, and ahead 100 + 300 * cos
  // 30 = 360. The tolerance covers a little more than one frame of flight, which is 5 units at 60
  // frames a second.
  EXPECT_THAT(PlaceOf(skittle->ObstacleTrans()), IsNear(Vector3{150, 30, 360}, 7));
  // Brings the flight to 1.9 s, just short of its end; the next step takes it to 2.05 s.
  StepSeconds(0.9f);
  EXPECT_TRUE(skittle->IsLive());
  StepSeconds(0.15f);
  EXPECT_FALSE(skittle->IsLive());
  EXPECT_EQ(player->life, kLives);
}

TEST_F(ContactTest, AKnockedObstacleFliesForTheTriggerClipOfItsMovingPart) {
  // A one-second clip. An obstacle that does not animate looks for no clip player of its own, so the clip
  // plays only where the template asks for animation; the flight is as long as the clip only where the part
  // that flies has it.
  const std::string clip = "ClipPlayer: {clips: {spin: {scale: {0: 1, 1: 1}}}}";
  // The fragment stops inside ObstacleComponent, so each Define below has to add the animType
  // value and the brace that closes the component.
  const std::string knockable =
      "extends: obstacles/knockable, ObstacleComponent: {triggerData: {triggerAnimClip: "
      "{name: spin}}, animType: ";
  Define("spin_outside", fmt::format("{{{}无}}, {}}}", knockable, clip));
  Define("spin_animated", fmt::format("{{{}待机循环}}, {}}}", knockable, clip));
  // Here the clip player sits on the Body child and not beside the component, which is what
  // shortens the flight to the clip's one second.
  Define("spin_inside", fmt::format("{{{}无}}, edit: {{Body: {{{}}}}}}}", knockable, clip));
  struct Case {
    const char* name;
    bool clipPlays;
    float flightSeconds;
  };
  for (const auto& [name, clipPlays, flightSeconds] :
       {Case{"spin_outside", false, 2}, {"spin_animated", true, 2}, {"spin_inside", false, 1}}) {
    LayScheme(fmt::format("100: {{is: {}, flySpeed: 300}}", name));
    const Ref<ObstacleComponent> knocked = First();
    ASSERT_TRUE(StepUntil([&] { return knocked->isTriggered; })) << name;
    // The anim reference is tested first because it may be empty for an obstacle that does not
    // animate.
    EXPECT_EQ(knocked->anim && knocked->anim->IsPlaying("spin"), clipPlays) << name;
    // Checks on both sides of the expected end: 1.9 s and 2.1 s for a flight of two seconds, 0.9 s
    // and 1.1 s for one of one second.
    StepSeconds(flightSeconds - 0.1f);
    EXPECT_TRUE(knocked->IsLive()) << name;
    StepSeconds(0.2f);
    EXPECT_FALSE(knocked->IsLive()) << name;
    HideScheme();
  }
}

TEST_F(ContactTest, ATappedObstacleFliesOff) {
  Define(
      "balloon",
      R"({BoxCollider: {isTrigger: true, size: [10, 10, 10]}, ClipPlayer: {clips: {Idle: {scale: {0: 1, 1: 1}}}},
                        ObstacleComponent: {triggerResult: 点击击飞, animType: 待机循环, animClip: {name: Idle}}})");
  // A standing runner never reaches the balloon, so only the tap can set it off.
  player->curSpeed = 0;
  LayScheme("30: [{is: balloon, y: 10}, ., .]");
  const Ref<ObstacleComponent> balloon = First();
  const Vector3 before = balloon->Object().Position();
  // The press has to land on the balloon as the camera sees it, so its world position is projected
  // to the screen first.
  engine::input::FeedPointerButton(true, CameraFollow::self->cam->WorldToScreen(before).XY());
  StepSeconds(1);
  // The expected shift is relative to where the balloon hung: up by 7.5 and back along the road by
  // 15.
  EXPECT_THAT(balloon->Object().Position() - before, IsNear(Vector3{0, 7.5f, -15}, 0.6f));
  StepSeconds(1.1f);
  EXPECT_FALSE(balloon->IsLive());
}

TEST_F(ContactTest, ABoosterStartsASprint) {
  LayScheme("100: booster");
  RunTo(110);
  EXPECT_EQ(Master::gameMode, GameMode::Acc);
}

TEST_F(ContactTest, ABoosterFiresAgainAfterTwoSecondsOrAtOnceOnItsOtherColliderUnlessItHasAContactEffect) {
  for (const bool withEffect : {false, true}) {
    SCOPED_TRACE(withEffect);
    // The booster stands far off the road, so the runner does not touch it by itself and the calls
    // made by hand below are its only contacts.
    const Ref<SceneObject> booster = engine::Spawn(fmt::format(
        R"({{position: [500, -500, 0], ObstacleComponent: {{triggerResult: 加速, particleType: {},
            triggerData: {{accSpeed: 4, accTime: 0.7}}}},
            children: [{{name: A, tag: Obstacle, BoxCollider: {{isTrigger: true}}}},
                       {{name: B, tag: Obstacle, BoxCollider: {{isTrigger: true}}}}]}})",
        withEffect ? "碰撞触发" : "无"));
    // Puts the mode back to normal before the touch; otherwise a sprint left from an earlier touch
    // would count as a new one.
    const auto fires = [&](std::string_view part) {
      Master::gameMode = GameMode::NormalRun;
      player.As<engine::Component>()->WhenTriggered(*booster->FindChild(part)->Find<engine::Collider>());
      return Master::gameMode == GameMode::Acc;
    };
    EXPECT_TRUE(fires("A"));
    StepSeconds(1.9f);
    EXPECT_FALSE(fires("A")) << "within the pause";
    // Now 2.1 s after the first touch but only 0.2 s after the refused one, so a refused touch
    // does not start the pause again.
    StepSeconds(0.2f);
    // A contact effect marks the obstacle spent, whatever its result.
    EXPECT_EQ(fires("A"), !withEffect) << "after the pause";
    // Collider A has been touched just before, so without an effect this shows that its pause does
    // not hold back B.
    EXPECT_EQ(fires("B"), !withEffect) << "another collider";
    booster->DestroyNow();
    // Outlasts the two-second pause, so the next booster does not start within it.
    StepSeconds(2.1f);
  }
}

TEST_F(ContactTest, ATrampolineLandsTheRunnerOnItsMarker) {
  floor->DestroyNow();
  StartOnGround();
  LayScheme("100: {is: trampoline, bounceTarget: [0, 0, 500]}");
  ASSERT_TRUE(StepUntil([] { return Master::gameMode == GameMode::HighJump; }, 2));
  EXPECT_TRUE(player->IsLockShift());
  EXPECT_GT(FollowMode(GameMode::HighJump).peak, 40);
  // The target is relative to the trampoline: 100 + 500 = 600.
  EXPECT_THAT(PlaceOf(player->tr), IsNear(Vector3{0, 0, 600}, 20));
}

TEST_F(ContactTest, ATrampolineThatFramesItsFlightStaysWhereItWasPut) {
  floor->DestroyNow();
  StartOnGround();
  // The camera data carries a name of its own, zone, which must not become the name of the
  // trampoline's object.
  LayScheme(
      "100: {is: trampoline, bounceTarget: [0, 0, 500], cameraParamType: 替换相机参数加自动恢复,"
      " cameraParameterRecorderData: {name: zone, distance: 95, height: 42, rotationDamping: 3}}");
  const Ref<ObstacleComponent> trampoline = First();
  // The pool files what comes back by its name.
  EXPECT_TRUE(trampoline->Object().name.starts_with("trampoline")) << trampoline->Object().name;
  EXPECT_THAT(PlaceOf(trampoline->ObstacleTrans()), IsNear(Vector3{0, 0, 100}, 0.1f));
  ASSERT_TRUE(StepUntil([] { return Master::gameMode == GameMode::HighJump; }, 2));
  EXPECT_EQ(CameraFollow::self->distance, 95);
  EXPECT_EQ(CameraFollow::self->height, 42);
}

TEST_F(ContactTest, AnEffectPlaysAsTheRunnerComesOnContactOrWhereAMoveEnds) {
  // Builds a variant of the given template whose Body has an inactive Puff child, so a Puff found
  // active later was switched on by the obstacle.
  const auto withPuff = [](std::string_view kind, std::string_view settings) {
    return fmt::format(
        "{{extends: obstacles/{}, ObstacleComponent: {{particle: Puff, {}}}, edit: {{Body: {{children: "
        "[{{name: "
        "Puff, active: false, Particles: {{rate: 10, duration: 5, lifetime: 1}}}}]}}}}}}",
        kind, settings);
  };
  // With the obstacle at 300 and a trigger distance of 100, the effect is due at 200: still off at
  // 190, on by 215.
  Define("puff_near", withPuff("knockable", "particleType: 距离触发, activeParticleDis: 100"));
  Define("puff_hit", withPuff("knockable", "particleType: 碰撞触发"));
  Define("puff_end",
         withPuff("oncoming", "particleType: 移动到终点触发, moveObstacleAttribute: {PointB: [0, 0, 30]}"));
  // Runs to the first distance, where the effect still waits, and then to the second, where it plays.
  const std::tuple<std::string, float, float> kCases[] = {
      {"puff_near", 190, 215}, {"puff_hit", 290, 310}, {"puff_end", 20, 200}};
  for (const auto& [name, before, after] : kCases) {
    LayScheme(fmt::format("300: {}", name));
    const Ref<SceneObject> puff = First()->particle;
    ASSERT_TRUE(puff) << name;
    RunTo(before);
    EXPECT_FALSE(puff->IsActiveSelf()) << name;
    RunTo(after);
    EXPECT_TRUE(puff->IsActiveSelf()) << name;
    EXPECT_TRUE(puff->Find<engine::Particles>()->IsPlaying()) << name;
    HideScheme();
  }
}

TEST_F(ContactTest, AGiftBoxReleasesItsCoins) {
  LayScheme("100: {is: gift_box, release: {line: [0, 300, 4]}}");
  RunTo(80);
  // The box has not been touched at 80, so its coins must not be out yet.
  EXPECT_TRUE(Shown<PickupSpawn>().empty());
  RunTo(400);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(player->coin, 4);
}

TEST_F(ContactTest, TheTigerKnocksObstaclesAwayForPoints) {
  player->StartTigerDrive(true);
  LayScheme("200: block");
  const Ref<ObstacleComponent> block = First();
  ASSERT_TRUE(StepUntil([&] { return block->isHitFly; }));
  StepSeconds(0.5f);
  // From 200 to beyond 750 in half a second, which is more than 1100 units a second.
  EXPECT_GT(PlaceOf(block->Object()).z, 750);
  EXPECT_GT(PlaceOf(block->Object()).y, 40);
  EXPECT_EQ(player->life, kLives);
}

TEST_F(ContactTest, TheRevivalClearsWhatHurtsUpToTenAhead) {
  // The spike ball at 100 is what kills the runner in the middle lane. Of the two blocks at 60 the
  // protected one stays, the skittle at 80 does not hurt and stays, the block at 103 is within ten
  // and goes, and the one at 112 is beyond that and stays.
  LayScheme(R"(60: [block, ., {is: block, skillProtected: true}], 80: [skittle, ., .], 100: spike_ball,
               103: [block, ., .], 112: [., ., block])");
  ASSERT_TRUE(StepUntil([] { return Master::gameState == GameState::Die; }));
  player->SurrectionPlayer();
  std::vector<float> left;
  // Rounded so that places can be compared as whole numbers; 60 is expected once because just one
  // of that row's blocks is left.
  for (const auto& obstacle : Shown()) left.push_back(std::round(PlaceOf(obstacle->Object()).z));
  EXPECT_THAT(left, testing::UnorderedElementsAre(60, 80, 112));
}

TEST_F(ContactTest, ACollectedObstacleIsNotTakenFromItsNextOwner) {
  Define("token", WithResult("收集"));
  // The first scheme is kept, as it is asked to hide its obstacles after the token has gone to
  // another scheme.
  const Ref<SceneObject> earlier = LayScheme("100: token");
  const Ref<ObstacleComponent> token = First();
  RunTo(120);
  EXPECT_EQ(pool->ParkedCount("token"), 1);

  LayScheme("1000: token");
  // The same object must come out of the pool; with a fresh copy the check after HideObstacles
  // would not test anything.
  ASSERT_EQ(First(), token);
  earlier->Find<MapNode>()->HideObstacles();
  EXPECT_EQ(First(), token);
}

TEST_F(ContactTest, AnOldCleanUpLeavesALaterPlacementAlone) {
  // Invincibility lets the runner pass through the ball, which leaves the clean-up callback set
  // that is called by hand below.
  player->SetInvincible(1);
  LayScheme("100: spike_ball");
  const Ref<ObstacleComponent> ball = First();
  RunTo(120);
  ASSERT_TRUE(player->resurrectClearObstcleEvent);
  HideScheme();

  LayScheme("1000: spike_ball");
  ASSERT_EQ(First(), ball);
  // The callback dates from the placement at 100, while the ball it knew now belongs to the
  // placement at 1000.
  player->resurrectClearObstcleEvent(10);
  EXPECT_EQ(First(), ball);
}

TEST_F(ContactTest, AHandPlacedObstacleComesBackWithItsPiece) {
  Define("token", WithResult("收集"));
  Lay("placed: {100: block, 200: token}");
  RunTo(220);
  EXPECT_TRUE(Shown().empty());
  // Switching the piece off and on stands for its next use, which has to bring back both the block
  // that was hit and the token that was collected.
  piece->SetActive(false);
  piece->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(Shown().size(), 2);
}

}  // namespace
}  // namespace tamber
