/*
 * Runs the game frame by frame on a test road and checks how obstacles start, move, animate, drop
 * or carry things, and go back to their pool. Most tests lay a scheme from a short YAML text,
 * advance the runner by time, by distance or until a condition holds, and then compare places or
 * clip names with worked-out values. The fixture supplies plain obstacle templates and reads the
 * state of the first obstacle shown. Tests that lay several schemes hide each one before the next,
 * since the helpers look at whatever is shown first. The last test needs no road and just loads a
 * template.
 */
#include <fmt/ranges.h>

#include "engine/render/camera.h"
#include "obstacles/dormant/dormant.h"
#include "obstacles/flyer_control.h"
#include "obstacles/hazards/monkey_jump.h"
#include "obstacles/motion/keyframe_walk.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/coins.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/spawn_creater.h"
#include "obstacles/road_test.h"
#include "player/camera/camera_follow.h"

namespace tamber {
namespace {

using testing::ElementsAre;

// The helpers work on First(), so a test that shows more than one obstacle has to tell them apart
// itself.
class MotionTest : public RoadTest {
 protected:
  MotionTest() {
    for (const auto& [name, type] :
         {std::pair{"still", "静态障碍"}, {"shuttle", "两点移动"}, {"rider", "曲线移动"}}) {
      // Doubled braces are literal braces to fmt, and the single {} takes the type. The clips a, b
      // and hit hold the scale at 1 for half a second, so a playing clip can be told by its name
      // while the obstacle keeps its shape.
      Define(name, fmt::format(
                       R"({{extends: obstacles/block, ObstacleComponent: {{type: {}}}, ClipPlayer: {{clips: {{
          a: {{scale: {{0: 1, 0.5: 1}}}}, b: {{scale: {{0: 1, 0.5: 1}}}}, hit: {{scale: {{0: 1, 0.5: 1}}}}}}}}}})",
                       type));
    }
    player->SetInvincible(1000);
  }

  // Reads the part that ObstacleTrans() gives, which is what moves, so the result changes as the
  // mover travels.
  Vector3 BodyPlace() const { return PlaceOf(First()->ObstacleTrans()); }
  // Gives the distance along the road at the moment the mover becomes enabled; a negative result
  // means that the runner has already passed it. The check is an EXPECT because an ASSERT cannot
  // be used in a function that returns a value, so after a timeout a distance still comes back
  // beside the failure.
  float AheadWhenSetOff() {
    EXPECT_TRUE(StepUntil([&] { return First()->Enabled; }, 10));
    return BodyPlace().z - PlaceOf(player->tr).z;
  }
  // If several states are enabled at once, the first in the order of States() wins. The dash
  // stands for no clip at all and appears as such in the expected strings below.
  std::string Playing() const {
    for (const engine::ClipState& state : First()->anim->States()) {
      if (state.enabled) return state.name;
    }
    return "-";
  }
};

TEST_F(MotionTest, EachActivationSetsAMoverOffAtItsOwnPoint) {
  // The mover stands 30 to the side. With openDistanceMode the 50 is measured in a straight line,
  // and sqrt(50 * 50 - 30 * 30) = 40 along the road; a negative distance is met the same 40 behind
  // the runner. Without that mode the 50 counts along the road alone.
  const std::pair<std::string_view, float> kCases[] = {
      {"activeDistance: 50", 50},
      {"activeDistance: 50, openDistanceMode: true", 40},
      {"activeDistance: -50, openDistanceMode: true", -40},
      {"activeType: 触发器激活, triggerTargetInfo: {localScale: 1, center: [0, 0, -200], size: [99, 20, 1]}",
       202},
      {"activeDistance: 70", 70},
  };
  for (const auto& [fields, ahead] : kCases) {
    // A speed of 0 keeps the mover in place once it is set off, so the measured distance depends
    // on the runner only.
    LayScheme(fmt::format("400: {{is: shuttle, x: 30, moveSpeed: 0, {}}}", fields));
    // The runner advances in whole frames and is seen a little late, hence the 4. For 50 this
    // accepts 41 to 51 and for 40 it accepts 31 to 41, so the two ways of measuring cannot be
    // confused.
    EXPECT_NEAR(AheadWhenSetOff(), ahead - 4, 5) << fields;
    HideScheme();
  }
}

