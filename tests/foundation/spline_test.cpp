#include "foundation/inhouse/quarn_spline.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using enum QuarnSplineTimeType;
using testing::ElementsAre;

QuarnSplineLogic Through(std::vector<Vector3> places, float duration, QuarnSplineTimeType timing,
                         bool closed = false) {
  std::vector<QuarnSplinePointVO> keys;
  for (const Vector3 place : places) keys.push_back({false, place, {}, Vector3::kOne});
  QuarnSplineLogic spline;
  spline.Init(closed, false, duration, timing, keys);
  return spline;
}

std::vector<float> KeyTimes(const QuarnSplineLogic& spline) {
  std::vector<float> times;
  for (size_t k = 0; k < spline.pointList.size(); k += 3) times.push_back(spline.pointList[k].time);
  return times;
}

TEST(BezierSpline, ControlsLeanTowardsTheNeighbours) {
  const QuarnSplineLogic spline = Through({{}, {10, 0, 0}, {10, 0, 10}}, 2, 距离);
  const float lean = 3 / std::sqrt(2.f);
  const Vector3 expected[] = {{},         {3, 0, 0},  {10 - lean, 0, -lean}, {10, 0, 0}, {10 + lean, 0, lean},
                              {10, 0, 7}, {10, 0, 10}};
  ASSERT_EQ(spline.pointList.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_THAT(spline.pointList[i].pos, IsNear(expected[i], 1e-4f)) << i;
  EXPECT_THAT(spline.GetPos(0.5f),
              IsNear((expected[0] + 3 * expected[1] + 3 * expected[2] + expected[3]) / 8, 1e-4f));
  EXPECT_EQ(spline.GetPos(-1), expected[0]);
  EXPECT_EQ(spline.GetPos(1), expected[3]);
  EXPECT_EQ(spline.GetPos(9), expected[6]);
}

TEST(BezierSpline, KeysAreTimedByDistanceOrEvenly) {
  const std::vector<Vector3> corner{{}, {3, 0, 0}, {3, 0, 4}};
  EXPECT_THAT(KeyTimes(Through(corner, 7, 距离)), ElementsAre(0, 3, 7));
  EXPECT_THAT(KeyTimes(Through(corner, 6, 点)), ElementsAre(0, 3, 6));
  EXPECT_THAT(KeyTimes(Through(corner, 6, 空)), ElementsAre(0, 0, 6));

  QuarnSplineLogic ring = Through(corner, 12, 距离, true);
  EXPECT_THAT(KeyTimes(ring), ElementsAre(0, 3, 7, 12));
  EXPECT_EQ(ring.GetPos(12), corner[0]);
  ring.isLoop = true;
  EXPECT_EQ(ring.GetPos(27), corner[1]);

  const QuarnSplineLogic still = Through({3, Vector3{1, 2, 3}}, 4, 距离);
  EXPECT_THAT(KeyTimes(still), ElementsAre(0, 2, 4));
  EXPECT_EQ(still.GetPos(1), Vector3({1, 2, 3}));
}

TEST(BezierSpline, TheComponentTakesItsChildrenInNameOrder) {
  const auto object = Spawn(R"(
    QuarnSpline: {duration: 2, timeType: 点}
    QuarnSplineDraw: {}
    children: [{name: b, position: [8, 0, 0], rotation: [0, 90, 0], scale: 3}, {name: a}])");
  const auto spline = object->Find<QuarnSpline>();
  object->Send("AutoAddPoint1");
  object->Send("RenameChildren");
  spline->Init();
  spline->DrawAids();
  EXPECT_EQ(object->Child(0)->name, "P_01");
  EXPECT_EQ(spline->distance, 8);
  EXPECT_EQ(object->Find<QuarnSplineDraw>()->logic, spline->logic);
  EXPECT_NEAR(spline->GetRot(1).EulerAngles().y, 45, 0.01f);
  EXPECT_THAT(spline->GetScale(1), IsNear(Vector3{2, 2, 2}, 1e-4f));
}

}  // namespace
}  // namespace tamber
