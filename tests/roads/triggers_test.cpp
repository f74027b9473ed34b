/*
 * Runs the real runner over short roads and checks what the triggers, splines, ropes, decorations
 * and intro on them do to the runner, the chain of pieces and the camera. A test defines its
 * pieces first, opens the scene, then uses RunTo to reach a world z and reads the state there. The
 * start piece ends at z 200, so a child at local z 100 of the first piece stands at world z 300,
 * and the next plain piece begins at 600. Gate and check positions in the tests follow from that
 * sum. Tests that need the guide flag, hints or HUD install Menus before opening the scene.
 */
#include "engine/animation/clip_player.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "gameflow/tamber_ui_inf.h"
#include "leveldata/records/build_records.h"
#include "player/camera/camera_follow.h"
#include "roads/chain/piece_name.h"
#include "roads/intro/start_scene.h"
#include "roads/road_test.h"
#include "roads/triggers/spline_triggers.h"

namespace tamber {
namespace {

// Answers the game's menu calls without drawing anything and keeps what was asked for in its
// fields. The guide flag works both ways: a test sets it before the run and the game clears it
// through SetIsGuideValue.
struct Menus : TamberGameInf {
  // Starts the endless run and marks it running at once, because Open waits for Master::IsRunning
  // and gives up after 5 seconds.
  void LoadSceneAsset() override {
    RunInf()->StartGame1(GAME_TYPE::EndLess);
    Master::gameState = GameState::Running;
  }
  Object CreateRole() override { return Instantiate(engine::LoadTemplate("Player/GameModel/Player_1")); }
  int GetCurLife() override { return 3; }
  bool IsGuide() override { return guide; }
  void SetIsGuideValue(bool value) override { guide = value; }
  void GuideUIShow(Gesture gesture) override { hint = gesture; }
  void GuideUIHide() override { hint = Gesture::none; }
  void ShowGameRunUI() override { hudShown = true; }

  bool guide = false, hudShown = false;
  Gesture hint = Gesture::none;
};

class RoadTriggers : public RoadTest {
 protected:
  // The manager takes ownership of the new object, so the reference holds only as long as that
  // object stays installed. Call it before the scene is opened, since opening already asks for the
  // guide flag and the run's start.
  static Menus& AddMenus() {
    TamberGameManager::getInstance().initialize(std::make_unique<Menus>());
    return static_cast<Menus&>(*GameInf());
  }

  /// Its first piece, from z 200 to 600, has these children.
  void OpenWith(const std::string& children) {
    // Defines the template again under the name the fixture gave its bare piece, which must happen
    // before Open loads it.
    DefinePiece(1, 1, "children: [" + children + "]");
    Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:4_1:200", "A:5_1:200")"});
  }
};

TEST_F(RoadTriggers, ABendCarriesTheRunnerAndKeepsThePieceBehindUntilItsRecycleTrigger) {
  engine::DefineTemplate("scene1/Road_1_3", R"(
    extends: road/bend
    with: {length: 400, shift: 100, seconds: 2,
           points: [[0, 0, 0], [0, 0, 100], [50, 0, 200], [100, 0, 300], [100, 0, 400]]}
    children: [{extends: road/gate, RecycleRoadTrigger: {}, position: [100, 0, 320]}])");
  OpenWith("");
  // The bend is the third piece, from z 1000 to 1400, so z 1200 is its middle point, 50 to the
  // side. Piece 1 ended at 600 but stays on the road until the gate at 1000 + 320 = 1320 is
  // passed.
  RunTo(1200);
  EXPECT_EQ(player->characterState, kOldGuideLine);
  EXPECT_NEAR(Where().x, 50, 4);
  EXPECT_EQ(store->ParkedCount("Road_1_1"), 0);
  RunTo(1500);
  EXPECT_EQ(store->ParkedCount("Road_1_1"), 1);
  EXPECT_EQ(player->characterState, kOldRoad);
  EXPECT_THAT(Where().WithZ(0), IsNear(Vector3{100, 0, 0}, 0.5f));
}

