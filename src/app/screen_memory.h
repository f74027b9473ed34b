#pragma once

namespace tamber {

/// Gives the system back the free pages in the middle of the heap whenever the top panel changes. Panels,
/// loadings and runs leave holes among the blocks that live on, and the allocator by itself returns only what
/// lies at the top of a heap, so over an hour of play the holes add up to megabytes that no screen uses. The
/// cost grows with the heap's free blocks: 3.5 to 9 ms in the frame of a new screen as the game is played.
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

/// What the heap keeps free at its top for the next frames to take again, however much it holds free.
inline constexpr int kHeapTopKeptBytes = 4 << 20;

/// Hands the system the whole pages that the heap holds free in its middle, and those at its top past
/// `kHeapTopKeptBytes`.
void ReturnFreePages();

}  // namespace tamber
