/*
 * Checks the plain run: lane changes, jumps, slides, the choice of track, scoring, and the way
 * from touches and keys to gestures. The movement tests hand a gesture straight to the player and
 * step until it has taken effect, some of them on roads and on guide lines alike. The input tests
 * work one stage earlier: they feed pointer or key events in a mode that leaves the resulting
 * gesture untouched, then read and clear it. Most expected numbers follow from a speed of 200
 * units a second and lanes 15 apart.
 */
#include "engine/animation/spline_follower.h"
#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "gameflow/tamber_ui_inf.h"
#include "runner_test.h"

namespace tamber {
namespace {

using engine::Vector2;
using testing::ElementsAre;

// Brings the runner into the character state given by the parameter before the test begins. The
// half second of running lets the state settle, and the check after it stops a test from passing
// on the wrong kind of path unnoticed.
class OnEveryPath : public RunnerTest, public testing::WithParamInterface<CharacterState> {
 protected:
  OnEveryPath() {
    if (GetParam() == kOldRoad || GetParam() == kOldGuideLine) {
      StartOnOldRoad();
    } else {
      StartOnGround();
    }
    if (GetParam() == kOldGuideLine) {
      const auto line = SceneObject::Create("line")->Add<engine::SplineFollower>();
      for (float z = -1000; z <= 7000; z += 200) line->points.push_back({0, 0, z});
      // The line is 8000 units long, so 40 seconds make 200 units a second, the normal running
      // speed.
      line->Duration = 40;
      player->SetSplineController(true, line);
      // Five seconds at 200 units a second are 1000 units, which puts him at z 0 on a line that
      // begins at -1000.
      player->splineTime = 5;
    } else if (GetParam() == kNewGuideLine) {
      ground->splineSegmentInfo[1] = {{4, 100, 0}};
    }
    StepSeconds(0.5f);
    EXPECT_EQ(player->characterState, GetParam());
  }

