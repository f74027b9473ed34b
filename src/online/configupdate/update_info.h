#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "foundation/path_config.h"

namespace tamber {

/// One file that the server can replace. It is applied when `localVer` has reached `version`, and waits for
/// its group when only `downloadVer` has.
struct UpdateItem {
  static void Describe(engine::Fields<UpdateItem>& fields);

  bool IsDownloaded() const { return downloadVer == version; }

  /// The table's name, without folder or extension.
  std::string fileName = "fileName";
  int id = 0;
  std::string url = "url";
  int version = 1;
  int localVer = 0;
  int downloadVer = 0;
  ConfigType type = ConfigType::XML;
};

/// Files that only work together.
struct UpdeteGroup {
  static void Describe(engine::Fields<UpdeteGroup>& fields);

  int groupId = 0;
  std::vector<int> groupIds;
};

/// The form of the server's list, the shipped one and the one that the device keeps.
struct UpdateInfo {
  static void Describe(engine::Fields<UpdateInfo>& fields);

  std::string url;
  int version = 0;
  std::vector<UpdateItem> items;
  std::vector<UpdeteGroup> groups;
};

}  // namespace tamber
