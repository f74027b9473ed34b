#include "app/screen_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace tamber {
namespace {

/// A block freed between two that live on: a hole in the middle of the heap, below the size that gets pages
/// of its own.
class HeapHole {
 public:
  static constexpr size_t kBytes = 96 << 10;

  // The pin is too big for the allocator's caches of small blocks, which could serve it from below the
  // hole, and the hole would then be the heap's top, which is kept.
  HeapHole() : hole(static_cast<char*>(malloc(kBytes))), pin(malloc(32 << 10)) {
    std::memset(hole, 1, kBytes);
    // Without this the compiler may leave the filling out, as nothing reads it before it is freed.
    asm volatile("" : : "r"(hole) : "memory");
    free(hole);
  }
  ~HeapHole() { free(pin); }

  /// How many of the hole's whole pages, less the first, which holds the allocator's own notes, are resident.
  /// A page that the heap no longer maps is not.
  int ResidentPages() const {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    int count = 0;
    for (uintptr_t at = (uintptr_t(hole) + 2 * page - 1) / page * page; at + page <= uintptr_t(hole) + kBytes;
         at += page) {
      unsigned char flags = 0;
      if (mincore(reinterpret_cast<void*>(at), page, &flags) == 0) count += flags & 1;
    }
    return count;
  }

 private:
  char* hole;
  void* pin;

 public:
  /// Whether a block that lives on lies above the hole, so that the hole is in the heap's middle.
  bool InTheMiddle() const { return static_cast<char*>(pin) > hole + kBytes; }
};

TEST(ScreenMemoryTest, ANewTopPanelGivesTheHolesInTheHeapBack) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker keeps its own heap, which gives nothing back when asked";
#endif
  int panels[2];
  ScreenMemory memory;
  ASSERT_TRUE(memory.Note(&panels[0]));

  const HeapHole first;
  ASSERT_TRUE(first.InTheMiddle());
  ASSERT_GT(first.ResidentPages(), 0);
  EXPECT_FALSE(memory.Note(&panels[0]));
  EXPECT_GT(first.ResidentPages(), 0) << "the same panel still on top costs the frame nothing";
  EXPECT_TRUE(memory.Note(&panels[1]));
  EXPECT_EQ(first.ResidentPages(), 0);

  const HeapHole second;
  ASSERT_TRUE(second.InTheMiddle());
  ASSERT_GT(second.ResidentPages(), 0);
  EXPECT_TRUE(memory.Note(nullptr)) << "nothing on top, as while the game loads, is a change too";
  EXPECT_EQ(second.ResidentPages(), 0);
}

}  // namespace
}  // namespace tamber