TEST_F(MotionTest, ATwoPointMoverStopsAtItsEndOrTurnsRound) {
  // Turned by 90, the mover's own z axis points along the road's x, so PointB lies at x 30 and is
  // reached after one second at speed 30. The great activeDistance sets it off at once.
  const std::string way = "is: shuttle, turn: 90, PointB: [0, 0, 30], moveSpeed: 30, activeDistance: 9999";
  LayScheme(fmt::format("1500: {{{}, isLoop: false}}", way));
  StepSeconds(1.5f);
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{30, 0, 1500}, 0.01f));
  EXPECT_TRUE(First()->isOnTargetPos);
  HideScheme();

  LayScheme(fmt::format("1500: {{{}, isLoop: true, rotationSmooth: 20}}", way));
  StepSeconds(1.5f);
  // Half a second after turning round it has come back 15 of the 30, and it faces left, the way it
  // now travels.
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{15, 0, 1500}, 1.5f));
  EXPECT_THAT(First()->ObstacleTrans()->Forward(), IsNear(Vector3::kLeft, 0.1f));
}

TEST_F(MotionTest, ACarFromASideStreetJoltsTheCameraWhenItStopsAcrossTheLane) {
  LayScheme("1500: left_taxi");
  // A local position other than zero is taken as the sign that the camera shakes.
  const SceneObject& lens = CameraFollow::self->cam->Object();
  int arrived = -1, shook = -1;
  for (int frame = 0; frame < 60 * 8 && shook < 0; ++frame) {
    StepFrame();
    // Arrival is noted before the shake is looked at, so both can fall on the same frame. The loop
    // ends with the first shake; one that came too early would leave arrived at -1.
    if (arrived < 0 && First()->isOnTargetPos) arrived = frame;
    if (lens.LocalPosition() != Vector3::kZero) shook = frame;
  }
  // Without this check a car that neither arrives nor shakes the camera would pass the next
  // comparison, as -1 equals -1.
  ASSERT_GE(arrived, 0);
  EXPECT_EQ(shook, arrived);
  EXPECT_GT(PlaceOf(First()->ObstacleTrans()).z - PlaceOf(player->tr).z, 100) << "well ahead of the runner";
}

TEST_F(MotionTest, AMoverShakesTheChaseCameraWithItsShakeOnlyOnReachingItsEnd) {
  const SceneObject& lens = CameraFollow::self->cam->Object();
  for (const int shake : {0, 2}) {
    LayScheme(
        fmt::format("1500: {{is: shuttle, turn: 90, PointB: [0, 0, 30], moveSpeed: 30, activeDistance: 9999, "
                    "cameraShakeID: {}}}",
                    shake));
    const auto atEnd = [&] { return BodyPlace().x >= 30 - 0.01f; };
    // The wait ends on whichever comes first. A shake on the way would end it while x is still
    // short of 30, and the next check would then fail.
    ASSERT_TRUE(StepUntil([&] { return atEnd() || lens.LocalPosition() != Vector3::kZero; }, 3));
    EXPECT_TRUE(atEnd()) << "no shake on its way";
    // The shake is looked for one frame after the arrival, which gives it time to show.
    StepFrame();
    EXPECT_EQ(lens.LocalPosition() != Vector3::kZero, shake > 0) << shake;
    StepSeconds(2);
    HideScheme();
  }
}

TEST_F(MotionTest, AStoredAnimationDistanceOfOneMeansThirtyFive) {
  // How far ahead the clip starts, by the distance stored: a runner 15 to the side is 35 away at about 31.6.
  const std::pair<std::string_view, float> kCases[] = {
      {"activeAnimDis: 1", 31.6f}, {"activeAnimDis: 60", 58.1f}, {"activeAnimDis: 2", 0}};
  for (int made = 0; const auto& [stored, ahead] : kCases) {
    Define(fmt::format("waker{}", ++made),
           "{extends: 障碍物/still, ObstacleComponent: {animType: 待机循环}}");
    LayScheme(fmt::format(
        "500: {{is: waker{}, x: 15, animType: 距离触发一个动画, activeAnimClip: {{name: hit}}, {}}}", made,
        stored));
    const float place = BodyPlace().z;
    // The second condition ends the wait for the distance of 2, whose clip does not start before
    // the runner has gone past.
    ASSERT_TRUE(StepUntil([&] { return Playing() == "hit" || PlaceOf(player->tr).z > place; }, 5));
    EXPECT_NEAR(place - PlaceOf(player->tr).z, ahead, 6) << stored;
    HideScheme();
  }
}

