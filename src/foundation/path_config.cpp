#include "foundation/path_config.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/packages.h"

namespace tamber {
namespace {

struct Place {
  std::string folder;
  std::string extension;
};

Place PlaceOf(ConfigType type) {
  switch (type) {
    case ConfigType::XML:
      return {"/XML/", ".xml"};
    case ConfigType::PREFAB:
      return {"/PREFAB/", fmt::format(".{}", engine::Package::kExtension)};
    case ConfigType::TEXT:
      return {"/TEXT/", ""};
    case ConfigType::IMAGE:
      return {"/IMG/", ".png"};
    default:
      return {"/", ""};
  }
}

std::string PathUnder(const std::string& root, ConfigType type, std::string_view fileName) {
  if (!engine::IsSafeRelativePath(fileName)) return {};
  const Place place = PlaceOf(type);
  return root + place.folder + std::string(fileName) + place.extension;
}

}  // namespace

std::string PathConfig::PATH_DIR_LOCAL() { return engine::Env().contentFolder; }
std::string PathConfig::PATH_DIR_EXTERN() { return engine::Env().dataFolder; }
std::string PathConfig::PATH_DIR_TEMP() { return PATH_DIR_EXTERN() + "/temp/"; }

std::string PathConfig::getFilePath(ConfigType type, std::string_view fileName, bool external) {
  return PathUnder(external ? PATH_DIR_EXTERN() : PATH_DIR_LOCAL(), type, fileName);
}

std::string PathConfig::getTmpFilePath(ConfigType type, std::string_view fileName) {
  return PathUnder(PATH_DIR_TEMP(), type, fileName);
}

std::string PathConfig::getDirPath(ConfigType type) { return PATH_DIR_EXTERN() + PlaceOf(type).folder; }
std::string PathConfig::getTmpDirPath(ConfigType type) { return PATH_DIR_TEMP() + PlaceOf(type).folder; }

bool PathConfig::IsAllowed(std::string_view path) {
  const std::string root = PATH_DIR_EXTERN() + '/';
  if (!path.starts_with(root)) return !path.empty();
  return engine::IsSafeRelativePath("./" + std::string(path.substr(root.size())));
}

}  // namespace tamber
