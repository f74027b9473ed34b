#pragma once

#include "engine/math/vector.h"

namespace tamber {

/// The straight way that a position or a scale takes in one direction of an animation.
struct Way {
  /// An outro takes it backwards.
  static Way Of(bool intro, engine::Vector3 start, engine::Vector3 end) {
    return intro ? Way{start, end} : Way{end, start};
  }

  engine::Vector3 Direction() const { return (destination - origin).Normalized(); }
  float SquaredLength() const { return (destination - origin).SquaredLength(); }
  bool IsCovered(engine::Vector3 point) const { return (point - origin).SquaredLength() >= SquaredLength(); }
  /// The square of the fraction travelled; 1 on a way without length.
  float SquaredProgress(engine::Vector3 point) const {
    return IsCovered(point) ? 1 : (point - origin).SquaredLength() / SquaredLength();
  }

  engine::Vector3 origin, destination;
};

}  // namespace tamber
