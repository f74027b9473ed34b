#include "app/screen_memory.h"

#include <malloc.h>

#include "engine/scene/frame.h"
#include "ui/ui_manager.h"

namespace tamber {

void ScreenMemory::StartWatching() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  // After the frame's destructions, so that a panel destroyed on its way out is among the holes.
  engine::AddFrameHook(engine::Phase::Commit, [] {
    static ScreenMemory watch;
    const UIManager::Panel top = UIManager::instance ? UIManager::instance->GetTopPanel() : nullptr;
    watch.Note(top ? &*top : nullptr);
  });
}

bool ScreenMemory::Note(const void* topPanel) {
  if (topPanel == lastTop) return false;
  lastTop = topPanel;
  ReturnFreePages();
  return true;
}

void ReturnFreePages() { malloc_trim(0); }

}  // namespace tamber