TEST_F(RoadTriggers, WhileAPieceAwaitsItsRecycleTriggerOnlyAStartLaysTheNextPiece) {
  // Stands at z 540, 60 before its own piece begins at 600, so the runner meets it before the
  // trigger named Start.
  DefinePiece(1, 2, "children: [{name: Early, extends: road/gate, position: [0, 0, -60], RoadStart: {}}]");
  OpenWith("");
  RunTo(500);
  const std::string second = chain->nextMap->name;
  // Set by hand once piece 2 has been laid, to put the chain in the state of waiting for a recycle
  // trigger.
  player->isRecycleRoad = true;
  RunTo(580);
  EXPECT_FALSE(chain->isGeneredCurMap(second)) << "a chain trigger not named Start waits";
  RunTo(650);
  EXPECT_TRUE(chain->isGeneredCurMap(second));
}

TEST_F(RoadTriggers, ABranchOfAForkLaysTheNextPieceAtItsOwnExit) {
  // The branch leads from x 15 to x 80, and the floor is made 300 wide to reach under it. End2
  // marks the branch's exit, and the gate at local z 370 ends the lock on lane changes.
  DefinePiece(1, 1, R"(
    MapNode: {transitionType: 1},
    edit: {Start: {without: [BoxCollider]}, Floor: {BoxCollider: {size: [300, 20, 1]}}},
    children: [
      {name: End2, position: [80, 0, 400]},
      {name: Right, SplineFollower: {Duration: 1, points: [[15, 0, 200], [80, 0, 300], [80, 0, 400]]}},
      {extends: road/gate, position: [15, 0, 200], BoxCollider: {size: [10, 250, 30]},
       StartSpline: {splineCtrl: Right, isLockShift: true, pathID: 2}},
      {extends: road/gate, position: [80, 0, 370], EndSpline: {trackID: 1}}])");
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:4_1:200")"});
  // Brings the runner to the lane at x 15, where the branch's 10-wide gate stands; in the middle
  // lane it would be missed.
  player->MoveRight();
  RunTo(450);
  EXPECT_TRUE(player->isLockShift);
  EXPECT_THAT(chain->nextMap->Position(), IsNear(Vector3{80, 0, 600}, 0.01f));
  RunTo(800);
  EXPECT_FALSE(player->isLockShift);
  // The next piece is centred on x 80 and the runner is still in its right lane, 15 further out.
  EXPECT_NEAR(Where().x, 95, 1);
  RunThrough(1);
  EXPECT_EQ(store->ParkedCount("Road_1_1"), 1);
}

TEST_F(RoadTriggers, AForkLaidStraightAfterABendTakesTheRunnerOffTheBendsPath) {
  engine::DefineTemplate("scene1/Road_1_1", R"(
    extends: road/bend
    with: {length: 400, shift: 100, rise: 30, seconds: 2,
           points: [[0, 0, 0], [0, 0, 100], [50, 15, 200], [100, 30, 300], [100, 30, 400]]})");
  // This branch comes back to x 0, so End2 is set at 500, beyond the length of 400, to tell the
  // two exits apart by z.
  engine::DefineTemplate("scene1/Road_1_2", R"(
    extends: road/fork
    with: {id: 2, length: 400}
    children:
      - {name: End2, position: [0, 0, 500]}
      - {name: Right, SplineFollower: {Duration: 1, points: [[15, 0, 200], [15, 0, 300], [0, 0, 400]]}}
      - {extends: road/gate, position: [15, 0, 200], BoxCollider: {size: [10, 250, 30]},
         StartSpline: {splineCtrl: Right, isLockShift: true, pathID: 2}})");
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:4_1:200")"});
  // The bend covers z 200 to 600 and ends 100 to the side and 30 up. At 700 the runner must be on
  // ordinary road again but keep that height.
  RunTo(700);
  EXPECT_EQ(player->characterState, kOldRoad);
  EXPECT_NEAR(Where().y, 30, 1);
  player->MoveRight();
  RunTo(850);
  EXPECT_TRUE(player->isLockShift);
  // The fork begins at (100, 30, 600), and its End2 adds 500 to z.
  EXPECT_THAT(chain->nextMap->Position(), IsNear(Vector3{100, 30, 1100}, 0.01f));
}

TEST_F(RoadTriggers, AGuidedCurveStandsStillWhilePausedAndLeavesTheRunnerInItsLane) {
  // The gate stands at z 300 and the curve runs from there to x 15 at z 500. The stop at 400
  // therefore falls on the curve, and 580 is past its end.
  OpenWith(R"({extends: road/gate, position: [0, 0, 100],
               RoadSplineTrigger: {mTransforms: [A, B], speed: 10, trackId: 1},
               children: [{name: A, position: [0, 0.1, 0]}, {name: B, position: [15, 0.1, 200]}]})");
  RunTo(400);
  Master::gameState = GameState::Pause;
  const Vector3 paused = Where();
  StepSeconds(2);
  EXPECT_EQ(Where(), paused);
  Master::gameState = GameState::Running;
  // Lane 1 is the one at x 15, so the lane number has to agree with where the curve set the runner
  // down.
  RunTo(580);
  EXPECT_FALSE(player->isRoadSpline);
  EXPECT_EQ(player->curPath, 1);
  EXPECT_NEAR(Where().x, 15, 1);
}

TEST_F(RoadTriggers, ARopeWidensTheViewAndPutsItBackAfterTheSwingOrWhenItsPieceGoes) {
  engine::DefineTemplate("scene1/Road_1_1", R"(
    extends: road/piece
    with: {id: 1, length: 1500}
    children: [{extends: road/rope, position: [0, 0, 100]}])");
  // These values must be in place before the run, since the rope has to give back exactly what it
  // found.
  engine::WorldFog() = {true, 700, 1150};
  Open({R"("A:1_1:200")"});
  const auto view = [] { return std::pair(CameraFollow::self->cam->farClip, engine::WorldFog().end); };
  RunTo(450);
  EXPECT_EQ(view().first, 2000);
  // The rope stands at z 300 and the swing begins near 600, so 450 is half way. The fog's end has
  // then moved 400 of the 800 from 1150 to 1950, while the far clip is already at its full 2000.
  EXPECT_NEAR(view().second, 1150 + 400, 20) << "half way to the swing";
  RunTo(1550);
  EXPECT_EQ(view(), std::pair(1200.f, 1150.f));
  // The list has a single row, so the same piece follows from z 1700 with its rope at 1800.
  // Removing the road here, with the view still wide, must restore it without the swing being
  // finished.
  RunTo(1950);
  EXPECT_EQ(view().first, 2000);
  chain->DestroyAll();
  EXPECT_EQ(view(), std::pair(1200.f, 1150.f));
}

TEST_F(RoadTriggers, ARopeInAClearSceneWidensOnlyTheFarClip) {
  engine::DefineTemplate("scene1/Road_1_1", R"(
    extends: road/piece
    with: {id: 1, length: 1500}
    children: [{extends: road/rope, position: [0, 0, 100]}])");
  // With the fog switched off, its start and end must keep these numbers all the way through.
  engine::WorldFog() = {false, 700, 1150};
  Open({R"("A:1_1:200")"});
  const auto view = [] {
    return std::tuple(CameraFollow::self->cam->farClip, engine::WorldFog().start, engine::WorldFog().end);
  };
  RunTo(450);
  EXPECT_EQ(view(), std::tuple(2000.f, 700.f, 1150.f));
  RunTo(1050);
  // The far clip returns from 2000 to 1200 in step with the swing, so 1600 is its midpoint.
  EXPECT_NEAR(std::get<0>(view()), 1600, 20) << "half way through the swing";
  EXPECT_EQ(engine::WorldFog().end, 1150);
  RunTo(1550);
  EXPECT_EQ(view(), std::tuple(1200.f, 700.f, 1150.f));
}

TEST_F(RoadTriggers, ARopeLendsItsOwnWayOfFallingOnForItsSwingAlone) {
  engine::DefineTemplate("scene1/Road_1_1", R"(
    extends: road/piece
    with: {id: 1, length: 1500}
    children: [{extends: road/rope, position: [0, 0, 100],
                RopeFlapTrigger: {fallForwardSpeedStyle: 自定义主角速度, velocity: 150}}])");
  Open({R"("A:1_1:200")"});
  PlayerRopeFlap& rope = player->ropeFlap;
  // A value different from the rope's 150, so the checks can tell a restored setting from a
  // borrowed one.
  rope.velocity = 30;
  const auto style = [&] { return std::pair(rope.fallForwardSpeedStyle, rope.velocity); };
  const std::pair runners(FallForwrdSpeedStyle::默认主角速度, 30.f),
      ropes(FallForwrdSpeedStyle::自定义主角速度, 150.f);
  RunTo(550);
  EXPECT_EQ(style(), runners) << "before the swing";
  RunTo(650);
  EXPECT_EQ(style(), ropes);
  RunTo(1550);
  EXPECT_EQ(style(), runners) << "past the rope's end";
  // The second piece begins at 1700, so 2150 is the same local z of 450 as 650 was on the first,
  // again in mid-swing.
  RunTo(2150);
  EXPECT_EQ(style(), ropes);
  chain->DestroyAll();
  EXPECT_EQ(style(), runners) << "when the piece goes in mid-swing";
}

