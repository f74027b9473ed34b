#pragma once

#include <string>
#include <string_view>

#include "engine/io/preferences.h"
#include "engine/scene/frame.h"
#include "foundation/string_util.h"

namespace tamber {

/// The preferences under plain keys, as the older settings reach them.
class PreferencesWrapper {
 public:
  static void SetString(std::string_view key, std::string_view value) { engine::Prefs().SetText(key, value); }
  static void SetInt(std::string_view key, int value) { engine::Prefs().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { engine::Prefs().SetFloat(key, value); }
  static void SetByteArray(std::string_view key, std::string_view bytes) {
    SetString(key, StringUtil::EncodeTo64(bytes));
  }

  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return engine::Prefs().Text(key, fallback);
  }
  static int GetInt(std::string_view key, int fallback = 0) { return engine::Prefs().Int(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0) {
    return engine::Prefs().Float(key, fallback);
  }
  static std::string GetByteArray(std::string_view key, std::string_view fallback = {}) {
    const std::string text = GetString(key);
    return text.empty() ? std::string(fallback) : StringUtil::DecodeFrom64ToByteArray(text);
  }

  static bool HasKey(std::string_view key) { return engine::Prefs().Has(key); }
  static void DeleteKey(std::string_view key) { engine::Prefs().Remove(key); }
  static void DeleteAll() { engine::Prefs().RemoveAll(); }
  /// Asks for a write-out, which like any other comes between frames.
  static void Save() {
    engine::Post([] { engine::Prefs().WriteOut(); });
  }
};

}  // namespace tamber
