/*
 * Prints each notice about the saved progress on the console and shows the latest in a box across
 * the top of the screen for ten seconds.
 */
#include "app/storage_notices.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "engine/ui/immediate.h"

namespace tamber {

namespace {
constexpr float kShownSeconds = 10;
constexpr float kMargin = 20;
constexpr float kHeight = 170;
}  // namespace

void StorageNotices::Step() {
  for (const std::string& notice : engine::Prefs().TakeNotices()) {
    engine::Print(stderr, "tamber: {}\n", notice);
    // Of several notices taken in one step, only the last reaches the box.
    shown = notice;
    hideTime = engine::RealTime() + kShownSeconds;
  }
  if (engine::RealTime() >= hideTime) return;
  engine::ImmediateBox({kMargin, kMargin, engine::Env().screenSize.x - 2 * kMargin, kHeight}, shown);
}

}  // namespace tamber