TEST_F(RoadTriggers, TheGuideHintsUntilAnsweredAndEndsOnItsLastPiece) {
  Menus& menus = AddMenus();
  menus.guide = true;
  // The hint stands at z 250 and the end of the guide at 550, since the guide's piece is laid
  // ahead of the main list.
  DefinePiece(1, 11, R"(children: [{extends: road/hint, with: {rule: 1, lane: -1}, position: [0, 0, 50]},
                                   {extends: road/end_guide, position: [0, 0, 350]}])");
  storeFields = R"(GuideMapList: ["@scene1/Road_1_11"])";
  OpenWith("");
  RunTo(300);
  EXPECT_EQ(menus.hint, Gesture::left);
  // The point for coming back lies just before the hint at 250, not after it.
  EXPECT_NEAR(player->surrectionPoint.z, 240, 5);
  player->MoveLeft();
  StepFrames(3);
  EXPECT_EQ(menus.hint, Gesture::none);
  RunTo(590);
  EXPECT_FALSE(menus.guide);
  EXPECT_EQ(Master::gameMode, GameMode::NormalRun);
  EXPECT_EQ(chain->PlayEndlessTimer(), 1);
  // With the guide over, the main list starts from its first row.
  EXPECT_THAT(RunThrough(1), testing::ElementsAre("Road_1_1"));
}

TEST_F(RoadTriggers, ScriptedActionsActOnEntryAndTheInertOnesDoNothing) {
  // The gates stand at z 300, 400 and 500, and each check comes 50 after one. PauseGame is the
  // inert action: the run goes on and the removed lane stays removed.
  OpenWith(R"({extends: road/gate, position: [0, 0, 100], ScriptPlayerAction: {action: DeletePath, param: 1}},
              {extends: road/gate, position: [0, 0, 200], ScriptPlayerAction: {action: PauseGame}},
              {extends: road/gate, position: [0, 0, 300], ScriptPlayerAction: {action: UnDeletePath}})");
  EXPECT_EQ(player->dirtPath, PlayerControl::kNoLane);
  RunTo(350);
  EXPECT_EQ(player->dirtPath, 1);
  RunTo(450);
  EXPECT_TRUE(Master::IsRunning());
  EXPECT_EQ(player->dirtPath, 1);
  RunTo(550);
  EXPECT_EQ(player->dirtPath, PlayerControl::kNoLane);
}

TEST(PieceNames, OnlyAFourthFieldIsTakenOffWhenAPieceIsParked) {
  // Fields are split at underscores. Four fields lose the last, while two or five are left whole.
  // The fixture's PoolName relies on this to compare laid pieces with parked names.
  for (const auto& [laid, parked] : std::vector<std::pair<std::string, std::string>>{
           {"Road_3_12_57.31", "Road_3_12"}, {"Road_3", "Road_3"}, {"Road_3_12_5_7", "Road_3_12_5_7"}}) {
    std::string name = laid;
    DropTimeSuffix(name);
    EXPECT_EQ(name, parked);
  }
}

TEST_F(RoadTriggers, ABonusRoadsFlashRisesFallsAndGoes) {
  OpenWith("{extends: road/gate, position: [0, 0, 100], CaiHongStatusScript: {fadeTime: 0.5}}");
  // The gate is at z 300, so the flash begins about here. A quarter second is half of its 0.5 s
  // rise; 1.15 s in all is past the full second of rise and fall.
  RunTo(300);
  StepSeconds(0.25f);
  EXPECT_NEAR(engine::CollectOverlay().Vertices().at(0).color.a, 140, 25);
  StepSeconds(0.9f);
  EXPECT_TRUE(engine::CollectOverlay().Vertices().empty());
  EXPECT_FALSE(engine::FindObject("Fade"));
}

