#pragma once

#include <string>
#include <string_view>

namespace tamber {

/// A reversible coding that keeps saves and tables from casual eyes. Despite its name it is no digest, and no
/// cipher either. Coded text is printable ASCII without "/", so it also serves as a file name.
class MD5Code {
 public:
  static std::string Encode(std::string_view source);
  /// Any input gives some valid UTF-8.
  static std::string Decode(std::string_view source);
  /// The decoded bytes as they are, for a reader that refuses those that are not UTF-8.
  static std::string DecodeBytes(std::string_view source);
};

}  // namespace tamber
