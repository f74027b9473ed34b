#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// The splash: plays the opening movie, then loads the game scene.
class StartLoading : public engine::Component {
 private:
  void WhenStarted() override;
};

}  // namespace tamber
