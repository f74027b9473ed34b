#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamber::standins {

/// The stand-ins' settings, by "section.name". Three layers, each over the one before: the defaults
/// (content/data/standins.ini), the player's copy of that file in the data folder, and what Set was given.
/// Stand-ins read a setting when they use it, so a change takes effect at once.
class Settings {
 public:
  static constexpr std::string_view kFileName = "standins.ini";

  /// Reads both files, and writes the player's when there is none.
  static void Load();
  /// In memory only, and also before Load.
  static void Set(std::string_view key, std::string_view value);

  static std::optional<std::string> Find(std::string_view key);
  /// A key that no layer has is a fault. A number that does not parse gives the default's.
  static std::string Text(std::string_view key);
  static int Int(std::string_view key);
  static float Float(std::string_view key);
  /// On above 0.
  static bool Flag(std::string_view key) { return Int(key) > 0; }
  /// The names, without the section, and values, in the order in which they first appear.
  static std::vector<std::pair<std::string, std::string>> Section(std::string_view section);
};

}  // namespace tamber::standins
