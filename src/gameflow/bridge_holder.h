#pragma once

#include <memory>

namespace tamber {

/// Holds one of the two bridges between the run and the menus, for the life of the program.
template <class Bridge>
class BridgeHolder {
 public:
  static BridgeHolder& getInstance() {
    static BridgeHolder instance;
    return instance;
  }

  void initialize(std::unique_ptr<Bridge> bridge) { mInf = std::move(bridge); }

  std::unique_ptr<Bridge> mInf;
};

/// The place for what both sides of the bridges would share. They share nothing.
class TamberCommonManager {};

}  // namespace tamber
