/*
 * Builds the solid or flat figure that an authored entry describes. ReadPrimitive looks the shape
 * up by its field, has the helpers check sizes and points, and passes an outline on to a prism or
 * lathe, or makes a ball or tube directly. What it doesn't build itself goes to ReadFigure, whose
 * outline becomes a prism only when a depth is given. ReadPrimitive refuses an entry with several
 * shapes, whereas ReadFigure takes the first it finds.
 */
#include "bake/models/shape_reader.h"

#include <fmt/core.h>

#include <algorithm>

namespace tamber::bake {
namespace {

constexpr std::string_view kKinds[] = {"ball", "box",  "cyl",  "torus", "lathe", "tube",
                                       "oval", "rect", "poly", "star",  "line"};
constexpr std::string_view kTunings[] = {"round", "smooth", "loop",  "caps",
                                         "sides", "depth",  "reach", "taper"};

/// Sizes, of which the first `least` must be given and more than 0.
std::vector<float> Sizes(const Value& value, size_t least, size_t most) {
  const std::vector<float> sizes = value.Numbers(least, most);
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Sizes past `least` may be 0 but not negative: with a `least` of 2, "3 1 0" passes. A caller
    // that can't use a 0 there has to test for it, as Size2 does.
    if (sizes[i] < 0 || (sizes[i] == 0 && i < least)) value.Fail("sizes must be more than 0");
  }
  return sizes;
}

vec3 Size3(const Value& value) {
  const vec3 size = value.Vector();
  if (std::min({size.x, size.y, size.z}) <= 0) value.Fail("sizes must be more than 0");
  return size;
}

vec2 Size2(const Value& value) {
  const std::vector<float> sizes = Sizes(value, 1, 2);
  // A single number is both front and back, so "3" gives 3 by 3. Only a second number can still be
  // 0 here.
  if (sizes.back() == 0) value.Fail("sizes must be more than 0");
  return {sizes.front(), sizes.back()};
}

Curve Corners(const std::vector<vec2>& points, bool closed) {
  Curve curve{.closed = closed};
  for (const vec2 point : points) curve.knots.push_back({vec4(point, 0, 0)});
  return curve;
}

Outline Rectangle(vec2 size, float rounding) {
  const vec2 h = size / 2.0f;
  return CurveOutline(Corners({{-h.x, -h.y}, {h.x, -h.y}, h, {-h.x, h.y}}, true), rounding);
}

/// Points of `dimensions` numbers. A radius, where there is one, and a colour hold until the next is given.
std::vector<Knot> ReadKnots(const Value& list, size_t dimensions, bool hasRadius,
                            const FinishMaker& makeFinish) {
  std::vector<Knot> knots;
  // This knot outlives each round of the loop, which is how radius and colour carry over. The
  // radius starts at -1 so that a first point without one fails below.
  Knot knot{vec4(0, 0, 0, -1)};
  for (const Value& item : list.Items()) {
    std::vector<Value> words = item.Words();
    // Without a maker a colour is left among the words and counts as one of them in the check that
    // follows.
    if (makeFinish && words.size() > dimensions && words.back().IsColour()) {
      knot.finish = makeFinish(words.back().Colour());
      words.pop_back();
    }
    if (words.size() < dimensions || words.size() > dimensions + hasRadius) {
      item.Fail(fmt::format("a point is {} numbers{}", dimensions, hasRadius ? " and a radius" : ""));
    }
    for (size_t i = 0; i < dimensions; ++i) knot.at[i] = words[i].Number();
    if (words.size() > dimensions) knot.at.w = words.back().Number();
    // Otherwise the -1 from the start would fail the next check.
    if (!hasRadius) knot.at.w = 0;
    if (knot.at.w < 0) item.Fail("needs a radius of 0 or more");
    knots.push_back(knot);
  }
  // An empty list fails here too: none_of holds for it, and knots[0] is never read.
  const auto elsewhere = [&](const Knot& other) { return vec3(other.at) != vec3(knots[0].at); };
  if (std::ranges::none_of(knots, elsewhere)) list.Fail("needs at least two different points");
  if (hasRadius && std::ranges::all_of(knots, [](const Knot& k) { return k.at.w == 0; }))
    list.Fail("has no width");
  return knots;
}

/// Closes each end that is off the axis with a flat cap.
Outline LatheProfile(Curve curve, float rounding) {
  std::vector<Knot>& knots = curve.knots;
  if (!curve.closed) {
    const auto onAxis = [](Knot knot) { return Knot{{0, knot.at.y, 0, 0}, knot.finish}; };
    // Copies, because the inserts move the elements. Each end knot ends up in the curve twice: (2,
    // 0) (2, 5) becomes (0, 0) (2, 0) (2, 0) (2, 5) (2, 5) (0, 5).
    const Knot first = knots.front(), last = knots.back();
    if (first.at.x != 0) knots.insert(knots.begin(), {onAxis(first), first});
    if (last.at.x != 0) knots.insert(knots.end(), {last, onAxis(last)});
  }
  return CurveOutline(std::move(curve), rounding);
}

Outline Star(const Value& value, float rounding) {
  const std::vector<float> sizes = Sizes(value, 3, 3);
  const int points = value.Words()[0].Count(2, 64);
  std::vector<vec2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    // Corners run anticlockwise from the top, with the two radii taking turns. Five points give
    // ten corners 36 degrees apart, the even ones at sizes[1] and the odd ones at sizes[2].
    corners.push_back(vec2(-std::sin(kPi * i / points), std::cos(kPi * i / points)) * sizes[1 + i % 2]);
  }
  return CurveOutline(Corners(corners, true), rounding);
}

}  // namespace