TEST_F(MotionTest, ABounceShowsTheMechanismsThatItsMaskNamesOrElseItsPlainTakeOff) {
  Define("bouncer", R"({extends: 障碍物/still, ObstacleComponent: {triggerResult: 弹跳, triggerData: {
      bounceStart: TakeOff, bounceTarget: Landing, openMechanism1: M1, openMechanism2: M2, openMechanism3: M3,
      openMechanism4: M4}}, children: [{name: Plain, children: [{name: TakeOff}]}, {name: Landing},
      {name: M1}, {name: M2}, {name: M3}, {name: M4}]})");
  // Each bit of the mask stands for one mechanism: 5 is 1 + 4 and so shows the first and the
  // third, and 15 shows all four. With no bit set, the parent of the take-off point shows instead.
  const std::pair<int, std::string_view> kCases[] = {{0, "Plain"}, {5, "M1 M3"}, {15, "M1 M2 M3 M4"}};
  for (const auto& [mask, shown] : kCases) {
    LayScheme(fmt::format("500: {{is: bouncer, x: 15, mechanismCount: {}}}", mask));
    std::vector<std::string> active;
    for (const char* part : {"Plain", "M1", "M2", "M3", "M4"}) {
      // IsActiveSelf reads the part's own switch, whatever its parents are set to.
      if (First()->Object().FindDescendant(part)->IsActiveSelf()) active.push_back(part);
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(active, " ")), shown) << mask;
    HideScheme();
  }
}

TEST_F(MotionTest, ASplineMoverPassesItsNodesOnTime) {
  LayScheme(
      "1700: {is: rider, moveSpeed: 5, activeDistance: 9999, AutoClose: false, splineNodePos: [[0, 0, 0], "
      "[20, 0, 0], [20, 0, 40]]}");
  // The legs are 20 and 40 long. At an even pace the first corner comes after one second and the
  // end after three. The corner is checked loosely because the mover is still under way there, the
  // end tightly because it rests.
  StepSeconds(1);
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{20, 0, 1700}, 2));
  StepSeconds(2);
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{20, 0, 1740}, 0.01f));
}

TEST_F(MotionTest, AContainerCarriesItsObstaclesAndCoins) {
  ObstacleGroupData data;
  // The data is built by hand, with one entry in each of three lists, so the references stay good
  // while the other lists are filled.
  ObstacleContainerFieldInfoData& container = data.obstacleContainerList.emplace_back();
  container.containerId = 7;
  container.localPosition = {0, 0, 1000};
  container.PointB = {40, 0, 0};
  container.moveSpeed = 80;
  container.activeDistance = 800;
  ObstacleComponentFieldInfoData& block = data.obstacleInfoList.emplace_back();
  PickupSpawnGroupData& coins = data.pickupGroups.emplace_back();
  block.obstacleID = 3;
  coins.position = {Vector3{0, 5, 20}};
  // The shared number 7 is what ties the block and the coins to the container. Their own positions
  // count from the container's place.
  block.containerId = coins.containerId = 7;
  container.localScale = block.localScale = coins.localScale = Vector3::kOne;
  piece = SceneObject::Create("scheme");
  piece->Add<ObstacleGroup>()->CreateObstacleGroup(&data, true);
  piece->Find<ObstacleGroup>()->ShowObstacles();
  // The container lies at 1000 and starts 800 ahead of the runner, so at 190 it is still at rest.
  // By 400 it has had time for its 40 units, which take half a second at speed 80.
  RunTo(190);
  EXPECT_EQ(BodyPlace(), (Vector3{0, 0, 1000}));
  RunTo(400);
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{40, 0, 1000}, 0.01f));
  // The coin's own (0, 5, 20) is added to the container's final (40, 0, 1000).
  EXPECT_THAT(PlaceOf(Shown<PickupSpawn>().at(0)->Object()), IsNear(Vector3{40, 5, 1020}, 0.01f));

  // Recycling this one obstacle has to clear the coins of its container as well.
  ObstacleComponent::RecycleObstalce(First(), nullptr);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Shown<PickupSpawn>().empty());
}

