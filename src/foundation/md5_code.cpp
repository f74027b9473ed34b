#include "foundation/md5_code.h"

#include <cstdint>

#include "engine/io/text.h"

namespace tamber {
namespace {

/// Stored saves depend on it. The 64 characters run from "0" to "o", past "/".
constexpr unsigned kOffset = '0';

}  // namespace

std::string MD5Code::Encode(std::string_view source) {
  std::string coded;
  unsigned bits = 0;
  int count = 0;
  for (const uint8_t byte : source) {
    bits = (bits & 0xFF) << 8 | byte;
    for (count += 8; count >= 6; count -= 6) coded += static_cast<char>((bits >> (count - 6) & 63) + kOffset);
  }
  if (count > 0) coded += static_cast<char>((bits << (6 - count) & 63) + kOffset);
  return coded;
}

std::string MD5Code::Decode(std::string_view source) { return engine::ValidUtf8(DecodeBytes(source)); }

std::string MD5Code::DecodeBytes(std::string_view source) {
  const auto group = [&](size_t index) -> unsigned { return static_cast<uint8_t>(source[index] - kOffset); };
  std::string bytes;
  // Each byte is the end of one group and the start of the next, and every fourth group starts afresh.
  for (size_t i = 0; i + 1 < source.size(); ++i) {
    const unsigned shift = 2 + 2 * (i % 4);
    if (shift < 8) bytes += static_cast<char>((group(i) << shift) + (group(i + 1) >> (6 - shift)));
  }
  return bytes;
}

}  // namespace tamber
