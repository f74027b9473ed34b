#pragma once

#include <array>
#include <string>
#include <vector>

namespace tamber {

/// Whom the box drops tell what came out of the run's boxes.
class IOpenBox {
 public:
  /// The kind of drop, its amount, and how many the player now has.
  using Drop = std::array<int, 3>;

  virtual ~IOpenBox() = default;

  /// Asks the platform whether the last toy card may drop; the answer goes to ItemDropMgr::ServerCallback.
  virtual void SendCardToServer() = 0;
  virtual void ShowAnim(const std::vector<Drop>& iconArr, const std::vector<std::string>& tipArr) = 0;
};

}  // namespace tamber
