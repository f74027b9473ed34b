/*
 * Steps the game frame by frame and checks what trails the runner: the chase camera, the floating
 * pet, the chaser and the shadow. The camera tests share a fixture that is already two seconds
 * into a run, and judge the framing by the camera's offset from its target or by viewport
 * coordinates. The pet and chaser tests put boxes, floors and pits in the way and mostly measure
 * against the runner, who keeps moving. Settings that a start or an init call reads have to be in
 * place before that call.
 */
#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foundation/heard_log.h"
#include "leveldata/records/obstacle_records.h"
#include "player/camera/camera_triggers.h"
#include "player/camera/smooth_shake_effect.h"
#include "player/companions/fairy_control.h"
#include "runner_test.h"

namespace tamber {
namespace {

class ChaseCamera : public RunnerTest {
 protected:
  // The two seconds let the damped camera settle, so that a test may compare the framing at once
  // with a tolerance of 0.1.
  ChaseCamera() {
    StartOnOldRoad();
    StepSeconds(2);
  }

  Vector3 Offset() const { return camera->Object().Position() - camera->target->Position(); }
  template <class Kind>
  Ref<Kind> TriggerAhead() {
    // The box is 80 wide and 1 deep, so the runner crosses it in whichever lane he is. It must be
    // a trigger, or he would run into it as into a wall.
    const Ref<SceneObject> box = Box("view", Where() + Vector3{0, 5, 50}, {80, 50, 1});
    box->Find<engine::Collider>()->SetTrigger(true);
    return box->Add<Kind>();
  }

  /// The highest point on screen of the meshes below `object`, in their present pose, leaving out the rider.
  float ScreenTopOf(const SceneObject& object) const {
    // Zero is the lower edge of the viewport, so an object wholly below the frame counts as
    // reaching no higher than that edge.
    float top = 0;
    for (const Ref<engine::MeshRenderer>& renderer : object.FindAllInChildren<engine::MeshRenderer>()) {
      if (player->role && renderer->Object().IsInside(*player->role)) continue;
      const engine::Mesh& mesh = *renderer->mesh;
      const auto skinned = renderer.As<engine::SkinnedRenderer>();
      for (int vertex = 0; vertex < mesh.VertexCount(); ++vertex) {
        const Vector3 rest = mesh.positions[vertex];
        Vector3 at = renderer->Object().WorldMatrix().TransformPoint(rest);
        // Weights are used only if there is one entry for each vertex. Otherwise the rigid
        // transform computed above stands.
        if (skinned && std::ssize(mesh.skin) == mesh.VertexCount()) {
          at = {};
          const engine::BoneWeights& weights = mesh.skin[vertex];
          for (size_t k = 0; k < weights.bones.size(); ++k) {
            const size_t bone = weights.bones[k];
            // The bind pose carries the vertex from mesh space into the bone's space, and the
            // bone's matrix carries it on into the world. The results are blended by weight:
            // heights 10 and 14 with weights 0.75 and 0.25 give 11.
            const engine::Matrix4 pose = skinned->bones[bone]->WorldMatrix() * (*skinned->bindPoses)[bone];
            at += pose.TransformPoint(rest) * weights.weights[k];
          }
        }
        top = std::max(top, camera->cam->WorldToViewport(at).y);
      }
    }
    return top;
  }