std::optional<Value> Entry::Find(std::string_view name) const {
  const engine::Document* field = document.Find(name);
  return field ? std::optional(Value(*field, scope)) : std::nullopt;
}

float Entry::Number(std::string_view name, float fallback) const {
  const std::optional<Value> value = Find(name);
  return value ? value->Number() : fallback;
}

vec3 Entry::Vector(std::string_view name, vec3 fallback) const {
  const std::optional<Value> value = Find(name);
  return value ? value->Vector() : fallback;
}

bool IsShapeField(std::string_view name) {
  return std::ranges::count(kKinds, name) || std::ranges::count(kTunings, name);
}

std::optional<Outline> ReadFigure(const Entry& entry) {
  const float rounding = entry.Number("round", 0);
  if (const auto oval = entry.Find("oval")) return EllipseOutline(vec2(0), Size2(*oval));
  if (const auto rect = entry.Find("rect")) return Rectangle(Size2(*rect), rounding);
  if (const auto star = entry.Find("star")) return Star(*star, rounding);
  if (const auto poly = entry.Find("poly")) {
    return CurveOutline({ReadKnots(*poly, 2, false, nullptr), true, entry.Flag("smooth", false)}, rounding);
  }
  if (const auto line = entry.Find("line")) {
    return StrokeOutline({ReadKnots(*line, 2, true, nullptr), false, entry.Flag("smooth", true)});
  }
  return {};
}

std::unique_ptr<Primitive> ReadPrimitive(const Entry& entry, bool bendy, const FinishMaker& makeFinish) {
  const auto given = [&](std::string_view kind) { return entry.document.Find(kind) != nullptr; };
  if (std::ranges::count_if(kKinds, given) > 1) entry.document.Fail("one entry holds one shape");
  const float rounding = std::max(entry.Number("round", 0), 0.0f);
  // 0 means that no number of sides was given, as a given one is at least 3.
  const int sides = given("sides") ? entry.Find("sides")->Count(3, 64) : 0;
  const bool loop = entry.Flag("loop", false);

  if (const auto ball = entry.Find("ball")) return MakeBall(Size3(*ball), sides);
  if (const auto box = entry.Find("box")) {
    const vec3 size = Size3(*box);
    // The rounding can't exceed half the shortest edge: a 4 by 2 by 1 box with a rounding of 0.8
    // gets 0.5.
    const float radius = std::min({rounding, size.x / 2, size.y / 2, size.z / 2});
    return MakePrism(Rectangle(size, radius), size.z, radius);
  }
  if (const auto cylinder = entry.Find("cyl")) {
    const std::vector<float> n = Sizes(*cylinder, 2, 3);
    // The side runs from bottom to top, centred on height 0. "2 6" goes from (2, -3) to (2, 3),
    // and "2 6 0" ends at (0, 3), a cone whose tip needs no cap.
    const Curve side = Corners({{n[0], -n[1] / 2}, {n.size() > 2 ? n[2] : n[0], n[1] / 2}}, false);
    return MakeLathe(LatheProfile(side, rounding), sides);
  }
  if (const auto torus = entry.Find("torus")) {
    const std::vector<float> n = Sizes(*torus, 2, 3);
    // The third size is optional, and Sizes lets it be 0. Without it back() is n[1], which makes
    // the section a circle.
    if (n.back() == 0) torus->Fail("sizes must be more than 0");
    return MakeLathe(EllipseOutline({n[0], 0}, {n[1], n.back()}), sides);
  }
  if (const auto lathe = entry.Find("lathe")) {
    const Curve profile{ReadKnots(*lathe, 2, false, makeFinish), loop, entry.Flag("smooth", false)};
    return MakeLathe(LatheProfile(profile, rounding), sides);
  }
  if (const auto tube = entry.Find("tube")) {
    const Curve curve{ReadKnots(*tube, 3, true, makeFinish), loop, entry.Flag("smooth", true), bendy};
    return MakeTube(curve, entry.Flag("caps", true), sides);
  }
  // Null tells the caller that there is no solid here, which covers a flat figure without a depth.
  const std::optional<Outline> figure = ReadFigure(entry);
  if (!figure || !given("depth")) return nullptr;
  return MakePrism(*figure, entry.Find("depth")->Positive(), rounding);
}

}  // namespace tamber::bake
