#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Turns the first sheet of "Excel/<fileName>.xls" in the data folder into "Resources/Config/<fileName>.txt",
/// one JSON object for each row under the heading, and shows the values. `fileName` is a name, never a path.
class EXCELREADER : public engine::Component {
 public:
  using Table = std::vector<std::vector<std::string>>;

  static void Describe(engine::Fields<EXCELREADER>& fields);
  /// The cells as text, heading included. Throws std::runtime_error for a missing or damaged file.
  static Table ReadSheet(const std::string& filePath);
  /// Replaces each \uXXXX by its character.
  static std::string uncode(std::string_view text);
  /// From "//u4e2d//u6587". For a part that is not hexadecimal it gives the complaint instead.
  static std::string UnicodeToString(std::string_view text);

  /// False for a sheet without rows. That, and whatever throws, leaves the old output in place.
  bool Convert();
  void readJson(const std::string& filePath);

  std::string fileName = "missionInfo";
  /// The JSON key of each column.
  std::vector<std::string> attributes;
  /// What is shown.
  std::string str;

 private:
  void WhenStarted() override { Convert(); }
  void Step() override;
};

}  // namespace tamber
