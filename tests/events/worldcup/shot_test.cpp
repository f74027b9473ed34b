/*
 * Plays penalty shots of the World Cup event in the booted game, after checking the flight
 * arithmetic by itself. The Shot fixture starts a match with plenty of attempts, dribbles to the
 * ball, taps at the power meter and steps frames until the match shows a wanted state. Tests fix
 * an outcome by writing the match's public tuning fields between StartMatch and the kick, then
 * read positions, clip times and the engine's time scale. The two parameterised suites at the end
 * run the courses and the dribbling lesson for roles 100 and 108.
 */
#include "engine/render/camera.h"
#include "events/worldcup/ui_power_meter.h"
#include "events/worldcup/world_cup_test.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/hud/pause_ui.h"
#include "obstacles/obstacle_group.h"
#include "player/camera/camera_follow.h"
#include "player/model/model_control.h"

namespace tamber {
namespace {

// The arguments of GetStartSpeed are distance, peak and time. To be back at 0 after half a second
// the pull must be -4 v, so the peak v² / (2 × 4 v) = v / 8 is 3 at v = 24.
TEST(BallFlight, SolversMatchValuesWorkedByHand) {
  EXPECT_FLOAT_EQ(GetStartSpeed(0, 3, 0.5f), 24);
  // A negative peak mirrors the motion, so only the sign of the speed changes.
  EXPECT_FLOAT_EQ(GetStartSpeed(0, -3, 0.5f), -24);
  // 24 t - 16 t² peaks at 9, and is 8 after a second.
  EXPECT_FLOAT_EQ(GetStartSpeed(8, 9, 1), 24);
  // From speed, distance and time: 8 = 24 × 1 + a / 2 gives a = -32.
  EXPECT_FLOAT_EQ(GetAccelerate(24, 8, 1), -32);
  // The motion is at 8 twice, at 0.5 on the way up and at 1 on the way down; the earlier time is
  // wanted.
  EXPECT_FLOAT_EQ(GetTotalTime(8, 24, -32), 0.5f);
  // 4 t + 4 t² = 24 has the roots 2 and -3, and only the one ahead in time counts.
  EXPECT_FLOAT_EQ(GetTotalTime(24, 4, 8), 2);
  // Without acceleration the quadratic formula would divide by zero, so this is plain distance
  // over speed: 30 / 120.
  EXPECT_FLOAT_EQ(GetTotalTime(30, 120, 0), 0.25f);
  // A peak of 4 cannot lie on the way to a target at 5.
  EXPECT_THROW(GetStartSpeed(5, 4, 1), NoSuchMotion);
  // This motion tops out at 9, so it never gets to 10.
  EXPECT_THROW(GetTotalTime(10, 24, -32), NoSuchMotion);
  // Neither speed nor acceleration: nothing moves, and no time covers the 10.
  EXPECT_THROW(GetTotalTime(10, 0, 0), NoSuchMotion);
}

TEST(BallFlight, CurlsToTheRightAndMeetsItsTarget) {
  // 50 along (0.6, 0, 0.8), whose right is (0.8, 0, -0.6). At half time: 27.5 along, 5 across and 8 up.
  const BallFlight flight = BallFlight::Solve({10, 2, 100}, {40, 10, 140}, 1, 5, 1, 60);
  // Starting at 60 and covering 50 in one second takes a brake of 20, hence 30 - 2.5 = 27.5 along.
  // That adds (16.5, 22) and the curl adds 5 × (0.8, -0.6) = (4, -3), which brings x and z from
  // (10, 100) to (30.5, 119).
  EXPECT_THAT(flight.PositionAt(0.5f), IsNear(Vector3{30.5f, 10, 119}, 1e-3f));
  // The top of 24 t - 16 t² lies at t = 0.75 and is 9, one more than the target's rise of 8.
  // HeightAt counts from the start of the flight; as a world height this would be 11.
  EXPECT_FLOAT_EQ(flight.HeightAt(0.75f), 9);
  // The curl has died away again by the end, so the sideways 5 must not shift the arrival.
  EXPECT_THAT(flight.PositionAt(1), IsNear(Vector3{40, 10, 140}, 1e-3f));
}

// The helpers read the game's singletons and the match that KickOff stores, so they work only
// after StartMatch. A failed ASSERT inside one of them leaves just that helper: the failure is
// recorded, but the calling test goes on.
class Shot : public WorldCupTest {
 protected:
  void StartMatch(int role = ItemID::Role1) {
    Boot();
    Choose(role);
    KickOff();
    // With 99 shots for each role and 99 goals required, even the test of twelve goals neither
    // runs out of shots nor wins the match. Tests that want the result panel lower the first count
    // themselves.
    Hud().cur_RoleShootTimes = Hud().require_ShootIn = {99, 99, 99};
  }

