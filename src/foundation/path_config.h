#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace tamber {

/// The server's update list uses these names.
enum class ConfigType { NONE, XML, PREFAB, TEXT, IMAGE };
ENGINE_ENUM(ConfigType, NONE, XML, PREFAB, TEXT, IMAGE)

/// Where configuration files live. File names may come from the server, so one that would leave its folder
/// gives the empty path, on which every file operation fails.
class PathConfig {
 public:
  /// The game's read-only data.
  static std::string PATH_DIR_LOCAL();
  /// The persistent data folder.
  static std::string PATH_DIR_EXTERN();
  static std::string PATH_DIR_TEMP();

  static std::string getFilePath(ConfigType type, std::string_view fileName, bool external);
  static std::string getTmpFilePath(ConfigType type, std::string_view fileName);
  /// Both end in a slash.
  static std::string getDirPath(ConfigType type);
  static std::string getTmpDirPath(ConfigType type);

  /// False for the empty path, and for one that starts in the persistent folder and then climbs with "..".
  static bool IsAllowed(std::string_view path);
};

}  // namespace tamber