TEST_F(RoadTriggers, DecorationsMoveOnceTheRunnerIsNearAndStopAtTheirTarget) {
  OpenWith(
      "{name: Gate, position: [40, 0, 300], BuildComponent: {target: [0, 10, 0], speed: 10, activeDis: "
      "250}}");
  const Ref<SceneObject> gate = chain->nextMap->FindChild("Gate");
  // The gate stands at z 500 and wakes at a distance of 250, so at z 250. At a run of 200 a
  // second, z 350 is half a second later and 5 up at speed 10. By 550 it would have gone 15
  // without the stop at 10.
  RunTo(240);
  EXPECT_EQ(gate->Position().y, 0);
  RunTo(350);
  EXPECT_NEAR(gate->Position().y, 5, 0.5f);
  RunTo(550);
  EXPECT_EQ(gate->Position().y, 10);
}

TEST_F(RoadTriggers, DecorationsThatStayNeverMoveAndThoseThatSpinTurnAboutTheirUpAtTheirSpeed) {
  OpenWith(
      "{name: Still, position: [40, 0, 300], BuildComponent: {moveType: 静止, target: [0, 10, 0], speed: 10, "
      "activeDis: 250}}, {name: Wheel, position: [-40, 0, 300], rotation: [0, 30, 0], BuildComponent: "
      "{moveType: 旋转, rotateType: Y轴, speed: 90, activeDis: 250}}");
  const Ref<SceneObject> still = chain->nextMap->FindChild("Still"),
                         wheel = chain->nextMap->FindChild("Wheel");
  const Vector3 stillAt = still->Position();
  RunTo(240);
  EXPECT_THAT(wheel->Forward(), IsNear(engine::Quaternion::Euler(0, 30, 0) * Vector3::kForward, 1e-4f));
  const Vector3 before = wheel->Forward();
  // The wheel wakes 10 further on, at z 250, so the second is timed from its first visible turn.
  // At 90 degrees a second it goes from 30 to 120.
  ASSERT_TRUE(StepUntil([&] { return Dot(wheel->Forward(), before) < 0.9999f; }, 1));
  StepSeconds(1);
  EXPECT_THAT(wheel->Forward(), IsNear(engine::Quaternion::Euler(0, 120, 0) * Vector3::kForward, 0.05f));
  EXPECT_THAT(wheel->Up(), IsNear(Vector3::kUp, 1e-4f));
  RunTo(550);
  EXPECT_EQ(still->Position(), stillAt);
}

TEST_F(RoadTriggers, ADecorationHoldsTheFirstFrameOfItsClipUntilTheRunnerIsNearAndThenPlaysItOnce) {
  OpenWith(
      "{name: Jack, position: [40, 0, 300], model: toys/jack_in_box, BuildComponent: {animType: "
      "暂停后播放一次, "
      "anim: ., animClip: {name: Pop, speed: 2}, moveType: 旋转, rotateType: Y轴, activeDis: 250}}");
  const auto clips = chain->nextMap->FindChild("Jack")->Find<engine::ClipPlayer>();
  ASSERT_TRUE(clips);
  RunTo(240);
  const engine::ClipState* pop = clips->Find("Pop");
  ASSERT_TRUE(pop && pop->enabled);
  EXPECT_EQ(pop->time, 0);
  EXPECT_EQ(pop->speed, 0) << "held on its first frame";
  // Until z 250 the clip is enabled but has speed 0, which shows its first frame without moving
  // on. Being near then gives it the configured speed of 2.
  ASSERT_TRUE(StepUntil([&] { return pop->time > 0; }, 1));
  EXPECT_EQ(pop->speed, 2);
  EXPECT_EQ(pop->wrap, engine::WrapMode::Once);
  ASSERT_TRUE(StepUntil([&] { return !clips->IsPlaying("Pop"); }, 1)) << "played once";
  // Waits on after the end, to catch a clip that would start again.
  StepSeconds(0.5f);
  EXPECT_FALSE(clips->IsPlaying("Pop"));
}