TEST_F(MotionTest, ADropperLeavesItsCrateOnTheRoadAndTakesItAlongWhenItGoes) {
  LayScheme("1000: dropper");
  const Ref<ObstacleComponent> dropper = First();
  RunTo(700);
  // The reference is taken before the scheme is hidden, and the crate is expected in the middle of
  // the road, where the dropper let it go.
  const Ref<SceneObject> crate = dropper->brokenLineAttribute.Item();
  ASSERT_TRUE(crate);
  EXPECT_THAT(PlaceOf(crate), IsNear(Vector3{0, 0, 1000}, 1));
  HideScheme();
  EXPECT_EQ(pool->ParkedCount("crate"), 1);
}

TEST_F(MotionTest, ACarrierChangesItsStepAtEachCornerButTheLastWhereItVanishes) {
  LayScheme(
      "500: {is: thief, x: 30, activeDistance: 9999, brokenLinePos: [[0, 0, 100], [0, 0, 200], [0, 0, 300]], "
      "brokenLineAnimEvent: [{type: 折点触发, animName: Fly, animSpeed: 1, loop: true, moveSpeed: 100}, "
      "{type: 折点触发, animName: Drop, animSpeed: 1, loop: true, moveSpeed: 100}, "
      "{type: 折点触发, animName: Fly, animSpeed: 1, loop: true, moveSpeed: 100}]}");
  const Ref<ObstacleComponent> carrier = First();
  std::vector<std::string> seen;
  // Each leg is 100 long and takes a second at speed 100. Starting with half a second puts the
  // samples at 0.5, 1.5 and 2.5 s, in the middle of each leg and well away from the changes at the
  // corners.
  for (int leg = 0; leg < 3; ++leg) {
    StepSeconds(leg == 0 ? 0.5f : 1);
    seen.push_back(Playing());
  }
  EXPECT_THAT(seen, ElementsAre("Fly", "Drop", "Fly"));
  EXPECT_TRUE(carrier->anim->Object().IsActiveInTree());
  // This brings the time to 3.5 s, past the end at 3 s. The last point is 500 + 300 = 800, and the
  // body stays there although its model is switched off.
  StepSeconds(1);
  EXPECT_THAT(BodyPlace(), IsNear(Vector3{30, 8, 800}, 0.01f));
  EXPECT_FALSE(carrier->anim->Object().IsActiveInTree()) << "the route has ended";
}

TEST_F(MotionTest, ADroppedItemFallsByItsSpeedAndGravityUntilItLands) {
  // The claws hang 13 below the bird, so the crate starts 3 above the middle of the road.
  LayScheme(
      "1000: {is: dropper, x: 50, y: -18, activeDistance: 300, catchAnimID: 1, startSpeed: 0, gravity: 10}");
  const Ref<ObstacleComponent> dropper = First();
  ASSERT_TRUE(StepUntil([&] { return dropper->Enabled; }));
  const Ref<SceneObject> crate = dropper->brokenLineAttribute.Item();
  ASSERT_TRUE(crate);
  EXPECT_NEAR(crate->Position().y, 3, 0.05f);
  // 3 = 10 t * t / 2 gives t = 0.775 s.
  StepSeconds(0.7f);
  // After 0.7 s it has fallen 10 * 0.49 / 2 = 2.45 and is about 0.55 up. At 0.85 s it would be
  // below the road, so a height of 0 shows that the landing stopped it, and the later check that
  // it stays there.
  EXPECT_GT(crate->Position().y, 0.3f);
  StepSeconds(0.15f);
  EXPECT_NEAR(crate->Position().y, 0, 0.01f);
  StepSeconds(0.5f);
  EXPECT_NEAR(crate->Position().y, 0, 0.01f);
}

TEST_F(MotionTest, AThiefTakesCoinsUnlessTheMagnetIsOn) {
  for (const bool magnet : {false, true}) {
    PropMenus::Props().isMagent = magnet;
    player->coin = 0;
    // The coins begin at 530, behind the thief as the runner sees it, so the thief reaches them
    // first unless the magnet keeps them for the runner.
    LayScheme("500: thief, coins: [{line: [0, 530, 4]}]");
    RunTo(700);
    EXPECT_EQ(player->coin, magnet ? 4 : 0);
    HideScheme();
  }
}

