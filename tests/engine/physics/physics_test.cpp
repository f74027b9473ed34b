/*
 * Checks the character controller, triggers, rigid bodies and the ray and sphere queries. The
 * tests build small scenes under world, step frames and compare positions or the names that a
 * Feeler has noted. Each test runs with world at 0 and again at 500,000 units along z, so places
 * are given and measured relative to world. A walker exists only after AddWalker, which Walk and
 * Where rely on.
 */
#include <fmt/core.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kSkin = 0.1f;

/// Writes down the names of what it meets.
class Feeler : public Component {
 public:
  void WhenTriggered(Collider& other) override { Note(triggered, other); }
  void WhenCollided(const Contact& contact) override { Note(collided, *contact.collider); }
  void WhenControllerHit(const Contact& contact) override { Note(hit, *contact.collider); }

  std::vector<std::string> triggered, collided, hit;
  std::function<void(SceneObject&)> react;

 private:
  // The name is noted first because react may destroy the other object, or even this one. Nothing
  // may touch either after the call.
  void Note(std::vector<std::string>& names, Collider& other) {
    names.push_back(other.Object().name);
    if (react) react(other.Object());
  }
};

/// Everything stands `GetParam()` units down the road.
class Physics : public testing::TestWithParam<float> {
 protected:
  Physics() { world->SetLocalPosition({0, 0, GetParam()}); }

  Ref<SceneObject> Place(std::string name, Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), world);
    object->SetLocalPosition(position);
    return object;
  }
  Ref<SceneObject> Box(std::string name, Vector3 center, Vector3 size, bool isTrigger = false) {
    const Ref<SceneObject> object = Place(std::move(name), center);
    const Ref<BoxCollider> box = object->Add<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(isTrigger);
    return object;
  }
  // The top lies at height 0, and the box reaches from z = -1000 to 2000.
  void Floor() { Box("floor", {0, -1, 500}, {100, 2, 3000}); }
  /// A strip of triangles 100 wide through points given as (z, y).
  Ref<SceneObject> Strip(const std::vector<Vector2>& profile) {
    auto mesh = std::make_shared<Mesh>();
    for (const Vector2 point : profile) {
      // Each point adds two vertices, n at x = -50 and n + 1 at x = 50. From the second point on,
      // two triangles join them to the pair before: with n = 2 these are (0, 2, 1) and (1, 2, 3).
      const int n = mesh->VertexCount();
      mesh->positions.insert(mesh->positions.end(), {{-50, point.y, point.x}, {50, point.y, point.x}});
      if (n > 0) mesh->triangles.insert(mesh->triangles.end(), {n - 2, n, n - 1, n - 1, n, n + 1});
    }
    const Ref<SceneObject> strip = Place("strip", {});
    strip->Add<MeshCollider>()->SetMesh(mesh);
    return strip;
  }
  void AddWalker(Vector3 position = {0, kSkin, 0}) {
    walker = Place("walker", position);
    controller = walker->Add<CharacterController>();
    // With height 10 and its center at 5, the capsule has its foot at the object's origin and its
    // head 10 above. At rest the origin hovers one skin width over the ground, hence the default
    // position.
    controller->SetRadius(1.5f);
    controller->SetHeight(10);
    controller->SetCenter({0, 5, 0});
    controller->skinWidth = kSkin;
    controller->stepOffset = 1;
    feeler = walker->Add<Feeler>();
  }
  void Walk(Vector3 motion, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      StepFrame();
      controller->Move(motion);
    }
  }
  // Near 500,000 neighbouring floats lie 1/32 apart, coarser than the 0.01 that the tests allow,
  // so the difference is taken between exact positions.
  Vector3 Where() const { return walker->ExactPosition() - world->ExactPosition(); }
  Vector3 InWorld(Vector3 local) const { return local + world->Position(); }

  Ref<SceneObject> world = SceneObject::Create("world");
  Ref<SceneObject> walker;
  Ref<CharacterController> controller;
  Ref<Feeler> feeler;
};

