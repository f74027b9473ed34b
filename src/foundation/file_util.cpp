/*
 * Loads configuration tables from a downloaded copy or, failing that, from the built-in resources,
 * and writes, checks and moves such files. loadConfig maps the name through the replacements,
 * records the callback and the table type under the mapped name, then reads. ReloadConfig later
 * runs the recorded callback, and TableProblem parses candidate text as each recorded type. These
 * registries are static and work without the component, but a replacement counts only once
 * WhenCreated has run.
 */
#include "foundation/file_util.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/io/binary.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/packages.h"
#include "engine/io/resources.h"
#include "engine/io/xml.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "foundation/log.h"

namespace tamber {
namespace {

constexpr int kAssetPackageVersion = 12;

std::string DownloadedPath(std::string_view name) {
  return PathConfig::getFilePath(ConfigType::XML, name, true);
}

std::optional<std::string> BuiltIn(std::string_view name) {
  return engine::ReadResource(fmt::format("data/{}", name));
}

/// Tables that are looked for, and may rightly be absent, begin so: the update list of each configuration
/// version, which only a download brings.
constexpr std::string_view kOptionalTables[] = {"updateConfig"};

/// The switchable log is silent, and a broken table of our own is a defect of the content, not of the
/// player's download, so it is a fault, which names the file and the row.
void LoadBuiltIn(const std::string& name, TableRef result) {
  const std::string source = fmt::format("data/{}.xml", name);
  // A resource that is absent and one that is empty end alike: the result is not touched, and a
  // fault is raised unless the name has an optional prefix.
  const std::string bytes = BuiltIn(name).value_or("");
  if (bytes.empty()) {
    if (std::ranges::none_of(kOptionalTables,
                             [&](std::string_view prefix) { return name.starts_with(prefix); }))
      engine::ReportFault(fmt::format("the built-in table {} is missing or empty", source));
    return;
  }
  try {
    const std::string text = LTool::TextOf(bytes);
    Log::w(name + (LTool::IsCoded(bytes) ? " 文件启用加密" : " 文件没有加密"));
    std::string problem;
    if (LTool::ParseTable(text, result, source, &problem) != LTool::Parsed::Failed) return;
    engine::ReportFault(fmt::format("the built-in table cannot be read: {}", problem));
  } catch (const engine::BinaryError& error) {
    Log::e(name + " 解析出错 : " + error.what());
    engine::ReportFault(fmt::format("the built-in table {} cannot be read: {}", source, error.what()));
  }
}

bool ReadPlainTable(const std::string& path, TableRef result, void (*log)(std::string_view)) {
  std::string error;
  const auto text = engine::ReadFile(path, engine::kTableCap, &error);
  if (!text) log("getPackageResource error : " + error);
  return text && LTool::OpenSerializedInfoByContent(*text, result);
}

std::shared_ptr<engine::Texture> DownloadedImage(const std::string& path) {
  if (!engine::FileExists(path)) return nullptr;
  try {
    return engine::Texture::FromImage(engine::ReadFile(path, engine::kPictureCap).value_or(""), path);
  } catch (const engine::ContentError&) {
    // With the unreadable picture gone, the next getImg for that name goes straight to the
    // built-in texture until a new file is put there.
    engine::RemoveFile(path);
    return nullptr;
  }
}

}  // namespace

ENGINE_COMPONENT(FileUtil)

void ReplaceCfgItem::Describe(engine::Fields<ReplaceCfgItem>& fields) {
  fields.Add("oriFileName", &ReplaceCfgItem::oriFileName);
  fields.Add("replacedFileName", &ReplaceCfgItem::replacedFileName);
  fields.Add("enable", &ReplaceCfgItem::enable);
  fields.Add("channels", &ReplaceCfgItem::channels);
}

void FileUtil::Describe(engine::Fields<FileUtil>& fields) {
  fields.Order(-200);  // the managers load their tables from their creation on, and a replacement must stand
  fields.Add("replaceCfgNames", &FileUtil::replaceCfgNames);
}

void FileUtil::WhenCreated() {
  Object().KeepAcrossScenes();
  instance = this;
  for (const ReplaceCfgItem& item : replaceCfgNames) {
    if (item.enable && !item.oriFileName.empty() && !item.replacedFileName.empty()) {
      // emplace keeps the first entry if the same original name is listed twice.
      replaceCfgMap.emplace(item.oriFileName, item);
    }
  }
}

std::map<std::string, CallBack_Void_S>& FileUtil::updateCallbacks() {
  static std::map<std::string, CallBack_Void_S> callbacks;
  return callbacks;
}

std::map<std::string, std::vector<const engine::Type*>, std::less<>>& FileUtil::tableTypes() {
  static std::map<std::string, std::vector<const engine::Type*>, std::less<>> types;
  return types;
}

// Returns true only if a downloaded copy was damaged and dropped. False does not promise a filled
// result, since a built-in table that cannot be read is only reported.
bool FileUtil::loadConfig(std::string_view fileName, TableRef result, CallBack_Void_S onUpdateCallback,
                          bool isDefault) {
  // From here on only the mapped name is used, so ReloadConfig finds the callback under the
  // replacement, not under the name asked for.
  const std::string name = CheckReplaceFile(fileName);
  if (onUpdateCallback) updateCallbacks()[name] = std::move(onUpdateCallback);
  // One file may be read as several types. Each is listed once, by address, for TableProblem to
  // try.
  if (std::vector<const engine::Type*>& types = tableTypes()[name]; !std::ranges::count(types, &result.type))
    types.push_back(&result.type);

  bool damaged = false;
  if (const std::string path = DownloadedPath(name); !isDefault && engine::FileExists(path)) {
    // A table ends the load and a failure deletes the file; any other result leaves the file in
    // place and falls back to the built-in table without counting as damage.
    const LTool::Parsed parsed = LTool::ParseTable(LTool::DecryptFile(path), result, path);
    if (parsed == LTool::Parsed::Table) return false;
    damaged = parsed == LTool::Parsed::Failed;
    if (damaged) {
      Log::d(name + " 更新配置文件损坏");
      engine::RemoveFile(path);
    }
  }
  LoadBuiltIn(name, result);
  return damaged;
}

void FileUtil::ReloadConfig(const std::string& fileName) {
  const auto found = updateCallbacks().find(fileName);
  if (found == updateCallbacks().end()) return;
  try {
    // The callback may call loadConfig and so replace this very entry; Callback runs over a copy
    // of its targets, so the call still finishes.
    found->second(fileName);
  } catch (const std::exception& error) {
    // An exception from the callback is logged and stops here, so the caller can carry on with the
    // next file.
    Log::e(error);
  }
}

bool FileUtil::ReadsAsTable(std::string_view fileName, std::string_view text) {
  return !TableProblem(fileName, text, fileName);
}

std::optional<std::string> FileUtil::TableProblem(std::string_view fileName, std::string_view text,
                                                  std::string_view source,
                                                  std::vector<std::string>* warnings) {
  // Moves the declared types into the registry; exchange leaves the list empty, so a second call
  // does not add them again. DeclareTable kept only the function that gives the type, so it is
  // called here.
  for (const auto& [name, type] : std::exchange(declaredTables(), {})) {
    std::vector<const engine::Type*>& types = tableTypes()[name];
    if (!std::ranges::count(types, &type())) types.push_back(&type());
  }
  const auto found = tableTypes().find(fileName);
  // Without a known type only the XML form can be checked, not the content.
  if (found == tableTypes().end()) return engine::XmlFormProblem(text, source);
  for (const engine::Type* type : found->second) {
    // Parsing goes into a throwaway object, so tables in use stay untouched. A type without a
    // maker cannot be tried and counts as a problem.
    const std::shared_ptr<void> scratch = type->make ? type->make() : nullptr;
    if (!scratch) return fmt::format("{}: a {} cannot be made", source, type->name);
    std::string problem;
    std::vector<std::string> said;
    if (LTool::ParseTable(text, TableRef(*type, scratch.get()), source, &problem, &said) ==
        LTool::Parsed::Failed)
      return problem;
    // A table read as several types would say the same thing for each.
    if (warnings && type == found->second.front()) std::ranges::move(said, std::back_inserter(*warnings));
  }
  return std::nullopt;
}

// The name is taken as given, so for a replaced table it must be the replacement's name, under
// which loadConfig records its types.
void FileUtil::DeclareTable(std::string_view fileName, const engine::Type& (*type)()) {
  declaredTables().emplace_back(fileName, type);
}

std::vector<std::pair<std::string, const engine::Type& (*)()>>& FileUtil::declaredTables() {
  static std::vector<std::pair<std::string, const engine::Type& (*)()>> declared;
  return declared;
}

std::vector<std::string> FileUtil::BuiltInTableProblems() {
  std::vector<std::string> problems;
  for (const std::string& path : engine::ListResources("data", ".xml")) {
    const std::string source = path + ".xml";
    // Inside the loop, so a table that cannot be decoded adds its own problem and the rest are
    // still checked.
    try {
      const std::string text = LTool::TextOf(engine::ReadResource(path, ".xml").value_or(""));
      std::vector<std::string> warnings;
      // "data/shop" becomes "shop", the form of name that loadConfig records.
      if (const auto problem = TableProblem(path.substr(path.find('/') + 1), text, source, &warnings))
        problems.push_back("the built-in table cannot be read: " + *problem);
      for (const std::string& warning : warnings)
        engine::LogWarning("the built-in table keeps the later row: " + warning);
    } catch (const engine::BinaryError& error) {
      problems.push_back(fmt::format("the built-in table {} cannot be read: {}", source, error.what()));
    }
  }
  return problems;
}

// Looks only for presence: the content may still fail to parse, and the name is not mapped through
// the replacements.
bool FileUtil::HasCfg(std::string_view cfgName) {
  return engine::FileExists(DownloadedPath(cfgName)) || BuiltIn(cfgName);
}

std::string FileUtil::CheckReplaceFile(std::string_view oriFileName) {
  if (!instance) return std::string(oriFileName);
  const auto found = instance->replaceCfgMap.find(oriFileName);
  // One step only: with A to B and B to C listed, A gives B.
  if (found == instance->replaceCfgMap.end()) return std::string(oriFileName);
  Log::d(fmt::format("replaceFile : {} to {}", oriFileName, found->second.replacedFileName));
  return found->second.replacedFileName;
}

bool FileUtil::writeConfigToFile(std::string_view fileName, ConstTableRef info, bool encrypt) {
  return writeConfigToPath(DownloadedPath(fileName), info, encrypt);
}

bool FileUtil::writeConfigToPath(const std::string& filePath, ConstTableRef info, bool encrypt) {
  Log::d("Write config to File : " + filePath);
  return LTool::SerializeInfo(info, filePath, encrypt);
}

bool FileUtil::writeConfigToTmpFile(std::string_view fileName, ConstTableRef info, bool encrypt) {
  const std::string path = PathConfig::getTmpFilePath(ConfigType::XML, fileName);
  Log::d("Write config to temp File : " + path);
  return LTool::SerializeInfo(info, path, encrypt);
}

bool FileUtil::writeToFile(std::string_view data, const std::string& filePath) {
  std::string error;
  // Data already in coded form is written as it is, so it is not coded twice.
  if (LTool::WriteWhole(filePath, LTool::IsCoded(data) ? std::string(data) : LTool::ToCodedForm(data),
                        error)) {
    return true;
  }
  engine::LogError(fmt::format("{}: {}", filePath, error));
  return false;
}

bool FileUtil::parseToConfig(std::string_view content, TableRef result) {
  return LTool::OpenSerializedInfoByContent(content, result);
}

bool FileUtil::getPackageResource(std::string_view fileName, TableRef result) {
  return ReadPlainTable(PathConfig::getFilePath(ConfigType::NONE, fmt::format("{}.xml", fileName), false),
                        result, Log::e);
}

bool FileUtil::getResourceAtPath(const std::string& path, TableRef result) {
  return ReadPlainTable(path, result, Log::d);
}

void FileUtil::getImg(std::string_view fileName, OnLoadResResult<std::shared_ptr<engine::Texture>> callback) {
  const auto downloaded = DownloadedImage(PathConfig::getFilePath(ConfigType::IMAGE, fileName, true));
  // The callback runs before getImg returns, and a downloaded picture takes precedence over the
  // built-in one.
  callback(downloaded ? downloaded : engine::Texture::Load(fileName), false);
}

// The names are taken by value because the coroutine's frame must own them: fileName is read after
// the wait, when the caller's arguments may be gone.
engine::Routine FileUtil::getAsset(std::string assetName, std::string fileName) {
  const std::string path = PathConfig::getFilePath(ConfigType::PREFAB, assetName, true);
  const auto request = engine::PackageRequest::Start("file:///" + path, kAssetPackageVersion);
  co_await engine::Finished(request);
  if (const engine::Package* package = request->Result()) package->LoadTemplate(fileName);
}

bool FileUtil::makesureFileExist(const std::string& path, bool isDir) {
  if (!PathConfig::IsAllowed(path)) return false;
  // For "a/b/c.xml" the folders "a/b" are made; with isDir the whole path is. A file name without
  // a slash needs no folder and gives true.
  const size_t end = isDir ? path.size() : path.rfind('/');
  return end == path.npos || engine::CreateFolders(path.substr(0, end));
}

bool FileUtil::MoveFile(const std::string& scrPath, const std::string& destPath) {
  return PathConfig::IsAllowed(scrPath) && PathConfig::IsAllowed(destPath) &&
         engine::RenameFile(scrPath, destPath);
}

std::string FileUtil::GetRootDir() { return PathConfig::getDirPath(ConfigType::XML); }

}  // namespace tamber
