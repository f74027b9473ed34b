/*
 * Puts the runner through flight, pad jumps, sprints, rides, swimming and the rope swing, and
 * checks speed, height, duration and what is left behind afterwards. A test lays a road through
 * the shared fixture, starts a mode on the player and steps frames until that mode or a flag ends.
 * Helpers that measure also step frames, so they use up part of the mode they look at, and
 * expected durations allow for that. The rope tests have a fixture of their own, with a gap in the
 * road, and steer by pointer presses instead of gestures.
 */
#include "engine/scene/frame.h"
#include "runner_test.h"

namespace tamber {
namespace {

using Modes = RunnerTest;

TEST_F(Modes, FlightRisesCruisesOverWallsAndLandsInvincible) {
  StartOnOldRoad();
  // The wall is 16 high and stands in the middle lane, so the runner clears it only by flying. The
  // life count below shows that it did not touch him.
  Hazard("Dead_zhuangtou", 800);
  player->StartFly(50, 30, 6, 1);
  EXPECT_EQ(player->role->Parent()->name, "bashou001");
  Swipe(Gesture::up);
  EXPECT_NEAR(MeasureSpeed(), 400, 1);

  // The cruise ends when the state turns to Down, while the Fly mode goes on until he has landed.
  // MeasureSpeed has already used 0.1 s of the flight, hence the subtraction.
  const Leap flight = Follow([&] { return player->flyState != PlayerControl::FlyState::Down; });
  // Height follows speed squared over gravity, as in a plain jump: 50 * 50 / 30 is about 83.3.
  EXPECT_NEAR(flight.peak, 50.f * 50 / 30, 1);
  EXPECT_NEAR(flight.seconds, 6 + 1.3f - 0.1f, 0.05f);
  EXPECT_EQ(player->role->Parent(), player->tr);
  EXPECT_NEAR(player->invincibleTime, 5, 0.05f);
  FollowMode(GameMode::Fly);
  EXPECT_NEAR(Where().y, kSkin, 0.01f);
  // Two of the five invincible seconds have passed on the way down, so three are left once he
  // stands on the ground.
  EXPECT_NEAR(player->invincibleTime, 3, 0.05f);
  EXPECT_EQ(player->life, 3);
  EXPECT_FALSE(player->flyer);
  // The swipe has waited for the ground.
  StepFrame();
  EXPECT_TRUE(player->isJump);
}

TEST_F(Modes, FlightIsCappedAndTheMonkeyKingAlwaysTakesHisCloud) {
  menus->monkeyKing = true;
  StartOnOldRoad();
  player->StartFly(50, 40, 45, 2);
  EXPECT_EQ(player->role->Parent()->name, "yun_01");
  // He asks for 45 seconds and gets 30. The mount's handle turns false when the flight is over,
  // which is what ends the wait.
  EXPECT_NEAR(Follow([&] { return bool(player->flyer); }).seconds, 30, 0.1f);
}

TEST_F(Modes, InterruptedOrRepeatedFlightKeepsTheRiderAndLeavesNoMountBehind) {
  StartOnOldRoad();
  // Counted before any mount exists, so that a mount left over from either flight would show up as
  // an extra child at the end.
  const int parts = player->tr->ChildCount();
  player->StartFly(50, 30, 10, 1);
  StepSeconds(1);
  // The second flight starts while the first is still in the air, and the rider has to move from
  // one mount to the next.
  player->StartFly(50, 40, 10, 2);
  StepSeconds(1);
  EXPECT_EQ(player->role->Parent()->name, "bashou");
  // The sprint breaks off the second flight. The rider must be taken off the mount before it goes,
  // or he would be lost together with it; the ASSERT guards the line that reads his parent.
  player->StartAcc(3, 2);
  StepFrames(2);
  ASSERT_TRUE(player->role);
  EXPECT_EQ(player->role->Parent(), player->tr);
  EXPECT_EQ(player->tr->ChildCount(), parts);
}

TEST_F(Modes, PadThrowsTheRunner40HighAnd800Far) {
  StartOnOldRoad();
  const float from = Where().z;
  player->StartHighJump(40, 40);
  Swipe(Gesture::left);
  // With speed 40 and gravity 40 the peak is 40 * 40 / 40 = 40 and the time 4 * 40 / 40 = 4 s,
  // which at 200 units a second makes the 800 units checked below.
  EXPECT_NEAR(FollowMode(GameMode::HighJump).peak, 40, 0.5f);
  EXPECT_THAT(Where(), IsNear(Vector3{-15, kSkin, from + 800}, 8));
  EXPECT_FALSE(player->isHighJump);
}

TEST_F(Modes, BounceLandsOnItsTargetAndFreesTheLanes) {
  StartOnGround();
  Floor(500, 900, {}, 30);
  // The lanes are locked beforehand, so the last check proves that the landing itself unlocks
  // them.
  player->LockShift();
  player->StartHighJump({0, kSkin, 100}, {0, 30, 600}, 250, 100);
  // From z 100 to 600 at 250 units a second takes 2 seconds.
  EXPECT_NEAR(FollowMode(GameMode::HighJump).seconds, 2, 0.04f);
  EXPECT_THAT(Where(), IsNear(Vector3{0, 30, 600}, 5));
  EXPECT_FALSE(player->isLockShift);
}

TEST_F(Modes, MonkeyThrowEndsOnTheGround) {
  StartOnOldRoad();
  player->StartMonkeyJump(100, 60, 80);
  const Leap leap = FollowMode(GameMode::MonkeyJump);
  // Here the speed is 60 and the gravity 80: 4 * 60 / 80 = 3 s in the air, and 60 * 60 / 80 = 45
  // at the top.
  EXPECT_NEAR(leap.seconds, 3, 0.05f);
  EXPECT_NEAR(leap.peak, 45, 1);
  StepSeconds(1);
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
  EXPECT_NEAR(Where().y, kSkin, 0.01f);
}

TEST_F(Modes, PadRecordsARunTheRideIsNotStartedTwiceAndTheTitansSpeedOutlastsTheRun) {
  StartOnOldRoad();
  player->StartAcc(3, 2);
  // A mode remembered from before the jump would be a sprint. The pad has to overwrite it with a
  // plain run.
  Master::preGameMode = GameMode::Acc;
  player->StartHighJump(40, 40);
  EXPECT_EQ(Master::preGameMode, GameMode::NormalRun);
  FollowMode(GameMode::HighJump);

  player->StartTigerDrive(true);
  const Ref<SceneObject> tiger = player->tigerDrive;
  // A second start during a ride changes nothing: it neither swaps the mount for the other kind
  // nor replaces the object, so the handle still points to the same one.
  player->StartTigerDrive(false);
  EXPECT_TRUE(player->isTiger);
  EXPECT_EQ(player->tigerDrive.Get(), tiger.Get());
  player->EndDriverTiger();

  player->StartTitan();
  StepSeconds(1.5f);
  // The run is torn down while the Titan is active and a new one begins. The speed of 80, instead
  // of the usual 200, is carried over into it.
  player->DestroyAll();
  Start();
  StepSeconds(1);
  EXPECT_NEAR(MeasureSpeed(), 80, 1);
}

TEST_F(Modes, WaterEnteredInFlightHasNoEntrySplashAndEveryExitReusesOneSplash) {
  StartOnOldRoad();
  player->StartFly(50, 30, 5, 1);
  StepFrame();
  // Counted in flight, with the mount already in place, so the later differences come from the
  // water effects alone.
  const int parts = player->tr->ChildCount();
  player->StartSwimRoadMode();
  StepFrame();
  // The wake and the jump splash.
  EXPECT_EQ(player->tr->ChildCount(), parts + 2);
  EXPECT_FALSE(player->modeCtrl->IsSwimStartPlaying());

  for (int exit = 0; exit < 2; ++exit) {
    if (exit > 0) player->StartSwimRoadMode();
    player->ExitSwimRoadMode();
    StepFrame();
    // The wake is gone and the splash stays. Had the second exit made a splash of its own, there
    // would be one more child in the second round.
    EXPECT_EQ(player->tr->ChildCount(), parts + 1) << exit;
  }

  player->StartAcc(3, 2);
  // During a sprint a kick must not start its clip.
  player->KickObject();
  EXPECT_FALSE(Plays("Kick"));
  // Without a point to hang it on, no football is made.
  player->ballPoint = nullptr;
  player->CreateFootball();
  EXPECT_FALSE(player->football);
}

// Runs the same tests on both kinds of road: false gives the older pieces, true a ground piece.
// The constructor may read the parameter because GoogleTest sets it before it builds the fixture.
class OnBothPieces : public RunnerTest, public testing::WithParamInterface<bool> {
 protected:
  OnBothPieces() { GetParam() ? StartOnGround() : StartOnOldRoad(); }
};

INSTANTIATE_TEST_SUITE_P(Runner, OnBothPieces, testing::Bool());

TEST_P(OnBothPieces, SprintTriplesTheSpeedSteersAndLeavesNoStreaksBehind) {
  // Taken before the sprint as the baseline for the last check, which waits a second after the
  // sprint so that its effects have time to go away.
  const int objects = engine::LiveObjectCount();
  player->StartAcc(3, 2);
  EXPECT_NEAR(MeasureSpeed(), 600, 1);
  Swipe(Gesture::right);
  // The sprint lasts 2 seconds, of which MeasureSpeed has used 0.1.
  EXPECT_NEAR(FollowMode(GameMode::Acc).seconds, 1.9f, 0.05f);
  EXPECT_NEAR(Where().x, 15, 0.1f);
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
  StepSeconds(1);
  EXPECT_EQ(engine::LiveObjectCount(), objects);
}

TEST_P(OnBothPieces, ChaserClosesInRepeatsAJumpOnTheSameSpotAndDropsBack) {
  StepSeconds(1);
  player->DoHurt();
  EXPECT_NEAR(hunter->GetDistanceToPlayer(), 80, 1);
  StepSeconds(1.5f);
  EXPECT_EQ(hunter->hunterState, HunterState::Normal);
  EXPECT_NEAR(hunter->GetDistanceToPlayer(), hunter->minDistance, 0.5f);

  Swipe(Gesture::right);
  StepSeconds(0.6f);
  EXPECT_NEAR(hunter->Object().Position().x, 15, 0.1f);
  Swipe(Gesture::up);
  const float spot = Where().z;
  ASSERT_TRUE(StepUntil([&] { return hunter->isJump; }, 1));
  // A step at 200 units a second covers about 3.3 units, so a tolerance of 7 lets the chaser take
  // off within two steps of where the runner did.
  EXPECT_NEAR(hunter->Object().Position().z, spot, 7);

  ASSERT_TRUE(StepUntil([&] { return hunter->hunterState == HunterState::BackoutScreen; }, 5));
  StepSeconds(0.5f);
  // The second hurt comes while the chaser is already dropping back, and has to turn him round
  // again.
  player->DoHurt();
  EXPECT_EQ(hunter->hunterState, HunterState::IntoScreen);
  // Half a second to catch up, five of following, and 95 units to lose at 50 a second.
  EXPECT_NEAR(Follow([&] { return hunter->Object().IsActiveSelf(); }).seconds, 7.2f, 0.3f);
}

TEST_P(OnBothPieces, OfferToReviveWaitsForTheTaunt) {
  StepSeconds(1);
  player->SetDead(DeadMode::Hithead);
  // Long enough for the chaser to reach his taunting place and the camera its target, yet short
  // enough that the offer has not come. It may appear only when the taunt clip has ended.
  StepSeconds(2.5f);
  EXPECT_NEAR(hunter->GetDistanceToPlayer(), hunter->tauntDistance, 0.5f);
  EXPECT_THAT(CameraFollow::self->Object().Position(), IsNear(hunter->cameraTarget->Position(), 0.5f));
  EXPECT_TRUE(menus->offers.empty());
  EXPECT_TRUE(StepUntil([&] { return !menus->offers.empty(); }, 2));
  EXPECT_FALSE(hunter->modeCtrl->IsAnyClipPlaying());
}

TEST_F(Modes, TigerKicksWallsAwayAndGivesTheRiderBack) {
  StartOnOldRoad();
  player->StartTigerDrive(true);
  // The repeated start must not move the rider, who stays on the mount of the first call.
  player->StartTigerDrive(false);
  EXPECT_EQ(player->role->Parent()->name, "Bip001 Head");
  const Ref<SceneObject> wall = Hazard("Dead_zhuangtou");
  // At 300 units a second he covers 150 in this time and so runs through the wall 50 ahead.
  StepSeconds(0.5f);
  EXPECT_FALSE(wall->IsActiveInTree());
  EXPECT_EQ(player->life, 3);
  EXPECT_NEAR(MeasureSpeed(), 300, 1);

  const Ref<SceneObject> tiger = player->tigerDrive;
  player->EndDriverTiger();
  // The mount is not looked for until frames have passed. The handle then reads as empty because
  // the object is gone.
  StepFrames(2);
  EXPECT_FALSE(tiger);
  EXPECT_EQ(player->role->Parent(), player->tr);
  EXPECT_TRUE(Plays("Run"));
}

TEST_F(Modes, SealPlaysAlongWithItsRider) {
  StartOnOldRoad();
  player->StartTigerDrive(false);
  const Ref<engine::ClipPlayer> seal = player->tigerDrive->FindInChildren<engine::ClipPlayer>();
  const std::pair<Gesture, const char*> moves[] = {{Gesture::none, "骑海豹_骑行"},
                                                   {Gesture::left, "骑海豹_左滑"},
                                                   {Gesture::right, "骑海豹_右滑"},
                                                   {Gesture::up, "骑海豹_上跳"}};
  // Mount and rider have to play clips of the same name at the same moment. The second after each
  // check lets a slide or jump finish before the next gesture; the first entry sends no gesture
  // and so shows the riding clip.
  for (const auto& [gesture, clip] : moves) {
    Swipe(gesture);
    EXPECT_TRUE(Plays(clip) && seal->IsPlaying(clip)) << clip;
    StepSeconds(1);
  }
}

TEST_F(Modes, SwimmerHasItsOwnClipsAndIgnoresJumpsWhileDivingIn) {
  StartOnOldRoad();
  player->StartSwimRoadMode();
  // This swipe comes while he is still diving in. It must be dropped and not kept for later, since
  // after a second he is swimming and has not jumped.
  Swipe(Gesture::up);
  StepSeconds(1);
  EXPECT_FALSE(player->isJump);
  EXPECT_TRUE(Plays("游泳_狗刨式"));
  EXPECT_TRUE(player->tr->FindChild("Wake(Clone)")->IsActiveSelf());
  Swipe(Gesture::up);
  EXPECT_TRUE(Plays("游泳上跳"));
  // The wake is hidden while he is above the water but not removed; it goes away with the exit
  // from the water, as the last check shows.
  EXPECT_FALSE(player->tr->FindChild("Wake(Clone)")->IsActiveSelf());
  StepSeconds(2);

  const Vector3 drowned = Where();
  player->SetDead(DeadMode::River);
  player->SurrectionPlayer();
  // Revival from the river puts him 200 units back along the road and 5 above the place where he
  // drowned.
  EXPECT_THAT(Where(), IsNear(drowned + Vector3{0, 5, -200}, 0.01f));
  player->ExitSwimRoadMode();
  StepSeconds(0.7f);
  EXPECT_TRUE(Plays("Run"));
  EXPECT_FALSE(player->tr->FindChild("Wake(Clone)"));
}

/// A gap from z 160 to 660, and a rope road that begins at 100.
class Rope : public RunnerTest {
 protected:
  Rope() {
    map->curMap = OldPiece(-150, 3000);
    Floor(-150, 160);
    Pit(160, 660);
    // The far bank is centred at z 1830 and 2340 long, so it reaches from 660 to 3000, with its
    // top at height 0.
    Box("bank", {0, -50, 1830}, {50, 100, 2340});
  }