  bool OnGuideLine() const { return GetParam() == kOldGuideLine || GetParam() == kNewGuideLine; }
};

INSTANTIATE_TEST_SUITE_P(Runner, OnEveryPath,
                         testing::Values(kOldRoad, kOldGuideLine, kNewRoad, kNewGuideLine),
                         [](const auto& path) { return std::to_string(static_cast<int>(path.param)); });

TEST_P(OnEveryPath, SwipesChangeLaneUpToTheEdgeAndNeverIntoABlockedOne) {
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
  const auto swipeTo = [&](Gesture gesture) {
    Swipe(gesture);
    StepSeconds(0.6f);
    // Rounded to a tenth, so that the lanes can be compared as exact values.
    return std::round(Where().x * 10) / 10;
  };
  EXPECT_EQ(swipeTo(Gesture::right), 15);
  // He is in the outermost lane already. The swipe plays the bump and leaves him where he is, as
  // the next swipe shows by ending in the middle and not one lane further right.
  Swipe(Gesture::right);
  EXPECT_TRUE(Plays("HitRightWall"));
  EXPECT_EQ(swipeTo(Gesture::left), 0);
  // Marks the left lane as blocked. The same swipe has to fail until UnDeletePath clears the mark.
  player->dirtPath = -1;
  EXPECT_EQ(swipeTo(Gesture::left), 0);
  player->UnDeletePath();
  EXPECT_EQ(swipeTo(Gesture::left), -15);
  player->LockShift();
  EXPECT_EQ(swipeTo(Gesture::right), -15);
  // A guide line keeps the swipe for later; a road drops it.
  EXPECT_EQ(player->GetGestureId(), OnGuideLine() ? Gesture::right : Gesture::none);
}

TEST_P(OnEveryPath, JumpHasItsHeightAndLength) {
  Swipe(Gesture::up);
  const Leap jump = Follow([&] { return player->isJump; });
  // With speed J = 80 and gravity G = 400: J²/G and 4J/G, or on a guide line J²/1.2G and J/0.3G.
  EXPECT_NEAR(jump.peak, OnGuideLine() ? 13.3f : 15.5f, 0.5f);
  EXPECT_NEAR(jump.seconds, OnGuideLine() ? 0.67f : 0.8f, 0.04f);
  EXPECT_NEAR(Where().y, 0, 2 * kSkin);
  // Two more frames show that the jump does not start again from the same swipe.
  StepFrames(2);
  EXPECT_FALSE(player->isJump);
}

TEST_P(OnEveryPath, SlideLastsAsLongAsItsClipAndOnlyRoadsHeedTheLock) {
  Swipe(Gesture::down);
  EXPECT_TRUE(Plays("Slide"));
  // The slide has no length of its own to compare with; it is read from the clip, so a clip of
  // another length changes both sides.
  EXPECT_NEAR(Follow([&] { return player->isSlide; }).seconds, player->modeCtrl->ani->State("Slide").Length(),
              0.03f);
  StepFrames(3);
  EXPECT_TRUE(Plays("Run"));

  player->LockAction();
  Swipe(Gesture::down);
  EXPECT_EQ(player->isSlide, OnGuideLine());
}

using Moves = RunnerTest;

TEST_F(Moves, EarlySwipeInAJumpIsLostALateOneIsKeptAndASwipeDownDives) {
  StartOnOldRoad();
  // A jump lasts 0.8 s. The swipe at 0.3 s is lost; the one at 0.7 s is kept and starts a second
  // jump on landing. At 1.2 s that jump is about 0.4 s old and near its top. The late case must
  // come last, because the dive below starts from this height.
  for (const float when : {0.3f, 0.7f}) {
    Swipe(Gesture::up);
    StepSeconds(when);
    player->SetGestureId(Gesture::up);
    StepSeconds(1.2f - when);
    EXPECT_EQ(player->isJump, when > 0.6f) << when;
  }
  ASSERT_GT(Where().y, 14);
  Swipe(Gesture::down);
  // A plain fall from the top takes about 0.4 s, so being on the ground and sliding after 0.17 s
  // proves the dive.
  StepSeconds(0.17f);
  EXPECT_TRUE(player->isSlide && !player->isJump);
  EXPECT_NEAR(Where().y, kSkin, 0.01f);
}

TEST_F(Moves, LockedLaneNumberMovesNobodyUntilTheNextChangeAndALockedActionRefusesAJump) {
  StartOnOldRoad();
  // Sets the lane number without moving the runner. He stays at x 0 as lane 1, so the swipe left
  // makes him lane 0, which is again x 0.
  player->LockShiftPath(1);
  StepSeconds(1);
  EXPECT_EQ(player->curPath, 1);
  EXPECT_NEAR(Where().x, 0, 0.01f);
  player->UnlockShift();
  Swipe(Gesture::left);
  StepSeconds(1);
  EXPECT_EQ(player->curPath, 0);
  EXPECT_NEAR(Where().x, 0, 0.01f);

  player->LockAction();
  Swipe(Gesture::up);
  EXPECT_FALSE(player->isJump);
  // The refused swipe is dropped as well, so it cannot start a jump once the lock is gone.
  EXPECT_EQ(player->GetGestureId(), Gesture::none);
}

TEST_F(Moves, LowWallRefusesASwipeRightButBouncesASwipeLeftBack) {
  StartOnOldRoad();
  // Each kerb is 2 wide and 3 high and stands between the middle lane and a side lane, covering x
  // 8 to 10 on its side.
  for (const float x : {-9.f, 9.f}) Box("kerb", {x, 1.5f, 500}, {2, 3, 2000})->layer = engine::Layer::Ground;
  Swipe(Gesture::right);
  EXPECT_EQ(player->curPath, 0);
  Swipe(Gesture::left);
  // To the left the lane number changes at first and goes back when he meets the kerb. To the
  // right it never changes, so the check there comes straight after the swipe.
  EXPECT_EQ(player->curPath, -1);
  StepSeconds(1);
  EXPECT_EQ(player->curPath, 0);
  EXPECT_NEAR(Where().x, 0, 0.01f);
}

TEST_F(Moves, RunnerFollowsABendAndAHillInItsLane) {
  const auto bend = [](float z) {
    // Zero at z 0 with no slope there, so the bend joins the straight part without a kink. It
    // grows to 2 and shrinks again, taking the road up to 300 sideways and 100 up.
    const float swell = z > 0 ? 1 - std::cos(z / 300) : 0;
    return Vector3{150 * swell, 50 * swell, 0};
  };
  StartOnGround({Line(bend)});
  Swipe(Gesture::right);
  for (int second = 0; second < 12; ++second) {
    StepSeconds(1);
    const TrackInfo& cursor = *player->groundTrackInfo;
    // Measured from the track's own middle, not from x 0, since the lane moves with the bend.
    const Vector3 fromMiddle = Where() - cursor.GetCurrentTrackPosition();
    EXPECT_NEAR(fromMiddle.Length(), 15, 3) << second;
    EXPECT_LT(Angle(player->tr->Forward(), cursor.direct.WithY(0)), 5) << second;
  }
  EXPECT_GT(Where().z, 2200);
}

TEST_F(Moves, RunnerGoesOnAlongTheTrackUnderItsLane) {
  // The branch lies under the right lane at x 15 and turns away from z 600 on, a quarter of a unit
  // sideways for each unit ahead.
  const auto veer = [](float z) { return Vector3{15 + std::max(0.f, z - 600) / 4, 0, 0}; };
  std::vector<Vector3> branch = Line(veer);
  // The branch comes up through the right lane at z 300.
  for (Vector3& point : branch) point.y = point.z < 300 ? -0.5f : 0.5f;
  StartOnGround({Line(), branch});
  Swipe(Gesture::right);
  StepSeconds(6);
  EXPECT_EQ(ground->roadID, 2);
  EXPECT_NEAR(Where().x, veer(Where().z).x, 3);
  // He has not moved sideways, but the lane that was the right one on the first track is the
  // middle one on the branch, so his number has to change with the track.
  EXPECT_EQ(player->curPath, 0);
  EXPECT_FALSE(player->IsActionShift());
}

TEST_F(Moves, RunnerWhoJoinsATrackAtItsEdgeComesInToItsNearestLane) {
  // The second floor covers x 13 to 63, so at x 15 he stands just inside its edge, 23 from its
  // middle. The nearest lane there is the left one, at 38 - 15 = 23.
  StartOnGround({Line(), Line([](float z) { return Vector3{38, z < 300 ? -0.5f : 0.5f, 0}; })});
  Swipe(Gesture::right);
  StepSeconds(3);
  EXPECT_EQ(ground->roadID, 2);
  EXPECT_NEAR(Where().x, 38 - 15, 0.1f);
}

TEST_F(Moves, RunnerTakesTheTrackUnderHimOverTheOneThatTheGroundFollows) {
  StartOnGround({Line(), Line([](float) { return Vector3{200, 0, 0}; })});
  // Brings the two numbers apart: the ground now follows track 2, while the runner's own track is
  // still 1.
  ground->SetDefaultTrackNode(2);
  ASSERT_EQ(ground->curRoadID, 2);
  ASSERT_EQ(ground->roadID, 1);
  // He has looked at the other track's floor last, so the one under him counts again.
  player->GetPathId(ground->Object().FindDescendant("track2/chunk/floor")->Find<engine::Collider>());
  StepFrame();
  EXPECT_EQ(ground->curRoadID, 1);
  EXPECT_EQ(ground->roadID, 1);
}

TEST_F(Moves, BankIsNoWall) {
  StartOnGround();
  // Tilted by 11 degrees, the bank is almost 3 high at x 15. He has to climb it sideways and not
  // be stopped as if it were a wall.
  Box("bank", {0, -1, 1000}, {50, 2, 2000})->SetLocalEuler({0, 0, 11});
  Swipe(Gesture::right);
  StepSeconds(1);
  EXPECT_NEAR(Where().x, 15, 0.5f);
  EXPECT_GT(Where().y, 2);
}

TEST_F(Moves, RevivalInASideLaneOfAGroundPieceEndsInTheMiddle) {
  StartOnGround();
  // He dies in the left lane, so ending in the middle can only come from the revival.
  Swipe(Gesture::left);
  StepSeconds(1);
  player->SetDead(DeadMode::Hithead);
  player->SurrectionPlayer();
  StepSeconds(1);
  EXPECT_EQ(player->curPath, 0);
  EXPECT_NEAR(Where().x, 0, 0.1f);
}

TEST_F(Moves, ProgressScoresExceptInTheGuideTheBossFightAndOverAJumpInPlace) {
  StartOnOldRoad();
  // Applies the change, steps the frames and gives the distance gained. The change comes after the
  // first reading, so its own effect is counted.
  const auto gain = [&](const std::function<void()>& change, int frames) {
    const float before = player->distance;
    change();
    StepFrames(frames);
    return player->distance - before;
  };
  // A second of running covers 200 units and gains 16, or 0.08 for each unit.
  EXPECT_NEAR(gain([] {}, 60), 16, 0.01f);
  EXPECT_NEAR(player->score, 2 * player->distance, 0.01f);
  // A jump of 200 units in place would be worth 16. One frame gains 0.8 instead, the worth of 10
  // units, and the jump back below gains nothing and takes nothing away.
  EXPECT_NEAR(gain([&] { player->tr->MoveInWorld({0, 0, 200}); }, 1), 0.8f, 1e-3f);
  EXPECT_EQ(gain([&] { player->tr->MoveInWorld({0, 0, -200}); }, 1), 0);
  EXPECT_EQ(gain([] { Master::gameMode = GameMode::BossFly; }, 30), 0);
  Master::gameMode = GameMode::Guide;
  const float runTime = player->runTime;
  EXPECT_EQ(gain([&] { menus->guide = true; }, 30), 0);
  EXPECT_EQ(player->runTime, runTime);

  Master::gameMode = GameMode::NormalRun;
  // Far above what the run allows; one frame later the speed is back at 400.
  player->curSpeed = 900;
  StepFrame();
  EXPECT_NEAR(MeasureSpeed(), 400, 1);
}

TEST_F(Moves, CompetitionEndsAtItsTimeLimitWithoutAFreeRevival) {
  // The pet would normally offer a free revival. In a competition it must not, so the ordinary
  // offer appears, once, with its count shown.
  menus->competition = menus->petRevives = true;
  StartOnOldRoad();
  // Set close to the limit, so that the time runs out within the five seconds stepped below.
  player->runTime = 1799;
  StepSeconds(5);
  EXPECT_TRUE(IsRunnerDead());
  EXPECT_THAT(menus->offers, ElementsAre(true));
  EXPECT_EQ(engine::Prefs().Int("isShowFuckCount"), 1);
}

TEST_F(Moves, RunsFarFromTheOriginKeepTheirLaneAndTheirFooting) {
  Start();
  Floor(499'000, 503'000);
  // The start point is moved together with the runner, so that both lie on the distant floor.
  player->tr->SetPosition(player->mapStartPoint = {0, kSkin, 500'000});
  Swipe(Gesture::left);
  Swipe(Gesture::up);
  // With the two frames of the swipes this makes 600, or 10 seconds, and 2000 units at 200 a
  // second.
  StepFrames(598);
  // Half a unit in the last place is 1/64 here. Over 600 strides that may add up ahead, but across
  // the road and in height there is nothing to add up, so the tolerance stays narrow.
  EXPECT_THAT(Where().WithZ(0), IsNear(Vector3{-15, kSkin, 0}, 0.01f));
  // Out here each stride is rounded to 1/32.
  EXPECT_NEAR(Where().z, 502'000, 600.f / 64);
}

// Feeds raw pointer and key events and looks at the gesture that comes out, without the run acting
// on it.
class Input : public RunnerTest {
 protected:
  /// Nothing takes gestures in this mode, so they can be read back.
  Input() {
    StartOnOldRoad();
    Master::gameMode = GameMode::FIFA;
  }

  // Clears the gesture as it reads it, so that one input cannot be counted again by the next
  // check.
  Gesture Taken() { return std::exchange(player->m_gestureId, Gesture::none); }
  static void Pointer(bool down, Vector2 at) {
    engine::input::FeedPointerButton(down, at);
    StepFrame();
  }
  Gesture Drag(Vector2 to) {
    // The target is given from the middle of the screen, not from the last point, so repeated
    // drags do not add up.
    engine::input::FeedPointerMove(kMiddle + to);
    StepFrame();
    return Taken();
  }

  static constexpr Vector2 kMiddle{360, 640};
};

TEST_F(Input, EachTouchGivesAtMostOneSwipe) {
  // A swipe needs 20 units: 19 give nothing, 20 up give a swipe. The larger part decides the
  // direction, and an even diagonal such as 30, 30 counts as vertical.
  const std::pair<Vector2, Gesture> swipes[] = {{{0, 19}, Gesture::none},   {{0, 20}, Gesture::up},
                                                {{30, 30}, Gesture::up},    {{5, -40}, Gesture::down},
                                                {{-25, 10}, Gesture::left}, {{40, -30}, Gesture::right}};
  for (const auto& [swipe, gesture] : swipes) {
    Pointer(true, kMiddle);
    EXPECT_EQ(Drag(swipe), gesture) << swipe.x << ", " << swipe.y;
    if (gesture != Gesture::none) {
      // The finger is still down and has moved far to the left, but the touch has already given
      // its swipe.
      EXPECT_EQ(Drag({-200, 0}), Gesture::none);
    }
    Pointer(false, kMiddle);
  }
}

TEST_F(Input, ASwipeHeldOverAButtonWaitsUntilTheFingerLeavesIt) {
  // The button is placed in canvas units, so the screen point has to be converted for it to lie
  // under the finger.
  const Vector2 button = engine::ScreenToCanvas(kMiddle + Vector2{-60, 0});
  engine::Spawn(
      fmt::format("Canvas: {{}}\nstretch: all\nchildren:\n  - {{size: 40, at: [{}, {}], Button: {{}}}}",
                  button.x, button.y));
  Pointer(true, kMiddle);
  // At 60 units the drag is long enough for a swipe; it is held back by the button alone.
  EXPECT_EQ(Drag({-60, 0}), Gesture::none);
  EXPECT_EQ(Drag({-62, 2}), Gesture::none);
  EXPECT_EQ(Drag({-200, 0}), Gesture::left);
  Pointer(false, kMiddle);
}

TEST_F(Input, DoubleTapMustBeQuickAndInOnePlace) {
  struct Case {
    float pause, apart;
    bool usesHelmet;
  };
  // Two taps too far apart in time, two too far apart in place, then a valid pair. The valid pair
  // comes last because nothing here takes the helmet off again.
  for (const Case tap : {Case{0.6f, 0, false}, Case{0.2f, 20, false}, Case{0.4f, 10, true}}) {
    for (const Vector2 at : {kMiddle, kMiddle + Vector2{tap.apart, 0}}) {
      Pointer(true, at);
      Pointer(false, at);
      StepSeconds(tap.pause);
    }
    StepSeconds(1);
    EXPECT_EQ(menus->helmet, tap.usesHelmet) << tap.pause;
  }
}

TEST_F(Input, PlankBridgeHearsSwipesOnlyInTheGuideOrTheRopeLessonAndArrowsOnlyInTheGuide) {
  Master::gameMode = GameMode::SinglePlankBridge;
  const auto swipeLeft = [&] {
    Pointer(true, kMiddle);
    const Gesture gesture = Drag({-40, 0});
    Pointer(false, kMiddle);
    return gesture;
  };
  EXPECT_EQ(swipeLeft(), Gesture::none);
  RunInf()->PlayerMove(Gesture::left);
  EXPECT_EQ(Taken(), Gesture::none);

  // The bridge is crossed as a run, which takes no gestures outside the guide: the swipe waits.
  map->isRunRopeTutorial = true;
  EXPECT_EQ(swipeLeft(), Gesture::left);
  RunInf()->PlayerMove(Gesture::left);
  EXPECT_EQ(Taken(), Gesture::none);
  map->isRunRopeTutorial = false;

  menus->guide = true;
  RunInf()->PlayerMove(Gesture::left);
  StepFrame();
  // In the guide the run takes the gesture itself, so the changed lane is checked instead of the
  // gesture.
  EXPECT_EQ(player->curPath, -1);
}

TEST_F(Input, KeysSteerOnAPhoneAndTheRemoteOnlyWhileRunning) {
  Press(engine::Key::S);
  EXPECT_EQ(Taken(), Gesture::down);
  engine::Env().tv = true;
  Press(engine::Key::A);
  EXPECT_EQ(Taken(), Gesture::none);

  // With the menus around, the run screen passes the arrows on.
  Press(engine::Key::Left);
  // The key alone does nothing while there are menus; the same arrow would otherwise count twice,
  // once from the key and once from the run screen.
  EXPECT_EQ(Taken(), Gesture::none);
  RunInf()->PlayerMove(Gesture::left);
  EXPECT_EQ(Taken(), Gesture::left);
  Master::gameState = GameState::Pause;
  RunInf()->PlayerMove(Gesture::left);
  EXPECT_EQ(Taken(), Gesture::none);
  menus->guide = true;
  RunInf()->PlayerMove(Gesture::up);
  // The game is still paused here, but the guide lets the arrow through.
  EXPECT_EQ(Taken(), Gesture::up);
}

TEST_F(Input, RemoteSteersARunWithoutMenus) {
  engine::Env().tv = true;
  // With no run screen to pass the arrows on, the player has to read the remote itself. Letter
  // keys stay without effect.
  DropMenus();
  const std::pair<engine::Key, Gesture> arrows[] = {{engine::Key::Left, Gesture::left},
                                                    {engine::Key::Right, Gesture::right},
                                                    {engine::Key::Up, Gesture::up},
                                                    {engine::Key::Down, Gesture::down},
                                                    {engine::Key::D, Gesture::none}};
  for (const auto& [key, gesture] : arrows) {
    Press(key);
    EXPECT_EQ(Taken(), gesture) << static_cast<int>(key);
  }
  Master::gameState = GameState::Pause;
  Press(engine::Key::Left);
  EXPECT_EQ(Taken(), Gesture::none);
}

}  // namespace
}  // namespace tamber
