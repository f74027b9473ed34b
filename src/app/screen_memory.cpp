#include "app/screen_memory.h"

#include <malloc.h>

#include <algorithm>

#include "engine/scene/frame.h"
#include "ui/ui_manager.h"

namespace tamber {

void ScreenMemory::StartWatching() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  // After the frame's destructions, so that a panel destroyed on its way out is among the holes.
  engine::AddFrameHook(engine::Phase::Commit, [] {
    static ScreenMemory watch;
    // Read as it stands: the manager's own look at the top tidies its stack, which is the game's to do.
    const void* top = nullptr;
    if (UIManager::instance) {
      const std::vector<UIManager::Panel>& shown = UIManager::instance->showUIList;
      const auto live =
          std::ranges::find_if(shown.rbegin(), shown.rend(), [](const auto& panel) { return bool(panel); });
      if (live != shown.rend()) top = &**live;
    }
    watch.Note(top);
  });
}

bool ScreenMemory::Note(const void* topPanel) {
  if (topPanel == lastTop) return false;
  lastTop = topPanel;
  ReturnFreePages();
  return true;
}

void ReturnFreePages() { malloc_trim(kHeapTopKeptBytes); }

}  // namespace tamber
