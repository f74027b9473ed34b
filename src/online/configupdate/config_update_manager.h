#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "online/configupdate/update_info.h"

namespace tamber {

/// Replaces shipped tables by the configuration server's newer copies. A file is downloaded into the
/// temporary folder, and takes the old one's place once its whole group has arrived. The local list is
/// written after every step, so the next start resumes where this one ended.
class ConfigUpdateManager : public engine::Component {
 public:
  static constexpr std::string_view KEY_CONFIG_VERSION = "_c_v_k_", KEY_VERSION = "_key_v_";

  static void Describe(engine::Fields<ConfigUpdateManager>& fields);

  /// Starts the update to the version on the blackboard.
  void Initialize();
  /// Merges the server's list into the local one and starts the downloads.
  void TakeList(std::string_view text);
  /// Stores the body of a file of the local list that has arrived at `version`, and applies it when its
  /// groups are complete.
  void TakeFile(int id, int version, std::string_view bytes);
  bool IsBusy() const { return requests > 0; }

  static std::string getUpdateFileRootPath(ConfigType type, std::string_view fileName, bool external,
                                           bool isTmp);
  static void saveVersion(int version, std::string_view tag);
  static int getCurVersion(std::string_view tag);
  /// Writes a sample list for an author to fill in.
  static bool CreateDefaultConfig();

  static inline engine::Ref<ConfigUpdateManager> instance;
  /// For each request.
  float timeoutSeconds = 30;
  std::optional<UpdateInfo> mLastUpdateInfo;

 private:
  void WhenCreated() override;

  bool loadDefaultConfig();
  void checkLocalFileIsNew();
  engine::Routine loadNewConfig();
  bool Merge(UpdateInfo received);
  void CompareLocalList();
  void compare();
  void CompareItem(UpdateItem& item);
  engine::Routine updateConfig(UpdateItem wanted);
  /// The file is in the temporary folder.
  void Downloaded(UpdateItem& item, int version);
  void CheckUpdateResult(UpdateItem& item);
  bool IsComplete(const UpdeteGroup& group);
  void TryReloadConfig(UpdateItem& item);
  static void ReloadFile(const UpdateItem& item);
  static void deleteFile(const UpdateItem& item);
  static bool isExternalFileExist(const UpdateItem& item);

  bool HasItems() const { return mLastUpdateInfo && !mLastUpdateInfo->items.empty(); }
  UpdateItem* FindItem(int id);
  void SaveLocalList() const;

  std::string UPDATE_FIEL_URL_ROOT;
  /// The list's name, which carries the announced version.
  std::string defaultFileName;
  std::map<std::string, UpdateItem> mDefaultItemsMap;
  /// In the order in which their ids first came.
  std::vector<UpdeteGroup> mGroups;
  int curVer = 0, newVer = 0;
  int requests = 0;
};

}  // namespace tamber