  // Runs up to the start of the rope road and hands the runner over to the swing. Settings on the
  // map or the swing are made before this call. It starts the run afresh, so a test may call it
  // once per hop.
  void Enter() {
    Start();
    StepUntil([&] { return Where().z >= 100; });
    Swing().OnEnter({0, kSkin, 100}, -70, 80);
  }
  // Leaves the pointer as it was set, so a press lasts on through later steps until a call with
  // false lifts it.
  static void Hold(bool down, float seconds) {
    engine::input::FeedPointerButton(down, {360, 640});
    StepSeconds(seconds);
  }
  PlayerRopeFlap& Swing() { return player->ropeFlap; }
};

TEST_F(Rope, HeldSwingLetsGoAtItsEndAngleAndCrossesTheGap) {
  Enter();
  StepSeconds(0.3f);
  Hold(true, 0.5f);
  ASSERT_EQ(Swing().curState, PlayerRopeFlap::State_Pendulum);
  const Vector3 top = Swing().ropeTopPoint;
  // While he swings, the runner stays on a circle round the top of the rope, whose radius is the
  // length of the offset.
  EXPECT_NEAR(Distance(Where(), top), Swing().offset.Length(), 0.01f);
  // The pointer is still down here. The swing ends by reaching its greatest angle from straight
  // down, not by a release.
  StepUntil([&] { return Swing().curState == PlayerRopeFlap::State_Fall; });
  EXPECT_NEAR(Angle(Where() - top, Vector3::kDown), Swing().maxAngle, 0.01f);

  FollowMode(GameMode::RopeFlap);
  EXPECT_TRUE(Master::IsRunning());
  EXPECT_NEAR(Where().z, 160 + 700 + 60, 40);
  EXPECT_NEAR(Where().y, kSkin, 0.01f);
  // The swing tilts the runner and turns the camera. Both must be back at rest after the landing,
  // or the plain run would go on with them askew.
  EXPECT_THAT(player->role->Up(), IsNear(Vector3::kUp, 1e-3f));
  EXPECT_EQ(Swing().curCameraSphereAngle, 0);
}

TEST_F(Rope, RunnerWhoNeverPressesFallsAndIsRevivedHangingInTheAir) {
  Enter();
  ASSERT_TRUE(StepUntil([&] { return !menus->offers.empty(); }));
  EXPECT_EQ(player->deadMode, DeadMode::Falloff);
  player->SurrectionPlayer();
  StepSeconds(3);
  // He is put back at jump height above the road and must still hang there after three seconds,
  // with the hint to press shown, since falling again would only cost him another life.
  EXPECT_NEAR(Where().y, kSkin + Swing().jumpHeight, 0.01f);
  EXPECT_EQ(menus->hint, Gesture::Press);
  Hold(true, 0.3f);
  FollowMode(GameMode::RopeFlap);
  EXPECT_TRUE(Master::IsRunning());
  EXPECT_GT(Where().z, 660);
}

TEST_F(Rope, TutorialWaitsForALongPressAndFreezesWhenTheFingerLifts) {
  map->isRunRopeTutorial = true;
  Enter();
  StepSeconds(2);
  EXPECT_TRUE(Swing().IsTutorialPause());
  EXPECT_NEAR(Where().y, Swing().jumpHeight, 0.2f);
  // A tap of 0.1 s is too short to count as the long press, so the lesson goes on waiting.
  Hold(true, 0.1f);
  Hold(false, 0.1f);
  EXPECT_TRUE(Swing().IsTutorialPause());

  Hold(true, 0.7f);
  Hold(false, 0.1f);
  // Compared exactly, without a tolerance: once the finger is up, the position must not change at
  // all, however many frames pass.
  const Vector3 frozen = Where();
  StepSeconds(1);
  EXPECT_EQ(Where(), frozen);
  EXPECT_TRUE(Swing().IsGamePause());
  Hold(true, 0.5f);
  FollowMode(GameMode::RopeFlap);
  EXPECT_GT(Where().z, 660);
  EXPECT_FALSE(map->isRunRopeTutorial);
  // The lesson halts and resumes the runner's clips, and a clip left at another speed would spoil
  // the run that follows.
  for (const engine::ClipState& clip : player->modeCtrl->ani->States()) EXPECT_EQ(clip.speed, 1) << clip.name;
}

TEST_F(Rope, APausedSwingHoldsTheRopesPoseAndTheCamerasTurn) {
  map->isRunRopeTutorial = true;
  Enter();
  ASSERT_TRUE(StepUntil([&] { return Swing().IsTutorialPause(); }));
  Hold(true, 0.25f);
  ASSERT_EQ(Swing().curState, PlayerRopeFlap::State_Pendulum);
  // The rope's throw ends while the runner's own clip still plays, so the swing loop has not begun.
  const Ref<SceneObject> rope = player->tr->FindChild(Swing().tamberRopeName);
  const Ref<engine::ClipPlayer> ropeClips = rope->FindInChildren<engine::ClipPlayer>();
  // Four times the speed brings the rope's throw to its end within the next tenth of a second,
  // while the runner's own clip is still going.
  for (engine::ClipState& state : ropeClips->States()) state.speed = 4;
  Hold(true, 0.1f);
  ASSERT_FALSE(ropeClips->IsPlaying());
  const Ref<SceneObject> coil = rope->FindDescendant("coil");
  ASSERT_GT(coil->LocalScale().y, 0.9f) << "the thrown rope is at its full length";

  Hold(false, 0.1f);
  ASSERT_TRUE(Swing().IsGamePause());
  const float orbit = Swing().curCameraSphereAngle;
  // The camera must still have room to turn. At its limit it would stand still anyway, and the
  // comparison after the pause would prove nothing.
  ASSERT_LT(orbit, Swing().maxCameraSphereAngle);
  StepSeconds(1);
  EXPECT_EQ(Swing().curCameraSphereAngle, orbit);
  EXPECT_GT(coil->LocalScale().y, 0.9f) << "the rope is not thrown again while the swing waits";
}

TEST_F(Rope, TutorialNeverHaltsTheRunnerUpsideDown) {
  // Enough hops that a jump chosen at random would have been the somersault.
  for (int hop = 0; hop < 8; ++hop) {
    // Set anew for each hop, because a finished lesson clears the flag.
    map->isRunRopeTutorial = true;
    Enter();
    ASSERT_TRUE(StepUntil([&] { return Swing().IsTutorialPause(); }));
    StepSeconds(0.5f);
    const Ref<SceneObject> hips = player->role->FindDescendant("hips");
    ASSERT_TRUE(hips);
    // A dot product above 0.5 means that the hips lean less than 60 degrees from upright.
    EXPECT_GT(Dot(hips->Up(), Vector3::kUp), 0.5f) << "hop " << hop;
    Swing().OnFinished();
    Swing().isRopeFlap = false;
  }
}

TEST_F(Rope, TheFallAfterASwingGoesOnAtTheSpeedThatItsStyleNames) {
  // Makes one whole hop with the given style and returns the forward speed over the first tenth of
  // a second of the fall. The pointer stays down until the swing ends by itself, so each hop lets
  // go at the same angle. The swing is then finished by hand, which leaves it ready for the next
  // hop.
  const auto fallSpeed = [&](FallForwrdSpeedStyle style, float velocity) {
    Swing().fallForwardSpeedStyle = style;
    Swing().velocity = velocity;
    Enter();
    StepSeconds(0.3f);
    engine::input::FeedPointerButton(true, {360, 640});
    EXPECT_TRUE(StepUntil([&] { return Swing().curState == PlayerRopeFlap::State_Fall; }));
    const float from = Where().z;
    StepSeconds(0.1f);
    const float speed = (Where().z - from) / 0.1f;
    Hold(false, 0.1f);
    Swing().OnFinished();
    Swing().isRopeFlap = false;
    return speed;
  };
  using enum FallForwrdSpeedStyle;
  // Measured first, because two of the later expectations add this speed to 200 or 90.
  const float carried = fallSpeed(分速度, 0);
  EXPECT_GT(carried, 100) << "the forward part of the speed at which the runner lets go";
  EXPECT_NEAR(fallSpeed(默认主角速度, 0), 200, 0.5f);
  EXPECT_NEAR(fallSpeed(默认主角速度加分速度, 0), carried + 200, 0.5f);
  EXPECT_NEAR(fallSpeed(自定义主角速度, 90), 90, 0.5f);
  EXPECT_NEAR(fallSpeed(自定义主角速度加分速度, 90), carried + 90, 0.5f);
}

TEST_F(Rope, StalledSwingStillFallsToARealPlace) {
  Swing().maxAngle = 80;
  // Thirty-one accelerations from 3000 to 3390, each with a start speed of a hundredth of it, vary
  // how the swing nears 80 degrees. A swing that runs out of speed before that angle must let go
  // all the same.
  for (float accelerate = 3000; accelerate < 3400; accelerate += 13) {
    Swing().accelerate = accelerate;
    Swing().m_startSpeed = accelerate / 100;
    Enter();
    Hold(true, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return Swing().curState == PlayerRopeFlap::State_Fall; }));
    Hold(false, 0.1f);
    // A speed that is not a number would spread into the position and stay there, so checking the
    // place shortly after the release is enough.
    ASSERT_TRUE(IsFinite(Where()));
  }
}

}  // namespace
}  // namespace tamber