TEST_F(MotionTest, ASnatcherCarriesOffTheCrateInItsLaneAndGivesItBackAtTheEnd) {
  LayScheme("500: [snatcher, ., .], 560: [crate, ., .]");
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  // Shown() is not relied on for an order, so the crate is picked out by its obstacleID.
  const bool crateFirst = shown[0]->obstacleID == 4;
  const Ref<ObstacleComponent> crate = shown[crateFirst ? 0 : 1], snatcher = shown[crateFirst ? 1 : 0];
  RunTo(300);
  StepSeconds(0.6f);
  // The crate that was laid is switched off, and what hangs from the claws is a separate item.
  EXPECT_FALSE(crate->Object().IsActiveSelf());
  const Ref<SceneObject> carried = snatcher->brokenLineAttribute.Item();
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->Parent()->name, "Claws");
  StepSeconds(3);
  EXPECT_FALSE(snatcher->brokenLineAttribute.Item());
  // The item can still be read through the kept reference here because the pool parks it and does
  // not destroy it.
  EXPECT_FALSE(carried->IsActiveInTree()) << "the pool has it back";
  EXPECT_NE(carried->Parent()->name, "Claws");
}

TEST_F(MotionTest, AKeyframedMoverIsSetOffALeadTimeBeforeItsKeyPoint) {
  // The usual floor gives way to a ground with waypoints, which the keyframe needs to find its key
  // point.
  floor->DestroyNow();
  StartOnGround();
  ground->moveSpeed = 200;
  LayScheme(
      "1500: {is: shuttle, x: 30, activeType: 关键帧激活, keyframeAttribute: {wayPointIndex: 23, "
      "deltaDistance: 30, time: 0.75}}");
  piece->SetParent(ground->Object());
  // Init runs again after the piece has been put under the ground, so the mover sets itself up
  // with its new parent in place.
  First()->Init();
  ASSERT_TRUE(StepUntil([&] { return First()->Enabled; }));
  // Waypoint 23 lies at 1000, and the lead is (0.75 + 0.5) seconds.
  EXPECT_NEAR(Where().z, 1030 - 250 + 4, 5);

  const Ref<Ground> next = SceneObject::Create("next")->Add<Ground>();
  AddTrack(*next, {{0, 0, 5000}, {0, 0, 5100}});
  next->preGround = ground;
  next->moveSpeed = 200;
  KeyframeAnimAttribute walk;
  walk.deltaDistance = 20;
  // The half second at speed 200 gives a lead of 100, so the target lies at 5000 + 20 - 100 =
  // 4920.
  KeyframeWalk::InitTargetPos(walk, next, {});
  EXPECT_FALSE(walk.isCurGound);
  EXPECT_THAT(walk.targetPos, IsNear(Vector3{0, 0, 4920}, 0.01f));
  // Nothing is stepped between the two calls to Update. Making next the current ground is the only
  // change, and it alone turns the answer from false to true.
  EXPECT_FALSE(KeyframeWalk::Update(walk));
  map->curGround = next;
  EXPECT_TRUE(KeyframeWalk::Update(walk));
}

