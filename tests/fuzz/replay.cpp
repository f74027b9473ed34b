// Stands in for libFuzzer: feeds a target each file of a folder, whole, cut short and with single bytes
// spoilt.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

/// By value, so that a sanitizer sees a read past the end.
void Feed(std::vector<uint8_t> input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

void Replay(const std::vector<uint8_t>& seed) {
  constexpr size_t kMaxPlaces = 500;
  Feed(seed);
  for (size_t place = 0; place < seed.size(); place += seed.size() / kMaxPlaces + 1) {
    Feed({seed.begin(), seed.begin() + place});
    std::vector<uint8_t> spoilt = seed;
    spoilt[place] ^= 0x7F;
    Feed(std::move(spoilt));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
    return 2;
  }
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::fprintf(stderr, "%s\n", entry.path().c_str());
    std::ifstream file(entry.path(), std::ios::binary);
    Replay({std::istreambuf_iterator<char>(file), {}});
    ++seeds;
  }
  return seeds > 0 ? 0 : 1;
}
