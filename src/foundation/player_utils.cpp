#include "foundation/player_utils.h"

#include <fmt/core.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/scene/frame.h"
#include "foundation/md5_code.h"

namespace tamber {

using engine::Prefs;

const std::string& PlayerUtils::imei() {
  // Never freed: objects may still save while statics are being destroyed.
  static const std::string& id = *[] {
    if (Prefs().Text("imei").empty()) {
      const auto start = std::chrono::steady_clock::now();
      Prefs().SetInt("hasSearched", 1);
      Prefs().SetText("imei", engine::DeviceId());
      const auto elapsed = std::chrono::steady_clock::now() - start;
      engine::LogError(fmt::format("use : {} ms", elapsed / std::chrono::milliseconds(1)));
    }
    return new std::string(Prefs().Text("imei"));
  }();
  return id;
}

std::string PlayerUtils::GetKey(std::string_view key) { return MD5Code::Encode(std::string(key) + imei()); }

bool PlayerUtils::HasKey(std::string_view key) { return Prefs().Has(GetKey(key)); }

void PlayerUtils::Save(std::string_view key, int value) { Save(key, std::to_string(value)); }

void PlayerUtils::Save(std::string_view key, float value) { Save(key, engine::FloatText(value)); }

void PlayerUtils::Save(std::string_view key, std::string_view value) {
  Prefs().SetText(GetKey(key), MD5Code::Encode(value));
}

void PlayerUtils::Save(std::string_view) {
  engine::Post([] { Prefs().WriteOut(); });
}

int PlayerUtils::GetInt(std::string_view key, int defaultValue) {
  return engine::ParseInt(GetString(key, std::to_string(defaultValue))).value_or(0);
}

float PlayerUtils::GetFloat(std::string_view key, float defaultValue) {
  return engine::ParseFloat(GetString(key, engine::FloatText(defaultValue))).value_or(0);
}

std::string PlayerUtils::GetString(std::string_view key, std::string_view defaultValue) {
  return MD5Code::Decode(_GetString(key, defaultValue));
}

std::string PlayerUtils::_GetString(std::string_view key, std::string_view defaultVal) {
  return Prefs().Text(GetKey(key), MD5Code::Encode(defaultVal));
}

}  // namespace tamber
