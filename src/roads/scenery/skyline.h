#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Keeps each theme's far mountains and clouds, its children "Theme1" to "Theme4", in a ring just inside the
/// camera's far clip. The one of the piece underfoot rises out of the haze while the others sink into it.
class Skyline : public engine::Component {
 public:
  static void Describe(engine::Fields<Skyline>& fields);

  /// The children are modelled for this far clip.
  float farClip = 1200;

 private:
  void WhenCreated() override;
  void LateStep() override;
  void FollowCamera();

  /// For each child, from 0 (sunk) to 1.
  std::vector<float> risen;
};

}  // namespace tamber
