#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tamber {

/// Tells the player, on the screen and on the console, when the saved progress is damaged or cannot be
/// written.
class StorageNotices : public engine::Component {
 private:
  void Step() override;

  std::string shown;
  float hideTime = 0;
};

}  // namespace tamber
