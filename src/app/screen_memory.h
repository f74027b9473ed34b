#pragma once

namespace tamber {

/// Gives the system back the free pages in the middle of the heap whenever the top panel changes. Panels,
/// loadings and runs leave holes among the blocks that live on, and the allocator by itself returns only what
/// lies at the top of a heap, so over an hour of play the holes add up to megabytes that no screen uses. A
/// new screen comes seldom enough that the pages it takes back cost nothing that shows.
class ScreenMemory {
 public:
  /// Once for good; later calls change nothing.
  static void StartWatching();

  /// The top panel now, or null without one. True, with the free pages returned, when it differs from the
  /// last.
  bool Note(const void* topPanel);

 private:
  const void* lastTop = nullptr;
};

/// Hands the system the whole pages that the heap holds free, wherever they lie.
void ReturnFreePages();

}  // namespace tamber
