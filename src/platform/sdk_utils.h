#pragma once

#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace tamber {

/// Reads the members of a server's answer, and logs one that is there but of the wrong kind.
struct SDKUtils {
  static int GetVal(const engine::Json& map, std::string_view key, int defaultValue);
  static float GetVal(const engine::Json& map, std::string_view key, float defaultValue);
  /// The member's text; a list or an object is no text.
  static std::string GetVal(const engine::Json& map, std::string_view key, const std::string& defaultValue);
  /// An object or a list. Null when it is absent or of another kind.
  static const engine::Json* GetVal(const engine::Json& map, std::string_view key, engine::Json::Kind kind);
  static void Print(const engine::Json& map);
};

}  // namespace tamber
