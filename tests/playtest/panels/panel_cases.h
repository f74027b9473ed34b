#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/environment.h"

#include "playtest/playtest.h"

namespace tamber {

/// How the `panels` scenario opens a panel with realistic data. A panel without a case is simply shown.
struct PanelCase {
  /// The template's name, with ".something" after it for a further state of the same panel.
  std::string name;
  std::function<void(Playtest& test)> open;
  /// Nothing is meant to close it, as with the main menu.
  bool stays = false;
  /// False where something else has the remote's keys: the run's HUD reads them itself, a guide holds them on
  /// its hand.
  bool takesFocus = true;
  /// The platforms whose services open it, as the Android platform SDK alone opens the maker's pages; empty
  /// for every platform.
  std::vector<engine::Platform> platforms;
};

/// Where the maker's Android platform SDK is, or the editor's stand-ins for its answers.
inline const std::vector<engine::Platform> kAndroidOrEditor{engine::Platform::Android,
                                                            engine::Platform::Editor};

/// Each feature lists its own, in a file of this folder:
///
///     const PanelCases kCases{{"ShopUI", [](Playtest&) { ShopUI::Show(); }}};
struct PanelCases {
  PanelCases(std::initializer_list<PanelCase> cases);
};

}  // namespace tamber