INSTANTIATE_TEST_SUITE_P(NearAndFar, Physics, testing::Values(0.f, 500'000.f));

TEST_P(Physics, ControllerLandsAndCrossesSeamsWithoutLosingPaceOrFooting) {
  // The strip ends at z = 100, just where the box begins, so the walk crosses seams between
  // triangles and one between two colliders.
  Strip({{-10, 0}, {3, 0}, {40, 0}, {41, 0}, {100, 0}});
  Box("floor", {0, -1, 850}, {100, 2, 1500});
  AddWalker({0, 30, 0});
  // Seven frames bring the walker from 30 down to 2, still in the air; the eighth lands it.
  Walk({0, -4, 0}, 7);
  EXPECT_FALSE(controller->IsGrounded());
  Walk({0, -4, 0}, 1);
  for (int frame = 0; frame < 100; ++frame) {
    ASSERT_TRUE(controller->IsGrounded()) << frame;
    // Every other frame has no downward motion at all, and the walker must count as grounded in
    // those too.
    Walk({0.25f, frame % 2 ? 0 : -0.2f, 5}, 1);
    ASSERT_FALSE(controller->TouchedSides()) << frame;
  }
  EXPECT_THAT(Where(), IsNear(Vector3{25, kSkin, 500}, 0.01f));
  // Velocity is per second: 0.25 and 5 a frame at 60 frames a second give 15 and 300.
  EXPECT_THAT(controller->Velocity(), IsNear(Vector3{15, 0, 300}, 0.01f));
  Walk({0, 0.5f, 5}, 1);
  EXPECT_FALSE(controller->IsGrounded());
}

TEST_P(Physics, ControllerClimbsAGentleSlopeAtFullPaceButNotASteepOne) {
  // The first slope rises 60 over 100, about 31 degrees; the second rises 60 over 20, about 72
  // degrees.
  Strip({{-10, 0}, {20, 0}, {120, 60}, {200, 60}, {220, 120}});
  AddWalker();
  Walk({0, -0.2f, 5}, 30);
  // 30 frames of 5 make 150, so the climb takes nothing from the horizontal pace.
  EXPECT_THAT(Where(), IsNear(Vector3{0, 60 + kSkin, 150}, 0.01f));
  Walk({0, -0.2f, 5}, 60);
  EXPECT_LT(Where().z, 200);
  EXPECT_LT(Where().y, 62);
  EXPECT_TRUE(controller->TouchedSides());
}

TEST_P(Physics, ControllerTakesALowStepAndStopsAtAHighOne) {
  Floor();
  // The low box is 0.9 high, within the step offset of 1, and starts at z = 20. The high one
  // stands 4 high from z = 80, where the walker stops a radius and a skin width short.
  Box("low", {0, 0.45f, 60}, {100, 0.9f, 80});
  Box("high", {0, 2, 90}, {100, 4, 20});
  AddWalker();
  Walk({0, -0.2f, 5}, 10);
  EXPECT_THAT(Where(), IsNear(Vector3{0, 0.9f + kSkin, 50}, 0.01f));
  Walk({0, -0.2f, 5}, 20);
  EXPECT_THAT(Where(), IsNear(Vector3{0, 0.9f + kSkin, 80 - 1.5f - kSkin}, 0.01f));
}

TEST_P(Physics, ControllerSlidesAlongAThinWallAndReportsEachColliderOnce) {
  Floor();
  // The wall is 0.1 thick and the single move is 45 long, so checking only the end position would
  // miss it. Its near face is at 19.95. The sideways 8 is kept in full, and the gate, a trigger,
  // is not reported as a hit.
  Box("wall", {0, 10, 20}, {100, 20, 0.1f});
  Box("gate", {0, 10, 10}, {100, 20, 1}, true);
  AddWalker();
  Walk({8, -1, 45}, 1);
  EXPECT_THAT(Where(), IsNear(Vector3{8, kSkin, 19.95f - 1.5f - kSkin}, 0.01f));
  EXPECT_THAT(feeler->hit, ElementsAre("wall", "floor"));
}

TEST_P(Physics, ControllerBumpsItsHeadOnlyWhenItRises) {
  Floor();
  // The underside is at 10.5 and the head of the standing walker at 10.1, so a rise of 3 stops
  // after 0.3, one skin width below the roof.
  Box("roof", {0, 11.5f, 0}, {100, 2, 100});
  AddWalker();
  Walk({0, 0, 5}, 1);
  EXPECT_THAT(feeler->hit, ElementsAre("floor"));
  Walk({0, 3, 5}, 1);
  EXPECT_TRUE(controller->TouchedAbove());
  EXPECT_THAT(Where(), IsNear(Vector3{0, 0.5f - kSkin, 10}, 0.01f));
}

TEST_P(Physics, ControllerPlacedInsideTheFloorOrAWallWalksOut) {
  Strip({{-10, 0}, {7, 0}, {30, 0}, {300, 0}});
  AddWalker({0, -3, 0});
  Walk({0, -0.2f, 5}, 10);
  EXPECT_NEAR(Where().y, kSkin, 0.01f);

  // Put right over the walker, from 3 behind it to 1 ahead. It must not hold the walker back: two
  // frames still cover the full 10.
  Box("wall", {0, 10, Where().z - 1}, {40, 20, 4});
  const float before = Where().z;
  Walk({0, -0.2f, 5}, 2);
  EXPECT_THAT(Where(), IsNear(Vector3{0, kSkin, before + 10}, 0.01f));
}

TEST_P(Physics, HitHandlerMayDestroyWhatItHitsAndTheWalkerItself) {
  Floor();
  Box("wall", {0, 10, 4}, {100, 20, 1});
  AddWalker();
  // The parent is world, which also holds the walker, so the first hit destroys the controller in
  // the middle of its own Move.
  feeler->react = [](SceneObject& other) { other.Parent()->DestroyNow(); };
  Walk({0, -1, 5}, 1);
  EXPECT_FALSE(walker);
  // The scene has to go on stepping after that.
  StepFrames(2);
}

TEST_P(Physics, ThinTriggersFireOnceEachInOrderAt600UnitsASecond) {
  Floor();
  // Both thin triggers are crossed in the one frame from z = 50 to 60. The far one is created
  // first, so the expected order can come only from the path.
  const Ref<Feeler> far = Box("far", {0, 5, 57}, {80, 50, 1}, true)->Add<Feeler>();
  Box("near", {0, 5, 53}, {80, 50, 1}, true);
  // Begins at x = 2, outside the walker's radius of 1.5, though the walker passes it.
  Box("beside", {4, 5, 55}, {4, 50, 1}, true);
  Box("long", {0, 5, 150}, {80, 50, 100}, true);
  AddWalker();
  Walk({0, 0, 10}, 30);
  EXPECT_THAT(feeler->triggered, ElementsAre("near", "far", "long"));
  EXPECT_THAT(far->triggered, ElementsAre("walker"));
}

TEST_P(Physics, PlacingAMoverIsSweptUnlessItIsAJump) {
  Box("crossed", {0, 5, 15}, {80, 50, 1}, true);
  Box("skipped", {0, 5, 100}, {80, 50, 1}, true);
  Box("arrival", {0, 5, 200}, {80, 50, 1}, true);
  AddWalker();
  // Steps of 10 are swept, so the trigger at 15 is noticed between two places. The step of 180
  // counts as a jump: only what lies at its end fires.
  for (const float z : {0.f, 10.f, 20.f, 200.f}) {
    walker->SetLocalPosition({0, 0, z});
    StepFrame();
  }
  EXPECT_THAT(feeler->triggered, ElementsAre("crossed", "arrival"));
}

TEST_P(Physics, OncomingTriggerCannotPassThroughAMover) {
  // The two close in by 25 a frame and overlap only within 2 of each other. Their distance goes
  // from 15 to -10 between the fourth and fifth frames, so they never touch at the end of one.
  const Ref<SceneObject> oncoming = Box("oncoming", {0, 5, 115}, {10, 10, 1}, true);
  AddWalker();
  for (int frame = 0; frame < 10; ++frame) {
    Walk({0, 0, 5}, 1);
    oncoming->MoveInWorld({0, 0, -20});
  }
  EXPECT_THAT(feeler->triggered, ElementsAre("oncoming"));
}

TEST_P(Physics, TriggersNeedAMoverAndFireAnewAfterBeingSwitchedOff) {
  const Ref<SceneObject> gate = Box("gate", {}, {10, 10, 10}, true);
  const Ref<Feeler> heard = gate->Add<Feeler>();
  const Ref<SceneObject> crate = Box("crate", {}, {2, 2, 2}, true);
  StepFrames(2);
  EXPECT_THAT(heard->triggered, IsEmpty());

  // A body makes the crate a mover, and being kinematic keeps it in place.
  crate->Add<RigidBody>()->isKinematic = true;
  StepFrames(3);
  EXPECT_THAT(heard->triggered, ElementsAre("crate"));
  // Switching the gate off ends the contact, so the crate still inside it counts as a new entry.
  gate->SetActive(false);
  gate->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(heard->triggered.size(), 2u);

  // With solidsOnly the crate no longer sets off triggers, so the same switching adds nothing.
  crate->Find<Collider>()->solidsOnly = true;
  gate->SetActive(false);
  gate->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(heard->triggered.size(), 2u);
}

TEST_P(Physics, TriggerSwitchedOffByAnEarlierHandlerStaysSilent) {
  Box("first", {0, 5, 3}, {10, 10, 1}, true);
  const Ref<SceneObject> second = Box("second", {0, 5, 6}, {10, 10, 1}, true);
  AddWalker();
  // Both triggers are met in the first move of 10. The handler switches off the one still to be
  // told, destroys the one being told and adds a third, all while the triggers are being
  // delivered.
  feeler->react = [&](SceneObject& other) {
    second->SetActive(false);
    other.DestroyNow();
    Box("newcomer", {0, 500, 0}, Vector3::kOne, true);
  };
  Walk({0, 0, 10}, 3);
  EXPECT_THAT(feeler->triggered, ElementsAre("first"));
}

TEST_P(Physics, RayFindsTheNearestColliderThatItsFilterAccepts) {
  Strip({{-10, 0}, {0, 0}, {10, 0}})->layer = Layer::Ground;
  const Ref<SceneObject> lid = Box("lid", {0, 20, 0}, {1, 1, 1});
  // Scaled to 4 by 2 by 4, so its top is at 21.
  lid->SetLocalScale({4, 2, 4});
  Box("mist", {0, 30, 0}, {10, 2, 10}, true);
  const Ref<SceneObject> ball = Place("ball", {0, 50, 0});
  ball->Add<SphereCollider>()->SetRadius(3);

  const auto cast = [&](float height, float length, const QueryFilter& filter) {
    // The direction has length 2, yet distances come out in world units: from 60 down to the
    // ball's top at 53 is 7.
    const auto hit = CastRay({InWorld({0, height, 0}), {0, -2, 0}}, length, filter);
    return hit ? fmt::format("{} {:.3f} {:.0f}", hit->Object().name, hit->distance, hit->normal.y)
               : "nothing";
  };
  EXPECT_EQ(cast(60, 100, {}), "ball 7.000 1");
  // The ray starts inside the ball, which is not reported; the trigger's top at 31 is the first
  // hit.
  EXPECT_EQ(cast(50, 100, {}), "mist 19.000 1");
  EXPECT_EQ(cast(50, 100, {kAllLayers, Triggers::Ignore}), "lid 29.000 1");
  EXPECT_EQ(cast(25, 100, {kAllLayers, Triggers::Hit, lid}), "strip 25.000 1");
  EXPECT_EQ(cast(60, 100, {MaskOf(Layer::Ground)}), "strip 60.000 1");
  EXPECT_EQ(cast(60, 59, {MaskOf(Layer::Ground)}), "nothing");

  // No frame is stepped after the move, so the query has to see the new place at once.
  world->MoveInWorld({0, -5, 0});
  EXPECT_NEAR(CastRay({Vector3{0, 10, GetParam()}, Vector3::kDown}, 100)->point.y, -5, 1e-3f);
}

TEST_P(Physics, SphereOverlapFollowsATurnedBoxAndNotItsBounds) {
  const Ref<SceneObject> beam = Box("beam", {}, {40, 2, 2});
  beam->SetLocalEuler({0, 45, 0});
  // The first point lies on the turned beam. The second is about 14 from its axis, yet still
  // inside the world bounds, which are 42 / sqrt(2), or 29.7, wide.
  EXPECT_EQ(CollidersInSphere(InWorld({10, 0, -10}), 1).size(), 1u);
  EXPECT_THAT(CollidersInSphere(InWorld({10, 0, 10}), 5), IsEmpty());
  EXPECT_NEAR(beam->Find<Collider>()->WorldBounds().size.x, 42 / std::sqrt(2.f), 1e-3f);
}

TEST_P(Physics, PushedBodyComesToRestAndBothSidesHearOfItOnce) {
  const Ref<Feeler> ground = Strip({{-10, 0}, {500, 0}})->Add<Feeler>();
  const Ref<SceneObject> bomb = Box("bomb", {0, 42, 0}, {4, 4, 4});
  const Ref<RigidBody> body = bomb->Add<RigidBody>();
  const Ref<Feeler> heard = bomb->Add<Feeler>();
  for (int frame = 1; frame <= 120; ++frame) {
    // The force is given anew each frame; together with gravity it makes the 409.81 named below.
    body->AddForce({0, -400, 0});
    bomb->MoveInWorld({0, 0, 2});
    StepFrame();
    // A fall of 40 at 409.81 takes 0.44 s.
    if (frame == 25 || frame == 28) {
      // 0.44 s is about 26.5 frames, so frame 25 comes before the impact and frame 28 after it.
      EXPECT_EQ(heard->collided.empty(), frame == 25);
    }
  }
  // The box is 4 high and rests with its center at 2, while 120 moves of 2 carry it to 240. Lying
  // and sliding on the strip must not report the contact again.
  EXPECT_THAT(bomb->LocalPosition(), IsNear(Vector3{0, 2, 240}, 0.03f));
  EXPECT_THAT(heard->collided, ElementsAre("strip"));
  EXPECT_THAT(ground->collided, ElementsAre("bomb"));
}

}  // namespace
}  // namespace engine
