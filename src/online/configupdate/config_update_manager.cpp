/*
 * Brings the device's files into line with the server's update list. Initialize reads the local
 * and shipped lists, and the server's is fetched when the local one is not at the announced
 * version; Merge folds it into mLastUpdateInfo. CompareItem then decides for each entry whether to
 * delete, keep, apply or fetch. A fetched file passes through Downloaded to CheckUpdateResult,
 * which applies it by group. Three numbers drive this: `version` is wanted, `downloadVer` has been
 * fetched and `localVer` is in use.
 */
#include "online/configupdate/config_update_manager.h"

#include <fmt/core.h>

#include <set>

#include "engine/io/binary.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"
#include "platform/server_hosts.h"

namespace tamber {

using namespace engine;

namespace {

std::string AppliedPath(const UpdateItem& item) {
  return ConfigUpdateManager::getUpdateFileRootPath(item.type, item.fileName, true, false);
}

std::string TemporaryPath(const UpdateItem& item) {
  return ConfigUpdateManager::getUpdateFileRootPath(item.type, item.fileName, true, true);
}

std::string VersionKey(std::string_view tag) {
  return MD5Code::Encode(fmt::format("{}{}", ConfigUpdateManager::KEY_VERSION, tag));
}

/// The name decides which files are written and deleted, and it comes from the server.
void DropUnsafeNames(UpdateInfo& list) {
  std::erase_if(list.items, [](const UpdateItem& item) {
    const bool unsafe =
        !IsSafeFileName(item.fileName) || Contains(item.fileName, "..") || Contains(item.fileName, "\\");
    if (unsafe) LogError("The update list names no plain file: " + item.fileName);
    return unsafe;
  });
}

template <class Key>
bool IsUnique(const std::vector<UpdateItem>& items, Key UpdateItem::*key) {
  // The ids 4, 7, 4 fail at the third insert, which finds 4 in the set. An empty list passes.
  std::set<Key> seen;
  const bool unique =
      std::ranges::all_of(items, [&](const UpdateItem& item) { return seen.insert(item.*key).second; });
  if (!unique) LogError("An update list holds a file name or an id twice");
  return unique;
}

bool WriteTable(const UpdateItem& item, std::string_view bytes) {
  try {
    // A copy that its table cannot read would be deleted when it loads, and the sound one with it.
    if (FileUtil::ReadsAsTable(item.fileName, LTool::TextOf(bytes)))
      return FileUtil::writeToFile(bytes, TemporaryPath(item));
    Log::d("UPDATE ERROR : the table is damaged__" + item.url);
  } catch (const BinaryError& error) {
    Log::d(fmt::format("UPDATE ERROR : {}__{}", error.what(), item.url));
  }
  return false;
}

/// What a file of each kind may hold.
ByteCap CapOf(ConfigType type) {
  switch (type) {
    case ConfigType::PREFAB:
      return kPackageCap;
    case ConfigType::IMAGE:
      return kPictureCap;
    default:
      return kTableCap;
  }
}

/// Into the temporary folder. False leaves the file to be fetched again at the next start.
bool WriteDownload(const UpdateItem& item, std::string_view bytes) {
  std::string error;
  switch (item.type) {
    case ConfigType::XML:
      return WriteTable(item, bytes);
    case ConfigType::PREFAB:
      if (LTool::WriteWhole(TemporaryPath(item), bytes, error)) return true;
      Log::d("download assetbounds erro : " + error);
      return false;
    case ConfigType::IMAGE:
      try {
        // Decoding and encoding again means that a PNG is stored whatever image format arrived,
        // and bytes that cannot be decoded throw before anything is written.
        if (LTool::WriteWhole(TemporaryPath(item), Texture::FromImage(bytes, item.url)->EncodePng(), error))
          return true;
      } catch (const ContentError& damage) {
        error = damage.what();
      }
      Log::d("download img erro : " + error);
      return false;
    default:
      // No other kind is stored, but its group must not wait for it.
      return true;
  }
}

}  // namespace

ENGINE_COMPONENT(ConfigUpdateManager)

void ConfigUpdateManager::Describe(Fields<ConfigUpdateManager>& fields) {
  fields.Add("timeoutSeconds", &ConfigUpdateManager::timeoutSeconds);
}

void ConfigUpdateManager::WhenCreated() {
  instance = this;
  Object().KeepAcrossScenes();
}

void ConfigUpdateManager::Initialize() {
  // A repeated announcement starts afresh from what is on disk.
  StopAllRoutines();
  // The stopped routines do not reach their own decrement, so without this reset IsBusy could stay
  // true.
  requests = 0;
  mGroups.clear();
  mLastUpdateInfo.reset();

  Log::d("ConfigUpdateManager Initialize");
  UPDATE_FIEL_URL_ROOT = fmt::format("{}/nox/{}/", ServerHosts::resource,
                                     GameDataManager::getValstr(G_DataType::GAME_APP_ID, true));
  newVer = GameDataManager::getVali(G_DataType::CONFIG_VERSION);
  // Version 12 gives "updateConfig12", the name of the local list, the shipped list and, with
  // ".xml" added, the server's. Each announced version thus has a list of its own.
  defaultFileName = fmt::format("updateConfig{}", newVer);

  const bool damaged = FileUtil::loadConfig(defaultFileName, mLastUpdateInfo);
  Log::d(fmt::format("{} new config load result: _isNewVerResDirty_{}", defaultFileName, BoolText(damaged)));
  if (mLastUpdateInfo) DropUnsafeNames(*mLastUpdateInfo);
  curVer = mLastUpdateInfo ? mLastUpdateInfo->version : 0;

  if (!loadDefaultConfig() || newVer <= 0) return;
  checkLocalFileIsNew();
  Run(loadNewConfig());
}

bool ConfigUpdateManager::loadDefaultConfig() {
  UpdateInfo shipped;
  FileUtil::loadConfig(defaultFileName, shipped, {}, true);
  Log::d(fmt::format("on new old load result: {}", shipped.version));
  mDefaultItemsMap.clear();
  for (const UpdateItem& item : shipped.items) mDefaultItemsMap.emplace(item.fileName, item);
  return IsUnique(shipped.items, &UpdateItem::fileName);
}

void ConfigUpdateManager::checkLocalFileIsNew() {
  if (!HasItems() || curVer < newVer) return;
  for (UpdateItem& item : mLastUpdateInfo->items) {
    // Zeroed numbers mark the file as not held: at version 3 and localVer 3 with the file gone,
    // localVer falls to 0 and CompareItem no longer takes the entry for up to date.
    if (item.version != item.localVer || !FileExists(AppliedPath(item))) item.localVer = item.downloadVer = 0;
  }
}

Routine ConfigUpdateManager::loadNewConfig() {
  // A list already at the announced version is not fetched again, but its files are still
  // compared, which picks up downloads that failed earlier.
  if (HasItems() && curVer == newVer) {
    CompareLocalList();
    co_return;
  }
  const auto request =
      WebRequest::Get(UPDATE_FIEL_URL_ROOT + defaultFileName + ".xml", kTableCap, timeoutSeconds);
  ++requests;
  co_await Finished(request);
  --requests;
  if (request->Error().empty()) {
    TakeList(request->Text());
  } else {
    LogError("check update list error == " + request->Error());
  }
}

void ConfigUpdateManager::TakeList(std::string_view text) {
  UpdateInfo received;
  // Text that does not parse is not merged, yet the local list is still compared. A received list
  // with repeated names stops here.
  if (FileUtil::parseToConfig(text, received) && !Merge(std::move(received))) return;
  CompareLocalList();
}

// Matches by file name. A known entry takes the new version alone and keeps its own progress, so
// version 3 with localVer 3 becomes 4 against 3 and no longer counts as current. Entries that the
// received list leaves out stay, while the groups are replaced as a whole.
bool ConfigUpdateManager::Merge(UpdateInfo received) {
  DropUnsafeNames(received);
  if (received.items.empty()) return true;
  if (!IsUnique(received.items, &UpdateItem::fileName)) return false;

  if (!mLastUpdateInfo) mLastUpdateInfo.emplace().version = received.version;
  mLastUpdateInfo->groups = std::move(received.groups);
  std::vector<UpdateItem>& items = mLastUpdateInfo->items;
  for (UpdateItem& item : received.items) {
    if (const auto known = std::ranges::find(items, item.fileName, &UpdateItem::fileName);
        known != items.end()) {
      known->version = item.version;
    } else {
      // The received numbers say nothing of this device, so a new entry starts as not held.
      item.localVer = item.downloadVer = 0;
      items.push_back(std::move(item));
    }
  }
  return true;
}

void ConfigUpdateManager::CompareLocalList() {
  if (!HasItems()) return;
  // Ids must be unique because FindItem gives the first match, and names because two entries would
  // share one path.
  if (!IsUnique(mLastUpdateInfo->items, &UpdateItem::id) ||
      !IsUnique(mLastUpdateInfo->items, &UpdateItem::fileName))
    return;
  for (const UpdeteGroup& group : mLastUpdateInfo->groups) {
    // With groups 1 and 2 known, an incoming 2 overwrites its slot and a 3 is appended.
    const auto known = std::ranges::find(mGroups, group.groupId, &UpdeteGroup::groupId);
    (known != mGroups.end() ? *known : mGroups.emplace_back()) = group;
  }
  compare();
}

void ConfigUpdateManager::compare() {
  for (UpdateItem& item : mLastUpdateInfo->items) CompareItem(item);
  // Saved once the comparison is done, which may be before the downloads have ended.
  saveVersion(newVer, KEY_CONFIG_VERSION);
}

void ConfigUpdateManager::CompareItem(UpdateItem& item) {
  const auto shipped = mDefaultItemsMap.find(item.fileName);
  // For a shipped file, an equal version means that the shipped copy will do, so the update copies
  // go. For any other file a negative localVer is the sign to delete.
  if (shipped != mDefaultItemsMap.end() ? shipped->second.version == item.version : item.localVer < 0) {
    return deleteFile(item);
  }

  const std::string versions = fmt::format("{} __{}__{}", item.fileName, item.version, item.localVer);
  if (item.localVer == item.version) {
    if (isExternalFileExist(item)) return;
    Log::d("file not exist and download it");
    // If localVer stayed equal to version, TryReloadConfig would return early and the fetched file
    // would remain in the temporary folder.
    item.localVer = item.downloadVer = 0;
    Run(updateConfig(item));
  } else if (item.IsDownloaded()) {
    CheckUpdateResult(item);
    Log::d("config has already download but not copy : " + versions);
  } else {
    Log::d("update config : " + versions);
    Run(updateConfig(item));
  }
}

// Takes a copy because the list may change during the wait; the entry is looked up again by id
// afterwards. Passing on `wanted.version` matters too: if the list has moved to 5 while 4 was
// fetched, downloadVer becomes 4, IsDownloaded is false and this file is not applied.
Routine ConfigUpdateManager::updateConfig(UpdateItem wanted) {
  Log::d("更新配置==" + wanted.fileName);
  // A package is stored as it comes, so it goes straight to its file. Any other kind is read whole first.
  const bool package = wanted.type == ConfigType::PREFAB;
  const std::string path = TemporaryPath(wanted);
  if (package && !PathConfig::IsAllowed(path)) co_return Log::d("download assetbounds erro : " + path);
  const auto request = package ? WebRequest::Download(wanted.url, path, kPackageCap, timeoutSeconds)
                               : WebRequest::Get(wanted.url, CapOf(wanted.type), timeoutSeconds);
  ++requests;
  co_await Finished(request);
  --requests;
  // A transfer without an error but with no content counts as failed; an empty package file is
  // removed again.
  const bool empty = package ? FileSize(path) == 0 : request->Bytes().empty();
  if (!request->Error().empty() || empty) {
    if (package && request->Error().empty()) RemoveFile(path);
    Log::d(fmt::format("download error {}___{}", request->Error(), wanted.url));
    co_return;
  }

  if (!package) co_return TakeFile(wanted.id, wanted.version, request->Bytes());
  if (UpdateItem* item = HasItems() ? FindItem(wanted.id) : nullptr) Downloaded(*item, wanted.version);
}

void ConfigUpdateManager::TakeFile(int id, int version, std::string_view bytes) {
  UpdateItem* item = HasItems() ? FindItem(id) : nullptr;
  if (item && WriteDownload(*item, bytes)) Downloaded(*item, version);
}

void ConfigUpdateManager::Downloaded(UpdateItem& item, int version) {
  // Until its group is complete the table reads the shipped copy, never one older than the download.
  if (RemoveFile(AppliedPath(item))) Log::d("delete update config file " + item.fileName);
  // Set before CheckUpdateResult, whose group test reads downloadVer; the other way round the last
  // file of a group would not complete it.
  item.downloadVer = version;
  SaveLocalList();
  CheckUpdateResult(item);
}

// An id missing from the list counts as not downloaded, so its group cannot complete. Files
// already applied still count, because applying leaves downloadVer at version. An empty group is
// complete, with nothing to apply.
bool ConfigUpdateManager::IsComplete(const UpdeteGroup& group) {
  return std::ranges::all_of(group.groupIds, [this](int id) {
    const UpdateItem* member = FindItem(id);
    const bool downloaded = member && member->IsDownloaded();
    Log::e((downloaded ? "该文件已经更新 -- " : "有关联文件没有下载完成 -- ") +
           (member ? member->fileName : std::to_string(id)));
    return downloaded;
  });
}

// Tests every group, not just those of `item`. A file in several groups is applied with the first
// complete one: with groups {1} and {1, 2}, file 1 goes in as soon as it arrives, whether or not 2
// has. A file in no group is applied at once.
void ConfigUpdateManager::CheckUpdateResult(UpdateItem& item) {
  bool grouped = false;
  std::vector<const UpdeteGroup*> complete;
  for (const UpdeteGroup& group : mGroups) {
    grouped |= std::ranges::count(group.groupIds, item.id) > 0;
    if (IsComplete(group)) complete.push_back(&group);
  }
  for (const UpdeteGroup* group : complete) {
    for (const int id : group->groupIds) TryReloadConfig(*FindItem(id));
  }
  if (!grouped) TryReloadConfig(item);
}

// The first test lets a file that sits in two complete groups be moved just once.
void ConfigUpdateManager::TryReloadConfig(UpdateItem& item) {
  if (item.localVer == item.version || !item.IsDownloaded()) return;
  item.localVer = item.version;
  SaveLocalList();
  Log::e("文件更新完成--" + item.fileName);
  ReloadFile(item);
}

void ConfigUpdateManager::ReloadFile(const UpdateItem& item) {
  const std::string path = AppliedPath(item);
  if (!FileUtil::makesureFileExist(path, false) || !FileUtil::MoveFile(TemporaryPath(item), path)) {
    return LogError(item.fileName + "  ReloadFile Error : ");
  }
  FileUtil::ReloadConfig(item.fileName);
}

// Removes the files but leaves the list entry and its numbers as they are.
void ConfigUpdateManager::deleteFile(const UpdateItem& item) {
  if (RemoveFile(TemporaryPath(item))) Log::d("delete update temp config file " + item.fileName);
  if (RemoveFile(AppliedPath(item))) Log::d("delete update config file " + item.fileName);
}

bool ConfigUpdateManager::isExternalFileExist(const UpdateItem& item) {
  return (item.type == ConfigType::XML || item.type == ConfigType::IMAGE) && FileExists(AppliedPath(item));
}

// Needs mLastUpdateInfo to be set. The pointer goes into a vector that Merge may grow, so do not
// keep it across a wait.
UpdateItem* ConfigUpdateManager::FindItem(int id) {
  const auto found = std::ranges::find(mLastUpdateInfo->items, id, &UpdateItem::id);
  return found == mLastUpdateInfo->items.end() ? nullptr : &*found;
}

void ConfigUpdateManager::SaveLocalList() const {
  FileUtil::writeConfigToFile(defaultFileName, *mLastUpdateInfo, true);
}

std::string ConfigUpdateManager::getUpdateFileRootPath(ConfigType type, std::string_view fileName,
                                                       bool external, bool isTmp) {
  return isTmp ? PathConfig::getTmpFilePath(type, fileName)
               : PathConfig::getFilePath(type, fileName, external);
}

void ConfigUpdateManager::saveVersion(int version, std::string_view tag) {
  PlayerUtils::Save(VersionKey(tag), MD5Code::Encode(std::to_string(version)));
}

int ConfigUpdateManager::getCurVersion(std::string_view tag) {
  return ParseInt(MD5Code::Decode(PlayerUtils::GetString(VersionKey(tag)))).value_or(0);
}

bool ConfigUpdateManager::CreateDefaultConfig() {
  // Both items keep their defaults, id 0 and the name "fileName", so the sample fails IsUnique
  // until it is filled in.
  const UpdateInfo sample{.url = {}, .version = 1, .items = {{}, {}}, .groups = {{1, {1}}, {2, {1, 2}}}};
  return FileUtil::writeConfigToFile("updateConfigV", sample, false);
}

}  // namespace tamber
