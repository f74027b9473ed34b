#pragma once

#include <random>
#include <string>
#include <string_view>

namespace engine {

/// The first part of a file, as a copy or a download that stopped early leaves it.
inline std::string CutTo(std::string_view bytes, size_t size) { return std::string(bytes.substr(0, size)); }

/// Bytes of no format, as many as the file had, the same for one seed.
inline std::string Garbage(size_t size, unsigned seed = 1) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = char(random());
  return bytes;
}

}  // namespace engine
