#include "engine/io/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/environment.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Resource {
  std::string path;
  std::string extension;
  /// Set for a defined resource, which has no file.
  std::optional<std::string> bytes;
};

std::string Folded(std::string_view path) {
  std::string key;
  for (const char c : path) {
    if (c != '/' || (!key.empty() && key.back() != '/'))
      key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  return key;
}

/// By folded path, then by extension.
using Catalog = std::map<std::string, std::map<std::string, Resource>>;

void Enter(Catalog& catalog, fs::path file, std::optional<std::string> bytes) {
  const std::string extension = file.extension();
  const std::string path = file.replace_extension();
  catalog[Folded(path)][extension] = {path, extension, std::move(bytes)};
}

Catalog& Resources() {
  static Catalog& catalog = *new Catalog;
  static std::string& scannedFolder = *new std::string;
  if (scannedFolder != Env().contentFolder) {
    scannedFolder = Env().contentFolder;
    catalog.clear();
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scannedFolder, ignored)) {
      if (entry.is_regular_file()) Enter(catalog, entry.path().native().substr(scannedFolder.size() + 1), {});
    }
  }
  return catalog;
}

const Resource* Lookup(std::string_view path, std::string_view extension) {
  const auto found = Resources().find(Folded(path));
  if (found == Resources().end()) return nullptr;
  for (const auto& [_, resource] : found->second) {
    if (extension.empty() || resource.extension == extension) return &resource;
  }
  return nullptr;
}

std::string FileOf(const Resource& resource) {
  return Env().contentFolder + "/" + resource.path + resource.extension;
}

}  // namespace

std::optional<std::string> FindResource(std::string_view path, std::string_view extension) {
  const Resource* resource = Lookup(path, extension);
  return resource ? std::optional(FileOf(*resource)) : std::nullopt;
}

std::optional<std::string> ReadResource(std::string_view path, std::string_view extension) {
  const Resource* resource = Lookup(path, extension);
  if (!resource) return std::nullopt;
  if (resource->bytes) return resource->bytes;

  std::ifstream stream(FileOf(*resource), std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

std::vector<std::string> ListResources(std::string_view folder, std::string_view extension) {
  const std::string prefix = Folded(std::string(folder) + "/");
  std::set<std::string> paths;
  for (auto it = Resources().lower_bound(prefix); it != Resources().end() && it->first.starts_with(prefix);
       ++it) {
    for (const auto& [_, resource] : it->second) {
      if (extension.empty() || resource.extension == extension) paths.insert(resource.path);
    }
  }
  return {paths.begin(), paths.end()};
}

void DefineResource(std::string_view file, std::string bytes) { Enter(Resources(), file, std::move(bytes)); }

}  // namespace engine
