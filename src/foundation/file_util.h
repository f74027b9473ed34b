#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"
#include "foundation/l_tool.h"
#include "foundation/path_config.h"

namespace engine {
class Texture;
}

namespace tamber {

/// Redirects one configuration name to another.
struct ReplaceCfgItem {
  static void Describe(engine::Fields<ReplaceCfgItem>& fields);

  std::string oriFileName;
  std::string replacedFileName;
  bool enable = true;
  std::vector<std::string> channels;
};

/// Configuration tables by name: the downloaded copy if there is a sound one, else the built-in
/// "data/<name>". The component itself only carries a channel's replace table.
///
///     std::vector<RoleAttr> rows;
///     FileUtil::loadConfig("RoleAttrConfig", rows, {this, &RoleManager::Reload});
class FileUtil : public engine::Component {
 public:
  /// What was loaded, and whether a newer version was found damaged.
  template <class T>
  using OnLoadResResult = Callback<T, bool>;

  static void Describe(engine::Fields<FileUtil>& fields);

  /// Leaves `result` alone when nothing loads. True only when a damaged downloaded copy was deleted.
  /// `isDefault` asks for the built-in copy. The callback is kept under the name after replacement.
  static bool loadConfig(std::string_view fileName, TableRef result, CallBack_Void_S onUpdateCallback = {},
                         bool isDefault = false);
  static void ReloadConfig(const std::string& fileName);
  /// Whether the text reads as every table that has been loaded under the name, so that it may replace the
  /// downloaded copy. A name that nothing has loaded yet takes any well-formed XML.
  static bool ReadsAsTable(std::string_view fileName, std::string_view text);
  /// One line for each built-in table that does not read, which names the file, the row and the field: read
  /// as every type that it has been loaded or declared as, and otherwise as an XML document. What reads all
  /// the same but is worth saying, such as a repeated id where the later row wins, is logged as a warning.
  static std::vector<std::string> BuiltInTableProblems();
  /// Names the type of a table that is loaded only when it is needed, so that the start checks it all the
  /// same.
  static void DeclareTable(std::string_view fileName, const engine::Type& (*type)());
  /// Does not apply the replace table.
  static bool HasCfg(std::string_view cfgName);
  static std::string CheckReplaceFile(std::string_view oriFileName);

  // Each writer gives whether the file is on disk.
  static bool writeConfigToFile(std::string_view fileName, ConstTableRef info, bool encrypt);
  static bool writeConfigToPath(const std::string& filePath, ConstTableRef info, bool encrypt);
  static bool writeConfigToTmpFile(std::string_view fileName, ConstTableRef info, bool encrypt);
  /// Stores the bytes in the coded form.
  static bool writeToFile(std::string_view data, const std::string& filePath);

  static bool parseToConfig(std::string_view content, TableRef result);
  static bool getPackageResource(std::string_view fileName, TableRef result);
  static bool getResourceAtPath(const std::string& path, TableRef result);
  /// The downloaded picture, else the built-in one, else null.
  static void getImg(std::string_view fileName, OnLoadResResult<std::shared_ptr<engine::Texture>> callback);
  /// Loads the template `fileName` from the downloaded package `assetName`.
  static engine::Routine getAsset(std::string assetName, std::string fileName);

  static bool makesureFileExist(const std::string& path, bool isDir);
  static bool MoveFile(const std::string& scrPath, const std::string& destPath);
  static std::string GetRootDir();

  static inline engine::Ref<FileUtil> instance;
  /// Of two enabled entries for one name the first counts.
  std::vector<ReplaceCfgItem> replaceCfgNames;

 private:
  static std::map<std::string, CallBack_Void_S>& updateCallbacks();
  /// Why the text does not read as every table that has been loaded under the name, or nothing.
  static std::optional<std::string> TableProblem(std::string_view fileName, std::string_view text,
                                                 std::string_view source,
                                                 std::vector<std::string>* warnings = nullptr);
  /// Declarations come before field lists can be read, so they wait here until a table is checked.
  static std::vector<std::pair<std::string, const engine::Type& (*)()>>& declaredTables();
  /// The types of the tables loaded or declared under each name.
  static std::map<std::string, std::vector<const engine::Type*>, std::less<>>& tableTypes();

  void WhenCreated() override;

  std::map<std::string, ReplaceCfgItem, std::less<>> replaceCfgMap;
};

/// Declares a table at start-up: `const DeclaredTable<std::vector<Row>> rows("name");` at namespace scope.
template <class Table>
struct DeclaredTable {
  explicit DeclaredTable(std::string_view fileName) {
    FileUtil::DeclareTable(fileName, &engine::TypeOf<Table>);
  }
};

}  // namespace tamber
