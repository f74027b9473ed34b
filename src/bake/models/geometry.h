#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

namespace tamber::bake {

using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265f;
constexpr float kFar = std::numeric_limits<float>::max();

/// `v` at length 1, or zero when it has no direction.
template <class Vector>
Vector Unit(Vector v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : Vector(0);
}

/// Degrees about z, then x, then y, as everywhere in the game.
inline quat FromEuler(vec3 degrees) {
  const vec3 angle = glm::radians(degrees);
  return glm::angleAxis(angle.y, vec3(0, 1, 0)) * glm::angleAxis(angle.x, vec3(1, 0, 0)) *
         glm::angleAxis(angle.z, vec3(0, 0, 1));
}

inline vec3 Apply(const mat4& transform, vec3 point) { return transform * vec4(point, 1); }

/// An axis-aligned box, empty until it includes something.
struct Extent {
  vec3 low{kFar};
  vec3 high{-kFar};

  void Include(vec3 point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  void Include(const Extent& other) {
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
  }
  Extent Grown(float margin) const { return {low - margin, high + margin}; }
  bool Overlaps(const Extent& other) const {
    return glm::all(glm::lessThanEqual(low, other.high)) && glm::all(glm::lessThanEqual(other.low, high));
  }
  float Distance(vec3 point) const { return glm::length(point - glm::clamp(point, low, high)); }
  float Longest() const { return glm::max(glm::max(high.x - low.x, high.y - low.y), high.z - low.z); }
};

/// A corner that takes the finish of the solid it belongs to.
constexpr int kOwnFinish = -1;

struct Corner {
  vec3 position;
  vec3 normal;
  int finish = kOwnFinish;
  int zone = 0;  ///< Simplifying keeps the border between zones, which leaves vertices where a limb bends.
};

/// Wound so that Facing points out of the solid.
using Triangle = std::array<Corner, 3>;
using Surface = std::vector<Triangle>;

/// The triangle's normal, twice as long as its area.
inline vec3 Facing(const Triangle& t) {
  return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

inline vec3 Centre(const Triangle& t) { return (t[0].position + t[1].position + t[2].position) / 3.0f; }

}  // namespace tamber::bake