TEST_F(MotionTest, AuthoringFindsTheKeyPointBesideTheTrack) {
  const std::vector<Vector3> track{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
  KeyframeAnimAttribute walk;
  walk.playerSpeed = 100;
  walk.time = 0.5f;
  // The walker stands 10 to the side of the second leg, and both results keep that 10 from the
  // track. Half a second at 100 covers 50, which is the way from x 60 back to x 10.
  KeyframeWalk::LocateKeyPoint(walk, *Marker("walker", {60, 0, 90}), {}, track);
  EXPECT_EQ(walk.wayPointIndex, 1);
  EXPECT_THAT(walk.respondPos, IsNear(Vector3{10, 0, 90}, 0.01f));
  EXPECT_THAT(walk.targetPos, IsNear(Vector3{10, 0, 60}, 0.01f));
  // This marker is 50 or more from both legs, too far to count as beside the track. The same walk
  // is used again, so the -1 must replace the index found before.
  KeyframeWalk::LocateKeyPoint(walk, *Marker("far", {60, 0, 50}), {}, track);
  EXPECT_EQ(walk.wayPointIndex, -1);
}

TEST_F(MotionTest, EachAnimationKindPlaysItsClipsInTurn) {
  // The clip that plays far off, just in range, and once "hit" has had its time.
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"待机循环加距离触发, animClip: {name: a}", "a hit -"},
      {"播放一次加距离触发", "- hit -"},
      {"距离触发加待机循环, animClip: {name: a}", "- hit a"},
      {"待机循环加碰撞触发, animClip: {name: a}", "a a a"},
      {"随机动画, idleAnimNames: [b]", "b b b"},
      {"距离触发加循环抵达目标点静止, animClip: {name: b}", "- b b"},
      {"距离触发加随机动画, minRandomTime: 0.5, maxRandomTime: 0.5, idleAnimNames: [b]", "- hit b"},
      {"待机循环加距离触发加待机循环, animClip: {name: 'a,b'}", "a hit b"},
      {"距离触发一个动画", "- hit -"},
  };
  for (int made = 0; const auto& [kind, expected] : kCases) {
    // Clip settings stay with a pooled object, so each kind gets one of its own. Its template says that it
    // animates, as the game's do, so that it finds its clip player.
    Define(fmt::format("actor{}", ++made),
           "{extends: 障碍物/still, ObstacleComponent: {animType: 待机循环}}");
    // The kind goes in last so that a case can add fields of its own after it, such as animClip or
    // idleAnimNames.
    LayScheme(fmt::format(
        "500: {{is: actor{}, x: 15, activeAnimDis: 300, activeAnimClip: {{name: hit}}, animType: {}}}", made,
        kind));
    std::vector<std::string> seen;
    // From 15 to the side, a distance of 300 is met at about 500 - 299.6 = 200.4. So 150 is before
    // it, 230 is shortly after it, and by 360 the half second of "hit" is over.
    for (const float z : {150, 230, 360}) {
      RunTo(z);
      seen.push_back(Playing());
    }
    EXPECT_EQ(fmt::format("{} {} {}", seen[0], seen[1], seen[2]), expected) << kind;
    HideScheme();
  }
}

TEST(OlderTemplates, LoadWithTheSettingsThatNothingReads) {
  const Ref<SceneObject> piece = engine::Spawn(R"(
    children:
      - {name: Layer, SpawnCreater: {splineController: {SplineRoot: Nodes, AutoStart: false, HideOnExecute: false}},
         children: [{name: Nodes}]}
      - {name: Mover, ObstacleComponent: {moveObstacleAttribute: {dis: 3, MinDis: 0.5},
                                          splineObstacleAttribute: {HideOnExecute: false}}}
      - {name: Swing, MonkeyJump: {monkey: Monkey, monkeyModel: Monkey, fruit: Fruit},
         children: [{name: Monkey}, {name: Fruit}]}
      - {name: Craft, FlyerControl: {isFallOff: true}}
      - {name: Coin, Coins: {xigua1_2: Double, xigua1_4: Single}, children: [{name: Double}, {name: Single}]}
      - {name: Rivals, OppnnentManager: {opponentiffo: {OpponentLife: 3}}}
  )");
  // The names in the template have to become references to the objects below it. The switches are
  // stored as false, the opposite of their defaults, so reading false proves that they were
  // loaded.
  const SpawnSplineController& curve = piece->FindChild("Layer")->Find<SpawnCreater>()->splineController;
  EXPECT_EQ(curve.SplineRoot->name, "Nodes");
  EXPECT_FALSE(curve.AutoStart || curve.HideOnExecute);
  const ObstacleComponent& mover = *piece->FindChild("Mover")->Find<ObstacleComponent>();
  EXPECT_EQ(std::pair(mover.moveObstacleAttribute.dis, mover.moveObstacleAttribute.MinDis),
            std::pair(3.0f, 0.5f));
  EXPECT_FALSE(mover.splineObstacleAttribute.HideOnExecute);
  const MonkeyJump& swing = *piece->FindChild("Swing")->Find<MonkeyJump>();
  // Joining the two names checks both references in one comparison.
  EXPECT_EQ(swing.monkeyModel->name + swing.fruit->name, "MonkeyFruit");
  EXPECT_TRUE(piece->FindChild("Craft")->Find<FlyerControl>()->isFallOff);
  EXPECT_EQ(piece->FindChild("Coin")->Find<Coins>()->xigua1_4->name, "Single");
  EXPECT_EQ(piece->FindChild("Rivals")->Find<OppnnentManager>()->opponentiffo.OpponentLife, 3);

  // Where an older template leaves them out, they take the values that it was made with.
  const SpawnSplineController fresh;
  const MoveObstacleAttribute plain;
  EXPECT_TRUE(fresh.AutoStart && fresh.HideOnExecute);
  EXPECT_EQ(plain.MinDis, 0.2f);
}

}  // namespace
}  // namespace tamber