  // Initialised after the RunnerTest base and before the constructor body, so the camera has to
  // exist by the time the base is built.
  Ref<CameraFollow> camera = CameraFollow::self;
};

TEST_F(ChaseCamera, KeepsTheRunnerInTheLowerMiddleAndHoldsStillAtADeath) {
  EXPECT_THAT(Offset(), IsNear(Vector3{0, 20, -65}, 0.1f));
  const Vector3 feet = camera->cam->WorldToViewport(Where());
  EXPECT_NEAR(feet.x, 0.5f, 0.001f);
  EXPECT_NEAR(feet.y, 0.27f, 0.01f);

  const Vector3 atDeath = camera->Object().Position();
  player->SetDead(DeadMode::River);
  // Moves the dead runner well away, down and forward. A camera that still followed him would
  // shift within the next second, and the comparison below is exact.
  player->tr->MoveInWorld({0, -50, 50});
  StepSeconds(1);
  EXPECT_EQ(camera->Object().Position(), atDeath);
}

// The flyer pickup's flight and the opening flight of the start-flyer prop, from take-off to a second after
// landing: the camera rises and widens with the flight and comes down with it, never left behind.
TEST_F(ChaseCamera, KeepsAFlyingRunnerInViewFromTakeOffToLanding) {
  for (const auto& [gravity, type] : {std::pair{30.f, 1}, std::pair{40.f, 2}}) {
    SCOPED_TRACE(type);
    player->StartFly(50, gravity, 5, type);
    bool landed = false;
    float lowest = 1, highest = 0;
    // The cap of 720 frames turns a flight that never ends into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 60 * 12 && !landed; ++frame) {
      StepFrame();
      landed = !InMode(GameMode::Fly);
      const Vector3 feet = camera->cam->WorldToViewport(Where());
      // A point behind the camera can still project to plausible x and y values, so the depth is
      // checked before them.
      ASSERT_GT(feet.z, 0) << "at frame " << frame;
      ASSERT_NEAR(feet.x, 0.5f, 0.1f) << "at frame " << frame;
      lowest = std::min(lowest, feet.y);
      highest = std::max(highest, feet.y);
    }
    ASSERT_TRUE(landed);
    StepSeconds(1);
    EXPECT_NEAR(camera->cam->WorldToViewport(Where()).y, 0.27f, 0.02f);
    // In the lower half, as on foot (0.27): never a speck near the horizon nor lost under the frame.
    EXPECT_GT(lowest, 0.1f) << highest;
    EXPECT_LT(highest, 0.45f) << lowest;
  }
}

// The glider's sail hangs between the camera and the road. Over the glide the road must show above it from
// 140 ahead on, the reach in which a player sees where the flight comes down.
TEST_F(ChaseCamera, TheGlidersSailLeavesTheRoadAheadInSight) {
  constexpr int kGlider = 1;
  constexpr float kSightAhead = 140;
  const float ground = Where().y;
  player->StartFly(50, 30, 5, kGlider);
  // The loop below dereferences the flyer, so the test has to stop here if there is none.
  ASSERT_TRUE(player->flyer);
  int forwardFrames = 0;
  for (int frame = 0; frame < 60 * 5 && InMode(GameMode::Fly); ++frame) {
    StepFrame();
    // Take-off and landing are left out; the sail is judged during the level part of the flight.
    if (player->flyState != PlayerControl::FlyState::Forward) continue;
    ++forwardFrames;
    // The runner is in the air, so the point 140 ahead of him is brought down to the height he had
    // before take-off. On flat ground, farther points appear higher on screen, so this nearest one
    // stands for the rest.
    const Vector3 road = (Where() + player->tr->Forward() * kSightAhead).WithY(ground);
    ASSERT_GT(camera->cam->WorldToViewport(road).y, ScreenTopOf(*player->flyer)) << "at frame " << frame;
  }
  // Without this, a flight that hardly entered the forward state would pass with next to nothing
  // checked.
  EXPECT_GT(forwardFrames, 60);
}

TEST_F(ChaseCamera, TriggersReframeItAndARestoreKeepsOnlyTheirDampings) {
  const Ref<ChangeCameraAttri> wide = TriggerAhead<ChangeCameraAttri>();
  wide->disMulti = 2;
  wide->shiftAngle = 350;
  StepSeconds(4);
  // The distance factor 2 turns 65 behind into 130 and leaves the height at 20. The angle 350
  // counts as 350 - 360 = -10, which matches the sideways offset.
  EXPECT_THAT(Offset(), IsNear(Vector3{-10, 20, -130}, 0.1f));

  camera->Init();
  // Serialising a fresh recorder gives a record with its fields filled in, so just the two that
  // matter here are changed. The position repeats the one that TriggerAhead gives its box, which
  // keeps the trigger in the runner's path after loading.
  CameraParameterRecorderData stored =
      SceneObject::Create("close")->Add<CameraParameterRecorder>()->Serialize();
  stored.localPosition = Where() + Vector3{0, 5, 50};
  stored.distance = 30;
  TriggerAhead<CameraParameterRecorder>()->Deserialize(stored);
  StepSeconds(4);
  EXPECT_THAT(Offset(), IsNear(Vector3{0, 5, -30}, 0.1f));

  const Ref<CameraParameterRecorder> restore = TriggerAhead<CameraParameterRecorder>();
  // A restoring trigger brings back the usual height and distance, yet its own damping of 7 stays
  // on the camera.
  restore->restoreParam = true;
  restore->heightDamping = 7;
  StepSeconds(4);
  EXPECT_THAT(Offset(), IsNear(Vector3{0, 20, -65}, 0.1f));
  EXPECT_EQ(camera->heightDamping, 7);
}

TEST_F(ChaseCamera, EveryPresetShakesAndComesToRestAndAnUnknownOneDoesNothing) {
  const SceneObject& lens = camera->cam->Object();
  for (const int id : {0, 1, 2, 3, 4, 5}) {
    camera->ShowSmoothCameraShake(id);
    StepFrame();
    // Presets 1 to 4 exist; 0 and 5 are the ids just outside that range. The shake moves the lens
    // in its parent's space, so it can be told apart from the camera's own travel.
    EXPECT_EQ(lens.LocalPosition() != Vector3::kZero, id >= 1 && id <= 4) << id;
    StepSeconds(1);
    EXPECT_EQ(lens.LocalPosition(), Vector3::kZero) << id;
  }
}

TEST_F(ChaseCamera, RefusedShakesNameTheirFaultASprintKeepsTheFramingAndASmallDeviceSeesLess) {
  const HeardLog log;
  camera->ShowSmoothCameraShake(0);
  camera->ShowSmoothCameraShake(9);
  // Preset ids start at 1, so entry 0 of the list is preset 1. With no loops to play, it has to be
  // refused with a message and leave the lens where it is.
  camera->Object().Find<SmoothShakeEffect>()->shakeList.at(0).loopTimer = 0;
  camera->ShowSmoothCameraShake(1);
  StepFrame();
  EXPECT_EQ(camera->cam->Object().LocalPosition(), Vector3::kZero);
  EXPECT_THAT(log.lines,
              testing::IsSupersetOf({"震屏shakeId=0不存在", "震屏shakeId=9不存在", "震屏循环次数必须大于0"}));

  player->StartAcc(3, 2);
  StepFrame();
  EXPECT_EQ(camera->disMulti, 1);
  EXPECT_EQ(camera->heightMulti, 1);

  // Init reads the memory size, so it is set first and Init is called again. The fog then ends at
  // 800, short of the far clip at 1000.
  engine::Env().memoryMegabytes = 512;
  camera->Init();
  EXPECT_EQ(camera->cam->farClip, 1000);
  EXPECT_EQ(engine::WorldFog().start, 500);
  EXPECT_EQ(engine::WorldFog().end, 800);
}

using Followers = RunnerTest;

TEST_F(Followers, PetFloatsBesideTheRunnerDodgesAWallAndIsGoneInARunWithoutOne) {
  StartOnOldRoad();
  const Ref<FairyControl> fairy = FairyControl::self;
  menus->hasPet = true;
  fairy->InitFairy();
  StepFrame();
  const auto offset = [&] { return fairy->fairy->Position() - Where(); };
  // The tolerance leaves about one unit for the floating.
  EXPECT_THAT(offset(), IsNear(Vector3{6, 18, -10}, 1.01f));

  // The sign is centred on the pet's own line, from x 3 to 9 and 14 to 22 above the runner's feet.
  // The pet has to swing from about 6 to beyond 17 and then return.
  Box("sign", Where() + Vector3{6, 18, 100}, {6, 8, 2})->tag = "Dead_zhuangtou";
  EXPECT_TRUE(StepUntil([&] { return offset().x > 17; }, 2));
  EXPECT_TRUE(StepUntil([&] { return offset().x < 6.5f; }, 2));

  // Taken before the removal, since the reference itself must turn false once the pet is gone.
  const Ref<SceneObject> pet = fairy->fairy;
  menus->hasPet = false;
  fairy->InitFairy();
  StepFrame();
  EXPECT_FALSE(pet || fairy->IsEnabled());
}

TEST_F(Followers, PetRisesOverATigerAndDucksUnderABusThatBlocksBothSides) {
  StartOnOldRoad();
  const Ref<FairyControl> fairy = FairyControl::self;
  menus->hasPet = true;
  fairy->InitFairy();
  StepFrame();
  const auto offset = [&] { return fairy->fairy->Position() - Where(); };
  const Vector3 usual = offset();
  player->StartTigerDrive(true);
  StepFrame();
  EXPECT_NEAR(offset().y - usual.y, 17, 0.01f);
  player->EndDriverTiger();
  StepFrame();

  const Ref<SceneObject> bus = SceneObject::Create("bus");
  // The roof reaches from x -24 to 36, so a dodge to either side is blocked and down is the way
  // left.
  Box("roof", Where() + Vector3{6, 18, 100}, {60, 8, 2}, bus)->tag = "Dead_zhuangtou";
  // Down is so short a dodge that it turns back at once.
  float lowest = usual.y, widest = 0;
  // The extremes are gathered over 120 frames because a look at one chosen moment could miss the
  // dip.
  for (int frame = 0; frame < 120; ++frame) {
    StepFrame();
    lowest = std::min(lowest, offset().y);
    widest = std::max(widest, std::abs(offset().x - usual.x));
  }
  EXPECT_LT(lowest, usual.y - 0.05f);
  EXPECT_LT(widest, 0.01f);
  StepSeconds(2);
  EXPECT_THAT(offset(), IsNear(usual, 0.01f));
}

TEST_F(Followers, ChaserEntersFromThePieceBehindAndStopsAtAPit) {
  map->preMap = OldPiece(-1000, -20);
  map->curMap = OldPiece(-20, 1000);
  Floor(-1000, 400);
  Pit(400, 1000);
  Start();
  player->DoHurt();
  // Near the start, 80 behind the runner lies before -20 and so on the previous piece.
  EXPECT_NEAR(hunter->Object().Position().z, Where().z - 80, 0.01f);
  ASSERT_TRUE(StepUntil([&] { return !hunter->Object().IsActiveSelf(); }, 4));
  // When the runner comes to the pit's edge at 400, the chaser is minDistance behind him, and that
  // is where he is switched off.
  EXPECT_NEAR(hunter->Object().Position().z, 400 - hunter->minDistance, 5);
}

TEST_F(Followers, ChaserEnteringFromAnOlderPieceStandsOnItsLineWhateverTheRunnersLane) {
  map->preMap = OldPiece(-1000, -20);
  map->curMap = OldPiece(-20, 1000);
  Floor(-1000, 1000);
  Start();
  Swipe(Gesture::left);
  // The piece begins at -20, so at z 60 the runner would be exactly 80 into it. At z 50 the chaser
  // enters at -30, still on the older piece, where he takes the middle line and not the runner's
  // lane.
  ASSERT_LT(Where().z, 60) << "the runner is less than 80 into its piece";
  player->DoHurt();
  EXPECT_NEAR(hunter->Object().Position().x, 0, 0.01f);
  EXPECT_NEAR(hunter->Object().Position().z, Where().z - 80, 0.01f);
}

TEST_F(Followers, ChaserOverAPitRefusesToTauntAndTheDeathDoesNotWait) {
  map->preMap = OldPiece(-1000, -20);
  map->curMap = OldPiece(-20, 1000);
  // The pit lies under the previous piece, just where the chaser would appear.
  Pit(-1000, -20);
  Floor(-20, 1000);
  Start();
  const HeardLog log;
  player->SetDead(DeadMode::Hithead);
  EXPECT_FALSE(hunter->Object().IsActiveSelf());
  EXPECT_THAT(log.lines, testing::Contains("Hunter taunt false"));
  StepSeconds(2.5f);
  EXPECT_THAT(menus->offers, testing::ElementsAre(false)) << "the offer comes after the death clip alone";
}

TEST_F(Followers, ChaserThatLosesTheDeadRunnerMidTauntEndsTheWait) {
  StartOnOldRoad();
  StepSeconds(1);
  const HeardLog log;
  player->SetDead(DeadMode::Hithead);
  ASSERT_TRUE(hunter->Object().IsActiveSelf());
  StepFrame();
  // Puts the runner out of the chaser's reach while the taunt is under way. The offer must still
  // come once, as the taunt can no longer end by itself.
  player->tr->MoveInWorld({0, 0, 500});
  StepFrame();
  EXPECT_FALSE(hunter->Object().IsActiveSelf());
  EXPECT_THAT(log.lines, testing::Contains("超出范围"));
  StepSeconds(2.5f);
  EXPECT_THAT(menus->offers, testing::ElementsAre(false));
}

TEST_F(Followers, ChaserCrossesFromAnOlderPieceOntoAGroundPiece) {
  StartOnGround();
  map->preMap = OldPiece(-1000, -150);
  Floor(-1000, -150);
  ground->Reset(1);
  // Ten past the seam at -150: the chaser enters 80 behind, near -220, on the old piece and has to
  // change his state as he crosses.
  player->tr->SetPosition(Vector3{0, kSkin, -140});
  StepFrame();
  player->DoHurt();
  EXPECT_EQ(hunter->characterState, kOldRoad);
  EXPECT_NEAR(hunter->GetDistanceToPlayer(), 80, 0.1f);
  StepSeconds(2);
  EXPECT_EQ(hunter->characterState, kNewRoad);
  EXPECT_NEAR(Where().z - hunter->Object().Position().z, hunter->minDistance, 0.5f);
}

TEST_F(Followers, TheFollowingChaserLeavesTheRunnerInSightInEveryLane) {
  // His model from the feet to the hat's crown, as wide as its brim.
  constexpr float kHatCrown = 16.5f, kBrimRadius = 2.7f;
  // Samples 101 points of the line of sight and returns the smallest distance to the upright axis
  // of the model. A result above the brim's radius means that the line passes clear of him.
  const auto clearance = [](Vector3 eye, Vector3 point, Vector3 foot, Vector3 crown) {
    float nearest = 1e9f;
    for (int step = 0; step <= 100; ++step) {
      const Vector3 onSight = eye + (point - eye) * (step / 100.f);
      // The nearest point of the axis has the same height, held between feet and crown. With the
      // feet at 0, a sight point at height 20 is measured to the crown at 16.5, one at height 8
      // straight across.
      const float along = std::clamp(onSight.y, foot.y, crown.y);
      nearest = std::min(nearest, (onSight - foot.WithY(along)).Length());
    }
    return nearest;
  };
  for (const Gesture lane : {Gesture::none, Gesture::left, Gesture::right}) {
    SCOPED_TRACE(engine::EnumName(lane));
    StartOnOldRoad();
    if (lane != Gesture::none) Swipe(lane);
    StepSeconds(0.5f);
    player->DoHurt();
    // Waits until the entrance is over, since the view is judged while he follows steadily.
    ASSERT_TRUE(StepUntil([&] { return hunter->hunterState == HunterState::Normal; }, 3));
    StepSeconds(0.5f);
    const SceneObject& model = *hunter->Object().FindChild("HunterModel");
    const Vector3 eye = CameraFollow::self->cam->Object().Position();
    const Vector3 foot = model.Position(), crown = foot + Vector3{0, kHatCrown, 0};
    for (const float height : {2.f, 5.f, 8.f})
      EXPECT_GT(clearance(eye, Where() + Vector3{0, height, 0}, foot, crown), kBrimRadius) << height;
    EXPECT_NEAR(hunter->shadow->Position().x, foot.x, 0.01f) << "his shadow is under him";
    EXPECT_LT(std::abs(foot.x), 15) << "he stays on the road";
  }
}

TEST_F(Followers, ShadowStaysOnTheGroundUnderAJump) {
  StartOnOldRoad();
  Swipe(Gesture::up);
  StepSeconds(0.4f);
  // Sampled in mid-jump: the shadow shares the runner's x and z but keeps height 0.
  EXPECT_THAT(player->shadow->Child(0)->Position(), IsNear(Where().WithY(0), 0.01f));
}

}  // namespace
}  // namespace tamber
