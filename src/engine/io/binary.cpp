/*
 * Packs lengths and text into bytes and back, and bytes into Base64 text and back. The reader
 * throws when the data is short or a length too large, whereas DecodeBase64 returns nothing for
 * bad text.
 */
#include "engine/io/binary.h"

namespace engine {
namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

uint32_t BinaryReader::VarInt() {
  uint64_t value = 0;
  // Five bytes at most. 300 comes as 0xAC 0x02: 0x2C gives 44, then 2 << 7 adds 256, and the clear
  // top bit ends it.
  for (int shift = 0; shift < 35; shift += 7) {
    const uint8_t byte = Byte();
    value |= uint64_t{byte & 0x7Fu} << shift;
    if (value > INT32_MAX) break;
    if (byte < 0x80) return static_cast<uint32_t>(value);
  }
  throw BinaryError("a length is out of range");
}

std::string_view BinaryReader::Bytes(size_t count) {
  if (count > rest.size()) throw BinaryError("the data ends too early");
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(count);
  return taken;
}

void BinaryWriter::VarInt(uint32_t value) {
  for (; value >= 0x80; value >>= 7) Byte(static_cast<uint8_t>(value | 0x80));
  Byte(static_cast<uint8_t>(value));
}

void BinaryWriter::Text(std::string_view text) {
  VarInt(static_cast<uint32_t>(text.size()));
  Bytes(text);
}

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  unsigned bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    // Fewer than 6 bits are left over here, so the mask loses none of them. "M" is 77: its upper
    // six bits give T, the last two, shifted up by four, give Q, and the fill makes "TQ==".
    bits = (bits & 0xFF) << 8 | byte;
    for (count += 8; count >= 6; count -= 6) text += kBase64[bits >> (count - 6) & 63];
  }
  if (count > 0) text += kBase64[bits << (6 - count) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  size_t symbols = 0, fill = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    ++symbols;
    if (c == '=') {
      ++fill;
      continue;
    }
    const size_t value = kBase64.find(c);
    if (value == kBase64.npos || fill > 0) return std::nullopt;
    bits = (bits & 0xFF) << 6 | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>(bits >> count);
    }
  }
  // Fill counts as a symbol; three of them would leave at most a single letter, whose six bits
  // make no byte.
  if (symbols % 4 != 0 || fill > 2) return std::nullopt;
  return bytes;
}

}  // namespace engine
