/*
 * Spawns spline followers from scene text and asks them for points and rotations by time or
 * fraction, without stepping a frame. Nodes come from child objects or from a list of points.
 */
#include "engine/animation/spline_follower.h"
#include "support/scene_test.h"

namespace engine {
namespace {

TEST(Spline, PassesEachNodeOnTimeFacingAlongThePathAndHoldsItsEnds) {
  const auto object = Spawn(R"(
    position: [0, 0, 500000]
    SplineFollower: {Duration: 4}
    children: [{position: [0, 0, 0]}, {position: [0, 0, 100]}, {position: [100, 0, 100]}])");
  SplineFollower& path = *object->Find<SplineFollower>();
  // Around 500000 neighbouring floats lie about 0.03 apart, so the tolerance cannot be much
  // tighter.
  EXPECT_THAT(path.PointAtTime(-1), IsNear(Vector3{0, 0, 500000}, 0.1f));
  EXPECT_THAT(path.PointAtTime(2), IsNear(Vector3{0, 0, 500100}, 0.1f));
  EXPECT_THAT(path.PointAtTime(9), IsNear(Vector3{100, 0, 500100}, 0.1f));
  // The path arrives along z and leaves along x, so at the middle node it faces halfway between
  // them.
  EXPECT_NEAR(path.RotationAtFraction(0.5f).EulerAngles().y, 45, 0.1f);
  EXPECT_NEAR(path.RotationAtFraction(1).EulerAngles().y, 90, 0.1f);
}

TEST(Spline, EvenNodesGiveAnEvenSpeedRightToTheEnds) {
  SplineFollower& path =
      *Spawn("SplineFollower: {Duration: 2, points: [[0, 0, 0], [0, 0, 100], [0, 0, 200]]}")
           ->Find<SplineFollower>();
  for (const float time : {0.1f, 0.7f, 1.9f}) EXPECT_NEAR(path.PointAtTime(time).z, time * 100, 0.01f);
}

TEST(Spline, AClosedLoopComesRoundWithoutAKink) {
  SplineFollower& path = *Spawn(R"(SplineFollower:
    {Duration: 4, closed: true, loop: true, points: [[10, 0, 0], [0, 0, 10], [-10, 0, 0], [0, 0, -10]]})")
                              ->Find<SplineFollower>();
  // Four legs take one second each, so time 5 wraps to 1, the second node.
  EXPECT_THAT(path.PointAtTime(5), IsNear(Vector3{0, 0, 10}, 0.01f));
  // Time 4 is the seam, where the last node leads back to the first.
  const Vector3 start = path.PointAtTime(4);
  EXPECT_LT(Angle(start - path.PointAtTime(3.99f), path.PointAtTime(4.01f) - start), 5);
}

}  // namespace
}  // namespace engine
