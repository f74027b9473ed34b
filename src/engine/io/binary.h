#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// Bytes are held in std::string throughout the engine.

namespace engine {

static_assert(std::endian::native == std::endian::little);

/// The bytes ended early or hold an impossible length.
class BinaryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads little-endian values from bytes that it does not own. Every read throws BinaryError rather than pass
/// the end.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : rest(bytes) {}

  template <class Number>
  requires std::is_arithmetic_v<Number> Number Read() {
    if constexpr (std::is_same_v<Number, bool>) {
      return Byte() != 0;
    } else {
      Number value;
      std::memcpy(&value, Bytes(sizeof value).data(), sizeof value);
      return value;
    }
  }
  uint8_t Byte() { return Read<uint8_t>(); }
  bool Bool() { return Read<bool>(); }
  int32_t Int() { return Read<int32_t>(); }
  float Float() { return Read<float>(); }
  /// Seven bits a byte, low bits first; up to 2^31 - 1.
  uint32_t VarInt();
  /// A VarInt length and that many bytes of UTF-8.
  std::string Text() { return std::string(Bytes(VarInt())); }
  std::string_view Bytes(size_t count);

  size_t Remaining() const { return rest.size(); }

 private:
  std::string_view rest;
};

/// Writes what BinaryReader reads.
class BinaryWriter {
 public:
  template <class Number>
  requires std::is_arithmetic_v<Number>
  void Write(Number value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void Byte(uint8_t value) { Write(value); }
  void Bool(bool value) { Write(value); }
  void Int(int32_t value) { Write(value); }
  void Float(float value) { Write(value); }
  void VarInt(uint32_t value);
  void Text(std::string_view text);
  void Bytes(std::string_view raw) { bytes += raw; }

  std::string bytes;
};

/// RFC 4648, with "=" fill.
std::string EncodeBase64(std::string_view bytes);
/// Skips white space; nothing for any other flaw.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine
