/*
 * Turns authored coin shapes into points in a piece's own space. ReadOutline picks the shape and
 * samples it in straight road coordinates, with x across, y up and z along; ReadCoinShape then
 * lifts each point and lets RoadFrame bend it onto the guide line. Bad input ends in Fail, which
 * throws, so the code after a check can count on its result.
 */
#include "obstacles/layout/lanes.h"

#include <fmt/core.h>

#include "engine/animation/hermite_spline.h"
#include "engine/animation/spline_follower.h"
#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/math/curve.h"
#include "leveldata/nullable.h"
#include "obstacles/pickups/coins.h"

namespace tamber {

using engine::Document;
using engine::HermiteSpline;
using engine::Quaternion;
using engine::ReadValue;
using engine::Ref;
using engine::SceneObject;
using engine::SplineFollower;
using engine::Vector3;

namespace {

constexpr float kCoinHeight = 5;
constexpr float kCoinGap = 20;
constexpr int kMostCoins = 200;

/// A shape's numbers; `optional` are the defaults of the last ones.
std::vector<float> Numbers(const Document& list, size_t required, std::vector<float> optional) {
  std::vector<float> numbers = ReadValue<std::vector<float>>(list);
  if (numbers.size() < required || numbers.size() > required + optional.size()) {
    list.Fail(fmt::format("takes {} to {} numbers", required, required + optional.size()));
  }
  // Appends just the defaults that were left out. With 2 required and one default of 8, two
  // numbers gain the 8 and three gain nothing.
  numbers.insert(numbers.end(), optional.begin() + (numbers.size() - required), optional.end());
  return numbers;
}

/// `at` takes the fraction of the shape.
std::vector<Vector3> Sample(const Document& shape, float count, const auto& at) {
  // Put as a negation so that a count that is not a number fails as well. A fraction is cut off
  // below: 3.7 gives 3 coins.
  if (!(count >= 1 && count <= kMostCoins)) shape.Fail(fmt::format("must have 1 to {} coins", kMostCoins));
  std::vector<Vector3> coins;
  for (int i = 0; i < int(count); ++i) coins.push_back(at(CoinPath::FractionOf(i, int(count))));
  return coins;
}

std::vector<Vector3> Swerve(const Document& shape, float fromLane, float toLane, float z, float count) {
  // Eight coins have seven gaps between them, so at the usual gap they span 140.
  const float length = shape.Float("gap", kCoinGap) * (count - 1);
  return Sample(shape, count, [&](float t) {
    // Eases across the lanes while z runs evenly. From lane -1 to 0, the halfway point is at x
    // -7.5; a straight line passes the same lane twice.
    return Vector3{engine::SmoothStep(fromLane, toLane, t) * RoadFrame::kLaneWidth, 0, z + length * t};
  });
}

/// By default, a jump at middling speed.
std::vector<Vector3> Arc(const Document& shape, float lane, float peakZ, float count) {
  const float length = shape.Float("length", 190), rise = shape.Float("rise", 15);
  return Sample(shape, count, [&](float t) {
    // The factor 4 makes the top equal to rise: 15 at t 0.5, 11.25 at 0.25 and 0 at both ends. The
    // defaults run from 95 before peakZ to 95 after it.
    return Vector3{lane * RoadFrame::kLaneWidth, 4 * rise * t * (1 - t), peakZ + length * (t - 0.5f)};
  });
}

std::vector<Vector3> Curve(const Document& shape, const std::vector<Vector3>& points) {
  HermiteSpline spline;
  // Points get the times 0, 1, 2 and so on, so t is scaled by EndTime to cover the whole curve.
  for (float time = 0; const Vector3& point : points) spline.AddPoint(point, Quaternion::kIdentity, time++);
  return Sample(shape, shape.Float("count", points.size()),
                [&](float t) { return spline.PositionAt(t * spline.EndTime()); });
}

std::vector<Vector3> ReadOutline(const Document& shape) {
  // The first key found decides the shape, in the order line, swerve, arc; without these, "path"
  // is required.
  if (const Document* line = shape.Find("line")) {
    const std::vector<float> n = Numbers(*line, 2, {8});
    return Swerve(shape, n[0], n[0], n[1], n[2]);
  }
  if (const Document* swerve = shape.Find("swerve")) {
    const std::vector<float> n = Numbers(*swerve, 3, {6});
    return Swerve(shape, n[0], n[1], n[2], n[3]);
  }
  if (const Document* arc = shape.Find("arc")) {
    const std::vector<float> n = Numbers(*arc, 2, {7});
    return Arc(shape, n[0], n[1], n[2]);
  }
  return Curve(shape, ReadValue<std::vector<Vector3>>(shape["path"]));
}

}  // namespace

RoadFrame::RoadFrame(SceneObject& piece) : piece(piece) {
  const Ref<SceneObject> line = piece.FindChild("Path"), end = piece.FindChild("End");
  // Leaving early keeps path null, which means a straight road. The test of z also keeps length
  // above 0 whenever there is a path, as Point and Heading divide by it.
  if (!line || !end || end->LocalPosition().z <= 0) return;
  path = line->Find<SplineFollower>();
  length = end->LocalPosition().z;
  if (path) path->SetUp();
}

Quaternion RoadFrame::Heading(float z) const {
  // The guide line gives a world rotation; the inverse brings it into the piece's space.
  return path ? piece.Rotation().Inverse() * path->RotationAtFraction(z / length) : Quaternion::kIdentity;
}

Vector3 RoadFrame::Point(Vector3 onRoad) const {
  if (!path) return onRoad;
  // Here z only chooses the place on the line: with a length of 200, z 50 is a quarter of the way.
  // It is then dropped, and x and y are laid off square to the line's heading.
  return piece.PointToLocal(path->PointAtFraction(onRoad.z / length)) + Heading(onRoad.z) * onRoad.WithZ(0);
}

std::vector<Vector3> ReadCoinShape(const Document& shape, const RoadFrame& road) {
  shape.AllowOnly({"line", "swerve", "arc", "path", "count", "gap", "length", "rise", "y"});
  std::vector<Vector3> coins = ReadOutline(shape);
  // The height is added before bending, so it counts from the road and not from the piece's
  // origin. It also raises the points of a "path".
  for (Vector3& coin : coins) coin = road.Point(coin + Vector3::kUp * shape.Float("y", kCoinHeight));
  return coins;
}

}  // namespace tamber
