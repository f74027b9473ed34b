#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace tamber {

struct LocalizeItem {
  static void Describe(engine::Fields<LocalizeItem>& fields);

  std::string key, value;
};

/// A row of the table "localize": the texts of one distribution channel.
struct Localize {
  static void Describe(engine::Fields<Localize>& fields);

  std::string channel;
  std::vector<LocalizeItem> items;
};

/// The pet models' versions on the server and on the device, and whether the device's are to go. Nothing
/// reads them.
struct PublicData {
  int serverPetVersion = 1;
  int localPetVersion = 2;
  bool isNeedDeletLocal = false;
};

/// Texts that differ by distribution channel. The table is read at the first lookup.
class LocalizeManager {
 public:
  static constexpr std::string_view DefaultChannel = "9999999";

  /// This channel's text, else the default channel's, else `defaultVal`. An empty text counts as none.
  static std::string GetString(std::string_view key, std::string_view defaultVal);

  // For authors. Both give whether the file was written.
  /// A sample table to fill in.
  static bool CreateDefault();
  /// "Res.cs" in that folder, with a constant for each key.
  static bool CreateResCls(const std::string& clsPath);
};

}  // namespace tamber
