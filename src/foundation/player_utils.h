#pragma once

#include <string>
#include <string_view>

namespace tamber {

/// The player's progress: preferences whose keys are bound to the device and whose values are coded. Like all
/// preferences they reach the disk with their frame.
class PlayerUtils {
 public:
  static std::string GetKey(std::string_view key);
  static bool HasKey(std::string_view key);

  static void Save(std::string_view key, int value);
  static void Save(std::string_view key, float value);
  static void Save(std::string_view key, std::string_view value);
  /// Only asks for a write-out, which like any other comes between frames. The key is not used.
  static void Save(std::string_view key);

  /// The default is for a missing entry; one that is no number reads as 0.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  /// Still coded.
  static std::string _GetString(std::string_view key, std::string_view defaultVal = {});

 private:
  /// The device id, read once.
  static const std::string& imei();
};

}  // namespace tamber