  static GameUI& Hud() { return *GameUI::instnce; }
  static UIPowerMeter& Meter() { return *Hud().m_powerMeter; }
  static Vector3 Ball() { return PlayerControl::self->football->Position(); }

  // Ends with the meter live and nothing tapped, so a test can still look at the meter or let the
  // shot go by.
  void RunUp() {
    ASSERT_TRUE(Dribble());
    ASSERT_TRUE(StepUntil([] { return Meter().IsLive(); }));
    StepFrames(2);
  }
  // Returns with the ball on its way, in State_Shoot; how the shot ends is left to the test.
  void Kick() {
    RunUp();
    Tap();
    ASSERT_TRUE(Reaches(ShootBallBase::State_Shoot));
  }
  // Compares with the current state after stepping, so states have to be asked for in the order in
  // which the match goes through them.
  bool Reaches(ShootBallBase::State state) {
    return StepUntil([&] { return match->curState == state; }, 8);
  }
  // Waits for Start before Running: while the old attempt still counts as running, the second wait
  // alone would be met at once.
  static bool LinesUpAgain() {
    return StepUntil([] { return Master::gameState == GameState::Start; }, 10) &&
           StepUntil([] { return Master::IsRunning(); }, 2);
  }
  // How far the keeper's clip has been played, read from the animation itself.
  float DiveTime(const std::string& clip) { return match->goalKeeperAnim->State(clip).time; }
  // Pauses and resumes through the buttons' own handlers. No frame is stepped after the resume, so
  // the caller sees the world as the pause left it and can examine the first frame that follows.
  static void PauseFor(float seconds) {
    Hud().OnClickPause();
    ASSERT_EQ(Master::gameState, GameState::Pause);
    StepSeconds(seconds);
    GameHelper::GetPanelCustom(UIPanelNames::PAUSEUI)->Find<PauseUI>()->OnClickResume();
  }
};

TEST_F(Shot, ASavedBallMeetsTheKeepersHandsAndDropsInFrontOfHim) {
  SkipLessons();
  StartMatch();
  match->isSavedOut = true;
  // With a single dive in the list, the one set up below is the one the keeper makes.
  match->lomasCatchBallData.resize(1);
  CatchBallData& dive = match->lomasCatchBallData[0];
  dive.offset = {9, 9};
  // Minus 30 turns to his left. A distance of 20 then splits into 20 sin 30° = 10 sideways and 20
  // cos 30° = 17.32 forwards, the offsets expected at the end.
  dive.savedOutBallAngle = -30;
  dive.savedOutBallDistance = 20;
  Kick();
  // This is the runner, not the ball: by now he stands on the ball's mark. Heights are left out.
  EXPECT_THAT(Where().WithY(0), IsNear(match->ballPoint->Position(), 0.05f));

  ASSERT_TRUE(Reaches(ShootBallBase::State_SavedOut));
  const Vector3 hands = dive.catchBallPoint->Position();
  EXPECT_THAT(Ball(), IsNear(hands, 0.01f));
  EXPECT_NEAR(DiveTime(dive.catchBallAnimName), 0.4f, 1e-4f);
  // A third of the dive: 9 / 3 to his right, and 2 × 9 × (1/3 - 1/9) up.
  EXPECT_THAT(match->goalKeeper->LocalPosition(), IsNear(Vector3{3, 4, 0}, 0.01f));
  // The catch happens in slow motion, which has to be over again by State_Wait.
  EXPECT_LT(engine::TimeScale(), 1);

  ASSERT_TRUE(Reaches(ShootBallBase::State_Wait));
  // He faces -z, so 30 degrees to his left is towards +x.
  EXPECT_THAT(Ball().WithY(0), IsNear(hands.WithY(0) + Vector3{10, 0, -17.32f}, 0.01f));
  EXPECT_NEAR(Ball().y, 1.5f, 0.3f);
  EXPECT_TRUE(match->goalKeeperAnim->IsPlaying("欢呼"));
  EXPECT_EQ(engine::TimeScale(), 1);
  // A save must not count as a goal.
  EXPECT_EQ(Hud().m_ShootIn_Times, 0);
}

TEST_F(Shot, ADiveThatTheBallCatchesUpWithStartsFromItsBeginning) {
  SkipLessons();
  StartMatch();
  match->isSavedOut = true;
  // Half a frame past a whole number of frames, so the dive is due in the frame of the arrival.
  match->ballFlyTime = 0.5f + 1.f / 120;
  match->lomasCatchBallData.resize(1);
  CatchBallData& dive = match->lomasCatchBallData[0];
  // At 60 frames a second the ball arrives at 0.5083 and the dive is due 0.005 earlier, at 0.5033.
  // Both fall between frame 30 (0.5) and frame 31 (0.5167), so one frame has to start the dive and
  // receive the ball.
  dive.catchKeyframeTime = 0.005f;
  dive.slowDownKeyframe = 2;
  Kick();
  ASSERT_TRUE(Reaches(ShootBallBase::State_SavedOut));
  // Exactly zero: the clip is playing but has not advanced, so the dive is neither skipped nor
  // begun part of the way through.
  EXPECT_EQ(DiveTime(dive.catchBallAnimName), 0);
  EXPECT_TRUE(match->goalKeeperAnim->IsPlaying(dive.catchBallAnimName));
}

TEST_F(Shot, EveryKindOfGoalEndsInTheNet) {
  SkipLessons();
  StartMatch();
  match->isShootIn = true;
  for (int shot = 0; shot < 12; ++shot) {
    SCOPED_TRACE(shot);
    // Twelve shots go twice through the six pairings of kind (shot % 3) and side of the curl (shot
    // % 2). Shot 7, for one, is kind 1 with a positive shift.
    const auto type = ShootBallType(shot % 3);
    match->shootInRates = {{ShootBallType::扑错方向, 0}, {type, 2}};
    // Each round writes a signed value back, so the size is taken with abs before the new sign is
    // put on: m turns into -m on even shots and +m on odd ones. Equal bounds leave nothing to
    // chance.
    match->minBallShift = match->maxBallShift = std::abs(match->maxBallShift) * (shot % 2 ? 1.f : -1.f);
    Kick();
    ASSERT_TRUE(Reaches(ShootBallBase::State_ShootIn));
    // The two catch records are equal for the other kinds and differ for this one alone.
    EXPECT_EQ(match->playerCatchBallData != match->catchBallData, type == ShootBallType::扑错方向);
    if (type == ShootBallType::扑对方向有时间差) {
      // The clip is at 0.3 here, where the saved shot above reads 0.4 when the ball arrives.
      EXPECT_NEAR(DiveTime(match->catchBallData->catchBallAnimName), 0.3f, 1e-4f);
    }

    EXPECT_TRUE(StepUntil([&] { return match->ballNetAnim->IsPlaying("shoot"); }, 3));
    ASSERT_TRUE(Reaches(ShootBallBase::State_Wait));
    // In the net's own space the bounds hold wherever the goal stands: less than 23 to either
    // side, and between 9.5 and 14.5 deep.
    const Vector3 inGoal = match->ballNetAnim->Object().PointToLocal(Ball());
    EXPECT_LT(std::abs(inGoal.x), 23);
    EXPECT_NEAR(inGoal.z, 12, 2.5f);
    // Only in this kind is the keeper carried back, past -5 in his parent's space.
    EXPECT_EQ(match->goalKeeper->LocalPosition().z < -5, type == ShootBallType::人球一起进网);
    ASSERT_TRUE(LinesUpAgain());
  }
  EXPECT_EQ(Hud().m_ShootIn_Times, 12);
  // The shot is filmed by the match's own camera, so the one that follows the runner must have
  // been made the main one again.
  EXPECT_EQ(engine::Camera::Main(), CameraFollow::self->cam);
}

TEST_F(Shot, AFlightWithoutASolutionStillEndsItsAttempt) {
  SkipLessons();
  StartMatch();
  match->isShootIn = true;
  match->startSpeedForward = 240;  // stops short of the net
  Kick();
  // A flight that cannot be solved must not leave the match stuck in the shot, nor the time
  // slowed.
  ASSERT_TRUE(LinesUpAgain());
  EXPECT_EQ(engine::TimeScale(), 1);

  match->minBallHeight = match->maxBallHeight = -1;  // peaks below its target
  // On the last shot the attempt has to end in the result panel instead of a new line-up.
  Hud().cur_RoleShootTimes[0] = 1;
  // No tap follows: the attempt has to come to its end without one.
  RunUp();
  EXPECT_TRUE(StepUntil([] { return IsShown(UIPanelNames::WORLDCUPRESULTUI); }, 8));
}

TEST_F(Shot, TheMeterRisesToTheSweetSpotJumpsAndFalls) {
  SkipLessons();
  DataController::WorldCupPromotionLevel.Set(1);
  DataController::PlayerList.Set("a_b_c_d_e_f_g_h");
  DataController::SemiPlayerList.Set("a_c_e_g");
  StartMatch();
  // Equal bounds pin the sweet spot at 0.6 of the bar, which is 0.6 × 520 = 312.
  Meter().ratioMin = Meter().ratioMax = 0.6f;
  RunUp();

  // The bar is 520 long and the marker 72 wide; the semi-final's sweet value is 0.8.
  engine::SceneObject& marker = Meter().m_scroll->Object();
  // The chance stays at 0.1 up to x = 72, then climbs evenly to 0.8 at 312; 192 is half way, hence
  // 0.45. Just past the sweet spot it jumps to 0.9, and it falls to 0.55 at the end of the bar.
  for (const auto& [x, chance] :
       {std::pair{4.f, 0.1f}, {72, 0.1f}, {192, 0.45f}, {311.9f, 0.8f}, {312.1f, 0.9f}, {520, 0.55f}}) {
    marker.SetLocalPosition({x, 0, 0});
    EXPECT_NEAR(Meter().Ratio(), chance, 1e-3f) << x;
  }

  // Waits for the marker to come round to the flat first stretch. It may still move a little
  // before the tap counts, as everything up to 72 gives 0.1.
  ASSERT_TRUE(StepUntil([&] { return marker.LocalPosition().x < 20; }, 2));
  Tap();
  EXPECT_FLOAT_EQ(match->shootGoalRatio, 0.1f);
}

TEST_F(Shot, AWorldCupRoleAddsFivePercentALevel) {
  SkipLessons();
  StartMatch(112);
  // Level 3 at five points a level is a bonus of 15, which turns a floor of 10% into the first
  // label's 25%. The upgrade precedes the run-up, so the labels are read with it in force.
  ItemManager::instance->UpgradeItemTo(112, 3);
  RunUp();
  std::vector<std::string> labels;
  for (const auto& tip : Meter().m_tips) labels.push_back(tip->FindInChildren<engine::Label>()->text);
  EXPECT_THAT(labels, testing::ElementsAre("25%", "100%", "65%"));
}

TEST_F(Shot, TheLessonForgivesTacklesAndHoldsTheShotThroughAPause) {
  StartMatch();
  ASSERT_EQ(DataController::WorldCupPromotionLevel(), 0);
  EXPECT_EQ(match->curObstacleGroup, match->obstaclesTamberEasy.front());
  // Runs into the defenders on purpose; during the lesson this must cost no attempt, so the count
  // below is still 99.
  ASSERT_FALSE(Dribble(true));
  ASSERT_TRUE(LinesUpAgain());
  EXPECT_EQ(Hud().cur_RoleShootTimes[0], 99);
  EXPECT_EQ(match->curObstacleGroup, match->obstaclesTamberEasy.front()) << "the lesson keeps its course";

  RunUp();
  // Reaching the ball ends the dribbling lesson only; the shooting lesson goes on until the ball
  // is in.
  EXPECT_FALSE(MapManager::IsWorldCupTutorial());
  Tap();
  ASSERT_TRUE(StepUntil([&] { return match->isWaitShootTutorial; }, 2)) << "an early tap is ignored";
  PauseFor(1);
  // Neither the pause nor a long wait may set the shot off; the lesson holds it until the tap.
  StepSeconds(15);
  EXPECT_EQ(match->curState, ShootBallBase::State_None);
  Tap();
  // The test never asks for a goal through isShootIn: the lesson's shot goes in by itself.
  ASSERT_TRUE(Reaches(ShootBallBase::State_ShootIn));
  EXPECT_FALSE(MapManager::IsShootGoalTutorial());
}

TEST_F(Shot, APauseFreezesTheFlightAndItsSlowMotionGoesOn) {
  SkipLessons();
  StartMatch();
  Kick();
  ASSERT_TRUE(StepUntil([] { return engine::TimeScale() < 1; }, 2));
  const float slow = engine::TimeScale();
  const Vector3 ball = Ball(), camera = match->m_camera->Position();
  PauseFor(3);
  // Exact equality, because no frame has run since the resume. The camera is allowed to drift by
  // up to 1.
  EXPECT_EQ(Ball(), ball);
  EXPECT_THAT(match->m_camera->Position(), IsNear(camera, 1.f));
  StepFrames(1);
  // The pause sets the scale to 0, so the slow value has to be remembered and put back; returning
  // to 1 would cut the slow motion short.
  EXPECT_EQ(engine::TimeScale(), slow);
  EXPECT_TRUE(LinesUpAgain());
}

TEST_F(Shot, APauseThatEndsAsTheShotEndsGivesTheTimeBack) {
  SkipLessons();
  StartMatch();
  Kick();
  ASSERT_TRUE(Reaches(ShootBallBase::State_Wait));
  Hud().OnClickPause();
  StepFrames(1);
  ASSERT_EQ(engine::TimeScale(), 0);
  // The reactions are over by the frame of the resume, which then ends the shot before it thaws.
  match->cameraAnim->Stop();
  PlayerControl::self->Model().StopPlay();
  GameHelper::GetPanelCustom(UIPanelNames::PAUSEUI)->Find<PauseUI>()->OnClickResume();
  StepFrames(1);
  // State_None shows that the shot ended within the single frame since the resume. Whatever the
  // ending and the thaw each do to the time scale, 1 is what has to remain.
  EXPECT_EQ(match->curState, ShootBallBase::State_None);
  EXPECT_EQ(engine::TimeScale(), 1);
  EXPECT_TRUE(LinesUpAgain());
}

TEST_F(Shot, LeavingForTheMenuFromAPausedShotGivesTheTimeBack) {
  SkipLessons();
  StartMatch();
  Kick();
  Hud().OnClickPause();
  StepFrames(1);
  ASSERT_EQ(engine::TimeScale(), 0);
  GameHelper::GetPanelCustom(UIPanelNames::PAUSEUI)->Find<PauseUI>()->OnClickBackMenu();
  StepFrames(2);
  // The scale belongs to the engine, not to the match, so a zero left behind would freeze the menu
  // as well.
  EXPECT_EQ(engine::TimeScale(), 1);
}

TEST_F(Shot, ATackleCostsOneShotAlsoJustAfterAPause) {
  SkipLessons();
  StartMatch();
  Hud().cur_RoleShootTimes[0] = 2;
  // Swaps the drawn course for a fixed one, so that the run past z = 400 goes the same way each
  // time.
  match->HideObstacle();
  match->ShowObstacle(match->obstaclesTamberEasy, 0);
  ASSERT_TRUE(StepUntil([] { return Where().z > 400; }));
  PauseFor(0.5f);
  ASSERT_FALSE(Dribble(true));
  ASSERT_TRUE(LinesUpAgain());
  // From 2 to 1: the tackle is charged once, although a pause came shortly before it.
  EXPECT_EQ(Hud().cur_RoleShootTimes[0], 1);

  ASSERT_FALSE(Dribble(true));
  ASSERT_TRUE(StepUntil([] { return IsShown(UIPanelNames::WORLDCUPRESULTUI); }, 3));
  EXPECT_EQ(DataController::IsFailureTeam(), 1);
}

TEST_F(Shot, ANewAttemptPutsTheParentsOfTheBallBoneBackAsTheyWereOnEntering) {
  SkipLessons();
  StartMatch();
  const Ref<engine::SceneObject> holder = PlayerControl::self->ballPoint;
  // The test moves two levels above the ball's holder, so both must exist before they are read.
  ASSERT_TRUE(holder && holder->Parent() && holder->Parent()->Parent());
  const Ref<engine::SceneObject> parent = holder->Parent(), grandparent = parent->Parent();
  const Vector3 parentAt = parent->LocalPosition(), grandparentAt = grandparent->LocalPosition();
  const engine::Quaternion grandparentTurn = grandparent->LocalRotation();
  parent->SetLocalPosition(parentAt + Vector3{0, 1, 0});
  grandparent->SetLocalPosition(grandparentAt + Vector3{1, 0, 0});
  grandparent->SetLocalRotation(engine::Quaternion::Euler(0, 40, 0) * grandparentTurn);
  match->ResetGame();
  // Compared exactly, as the stored local values are to be put back and not worked out anew.
  EXPECT_EQ(parent->LocalPosition(), parentAt);
  EXPECT_EQ(grandparent->LocalPosition(), grandparentAt);
  EXPECT_EQ(grandparent->LocalRotation(), grandparentTurn);
}

class Courses : public Shot, public testing::WithParamInterface<int> {};

// Each course is played twice: steered, the runner must get through to the ball, and unsteered he
// must be tackled, so no course can be passed by doing nothing.
TEST_P(Courses, EachIsDrawnForItsStageAndCanBeDribbledButNotStrolled) {
  constexpr int kLomas = 108;
  SkipLessons();
  StartMatch(GetParam());
  const bool isLomas = GetParam() == kLomas;
  const ShootPenalty::Courses sets[] = {isLomas ? match->obstaclesLomasEasy : match->obstaclesTamberEasy,
                                        isLomas ? match->obstaclesLomasMedium : match->obstaclesTamberMedium,
                                        isLomas ? match->obstaclesLomasHard : match->obstaclesTamberHard};
  for (int stage = 0; stage < 3; ++stage) {
    DataController::WorldCupPromotionLevel.Set(stage);
    for (int course = 0; course < std::ssize(sets[stage]); ++course) {
      SCOPED_TRACE(sets[stage][course]->Object().Path());
      for (const bool steers : {true, false}) {
        match->ResetGame();
        // Looks at the group the match drew for this stage before the next two lines replace it
        // with the course under test.
        EXPECT_THAT(sets[stage], testing::Contains(match->curObstacleGroup));
        match->HideObstacle();
        match->ShowObstacle(sets[stage], course);
        // Starts the run by hand instead of waiting for the line-up.
        Master::gameState = GameState::Running;
        if (steers) {
          EXPECT_TRUE(Dribble()) << "tackled at " << Where().z;
          EXPECT_NEAR(Where().x, 0, 0.1f);
          match->curShootAnimData->Init();
        } else {
          EXPECT_TRUE(StepUntil([] { return Master::gameState == GameState::Die; }, 10));
        }
      }
    }
  }
}

// One role for each family of courses: 108 runs those of Lomas, 100 those of Tamber.
INSTANTIATE_TEST_SUITE_P(Roles, Courses, testing::Values(100, 108));

/// A player who makes the gesture on each arrow once, a given number of frames after it shows.
class Lesson : public Shot, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Lesson, OneSwipeForEachArrowCarriesTheRunnerThroughToTheShot) {
  const auto [role, reaction] = GetParam();
  StartMatch(role);
  int shownFor = 0;
  const bool reached = StepUntil([&, reaction] {
    const Ref<GuideUI> hint = GuideUI::instance;
    const bool up = hint && hint->Object().IsActiveInTree() && hint->currentGuideGuide != Gesture::none;
    // Counts the frames in a row that an arrow is up. The swipe goes out only when the count
    // equals the reaction, so it is made once for each showing; the arrow must vanish for a frame
    // before another can follow.
    shownFor = up ? shownFor + 1 : 0;
    if (shownFor == reaction) PlayerControl::self->SetGestureId(hint->currentGuideGuide);
    return Master::gameState == GameState::Die || Master::gameMode == GameMode::FIFA;
  });
  ASSERT_TRUE(reached);
  EXPECT_EQ(Master::gameMode, GameMode::FIFA) << "tackled at " << Where().z - match->Object().Position().z
                                              << " in lane " << PlayerControl::self->curPath;
  EXPECT_FALSE(MapManager::IsWorldCupTutorial());
}

// A quick thumb and one that takes two thirds of a second.
INSTANTIATE_TEST_SUITE_P(RolesAndThumbs, Lesson,
                         testing::Combine(testing::Values(100, 108), testing::Values(10, 40)));

}  // namespace
}  // namespace tamber