TEST_F(RoadTriggers, ASplineGuideNumbersItsPivotsWithAtLeastTwoDigits) {
  const Ref<SceneObject> scheme = SceneObject::Create("装饰方案1");
  // Numbers are padded to two digits but not cut to two, so the hundredth pivot is pivot100. Its
  // local position must match the last stored node, at z 990.
  for (const auto& [count, last] : {std::pair{2, "pivot02"}, {100, "pivot100"}}) {
    RoadSplineData stored;
    for (int i = 0; i < count; ++i) stored.splineNodesPos.push_back({0, 0, 10.f * i});
    const Ref<SceneObject> guide = SceneObject::Create("道路引导");
    guide->Add<RoadSplineTrigger>()->Deserialize(stored, scheme);
    EXPECT_EQ(guide->Parent(), scheme);
    ASSERT_EQ(guide->ChildCount(), count);
    EXPECT_EQ(guide->Child(0)->name, "pivot01");
    EXPECT_EQ(guide->Child(1)->name, "pivot02");
    EXPECT_EQ(guide->Child(count - 1)->name, last);
    EXPECT_EQ(guide->Child(count - 1)->LocalPosition(), stored.splineNodesPos.back());
  }
}

TEST_F(RoadTriggers, MenuKeepsTheRunsCountsTillTheNextStartAndAShootOutLaysNoRoad) {
  Menus& menus = AddMenus();
  OpenWith("");
  RunTo(700);
  const float distance = RunInf()->GetGameDistance();
  ASSERT_GT(distance, 0);
  RunInf()->OnMenu();
  EXPECT_EQ(RunInf()->GetGameDistance(), distance);

  engine::DefineTemplate("test/shootout", "{}");
  // Set on the live store, because storeFields is read only when the scene opens.
  store->worldCupRoadTemplate = engine::LoadTemplate("test/shootout");
  RunInf()->StartGame1(GAME_TYPE::WorldCup);
  EXPECT_TRUE(menus.hudShown);
  EXPECT_TRUE(chain->isWorldCupScene);
  EXPECT_FALSE(chain->curMap || chain->nextMap);
  EXPECT_TRUE(store->worldCupRoad);
  // The distance survived OnMenu and is cleared only by the new start.
  EXPECT_EQ(RunInf()->GetGameDistance(), 0);
}

TEST_F(RoadTriggers, TheIntroStartsTheRunOnTimeAndHandsOverToTheChaseCamera) {
  // The intro is timed on the game's clock, which its slow shot holds back.
  const auto StepGameSeconds = [](float seconds) {
    // A quarter of a step is taken off the target, so that rounding in the summed clock does not
    // cost an extra frame.
    const float until = engine::GameTime() + seconds;
    while (engine::GameTime() < until - engine::kStepSeconds / 4) engine::StepFrame();
  };
  Menus& menus = AddMenus();
  OpenWith("");
  // Opening has already begun a run on the plain start piece. The run goes back to the menu before
  // the start scene is swapped, and StartGame1 then lays the new one, which is where the intro is
  // found.
  RunInf()->OnMenu();
  Master::gameState = GameState::Start;
  chain->startScene = engine::LoadTemplate("scene1/startScene");
  RunInf()->StartGame1(GAME_TYPE::EndLess);
  RunInf()->StartVideo();
  const Ref<StartScene> intro = chain->curMap->Find<StartScene>();
  const Vector3 antagonist = intro->korvuLomas->Position();

  StepGameSeconds(1.5f);
  EXPECT_EQ(intro->korvuLomas->Position(), antagonist);
  EXPECT_TRUE(intro->bromDa && intro->sceneCamera->IsActiveSelf());
  // Now at 8 s of game time: one figure is gone, the other hidden, and the run has not begun. It
  // must begin by 8.2 s, and the intro's camera must be off by 9.7 s.
  StepGameSeconds(6.5f);
  EXPECT_FALSE(intro->bromDa || intro->bromEr->IsActiveSelf() || Master::IsRunning() || menus.hudShown);
  StepGameSeconds(0.2f);
  EXPECT_TRUE(Master::IsRunning() && menus.hudShown);
  StepGameSeconds(1.5f);
  EXPECT_FALSE(intro->sceneCamera->IsActiveSelf());
}

}  // namespace
}  // namespace tamber
