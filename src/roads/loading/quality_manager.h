#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Decides once, at start-up, whether the device gets the low tier: fewer coins and shadows, and only two
/// themes in memory.
class QualityManager : public engine::Component {
 public:
  static void Describe(engine::Fields<QualityManager>& fields);

  static inline bool isLow = false;
  bool isDebugLow = false;

 private:
  void WhenStarted() override;
};

}  // namespace tamber
