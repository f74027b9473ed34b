#pragma once

#include "engine/io/preferences.h"
#include "engine/math/random.h"
#include "gameflow/flow_test.h"
#include "ui/ui_alert_item.h"

namespace tamber {

/// Seeds the game's generator so that `holds` is true of what it gives next.
inline void SeedSuchThat(const std::function<bool(engine::RandomStream&)>& holds) {
  for (uint64_t seed = 1;; ++seed) {
    engine::RandomStream stream(seed);
    if (holds(stream)) return engine::SeedRandom(seed);
  }
}

inline void NextRollIs(int roll, int low = 0, int beyond = 100) {
  SeedSuchThat([=](engine::RandomStream& stream) { return stream.Int(low, beyond) == roll; });
}

/// The game as far as its menus could open.
class EventsTest : public FlowTest {
 protected:
  void SetUp() override { Boot(); }

  template <class Panel>
  static Panel& Open(const char* path) {
    return *GameHelper::ShowPanelCustom<Panel>(path, 0);
  }

  /// The floating tips on the screen.
  static std::vector<std::string> Tips() {
    std::vector<std::string> tips;
    for (const auto& tip : UIManager::instance->AlertTipPanel->FindAllInChildren<UIAlertItem>()) {
      tips.push_back(tip->Object().FindInChildren<engine::Label>()->text);
    }
    return tips;
  }
};

}  // namespace tamber
