/*
 * Keeps one process-wide catalog that maps paths, with case folded, to content files and to
 * resources defined in memory. The catalog fills on first use: the digest list is read first, then
 * the folder is scanned, and files that the list doesn't name are left out. Lookups then go
 * through the catalog, and reads pair the bytes with a ResourceSeal that can judge them at once or
 * later. A change of Env().contentFolder rebuilds the catalog at the next access, which also drops
 * defined resources. The catalog has no lock, while a seal holds its own copies and doesn't need
 * the catalog to check bytes.
 */
#include "engine/io/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/environment.h"
#include "engine/io/digest.h"
#include "engine/io/document.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Resource {
  std::string path;
  std::string extension;
  /// Set for a defined resource, which has no file.
  std::optional<std::string> bytes;
};

// Lowers ASCII letters and drops leading and repeated slashes: "/Data//Items" gives "data/items".
// A trailing slash stays, which ListResources relies on for its prefix.
std::string Folded(std::string_view path) {
  std::string key;
  for (const char c : path) {
    if (c != '/' || (!key.empty() && key.back() != '/'))
      key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  return key;
}

/// The content folder's files that its digest list names, by folded path, then by extension.
struct Catalog {
  // Both levels are sorted: ListResources walks a folder as one run of neighbouring keys, and a
  // lookup without an extension takes the first in byte order, ".jpg" before ".png".
  std::map<std::string, std::map<std::string, Resource>> resources;
  DigestList digests;
  /// Set when the digest list is missing or damaged: then every file is known and none can be read.
  std::string problem;
};

// Opens at the end so that tellg gives the size. An empty file gives an empty string; nothing is
// returned only when the file can't be opened or sized.
std::optional<std::string> ReadWhole(const std::string& file) {
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  if (!stream) return std::nullopt;
  // Read at its size: a string grown as it goes keeps up to twice the file, and fonts are kept for good.
  const std::streamoff size = stream.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(size_t(size), '\0');
  stream.seekg(0);
  stream.read(bytes.data(), size);
  // A file that shrank meanwhile gives what it has, and one that grew, the rest as well.
  bytes.resize(size_t(stream.gcount()));
  // A short read sets the fail bit, so this runs only when the full size was read. With nothing
  // left to copy, `rest` stays empty.
  if (stream) {
    std::ostringstream rest;
    rest << stream.rdbuf();
    bytes += std::move(rest).str();
  }
  return bytes;
}

// Turns a missing or malformed list into `problem` instead of throwing, so the scan goes on and
// the error surfaces when a file is read.
void ReadDigests(Catalog& catalog, const std::string& folder) {
  const std::optional<std::string> list = ReadWhole(folder + "/" + std::string(kDigestListFile));
  if (!list) {
    catalog.problem = fmt::format("{} is missing, so no content file can be checked; ./play bakes it anew",
                                  kDigestListFile);
    return;
  }
  try {
    catalog.digests = ParseDigestList(*list);
  } catch (const ContentError& error) {
    catalog.problem = error.what();
  }
}

// Only the last extension is split off: "a/b.tar.gz" becomes "a/b.tar" and ".gz". An entry with
// the same folded path and extension is replaced, which is how a defined resource hides a file.
void Enter(Catalog& catalog, fs::path file, std::optional<std::string> bytes) {
  const std::string extension = file.extension();
  const std::string path = file.replace_extension();
  catalog.resources[Folded(path)][extension] = {path, extension, std::move(bytes)};
}

Catalog& TheCatalog() {
  // Never freed, so that the catalog can still be used while statics are being destroyed.
  static Catalog& catalog = *new Catalog;
  static std::string& scannedFolder = *new std::string;
  if (scannedFolder != Env().contentFolder) {
    scannedFolder = Env().contentFolder;
    catalog = {};
    ReadDigests(catalog, scannedFolder);
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scannedFolder, ignored)) {
      if (!entry.is_regular_file()) continue;
      // Cuts the folder and one slash: "content/data/items.json" under "content" gives
      // "data/items.json". This counts on a folder name without a trailing slash.
      std::string file = entry.path().native().substr(scannedFolder.size() + 1);
      // A file that the bake did not vouch for is not content, as if it were absent.
      if (catalog.problem.empty() && !catalog.digests.contains(file)) continue;
      Enter(catalog, std::move(file), {});
    }
  }
  return catalog;
}

// The extension must match exactly, dot and case included. The pointer leads into the catalog and
// is good only until the next rebuild.
const Resource* Lookup(std::string_view path, std::string_view extension) {
  const auto& resources = TheCatalog().resources;
  const auto found = resources.find(Folded(path));
  if (found == resources.end()) return nullptr;
  for (const auto& [_, resource] : found->second) {
    if (extension.empty() || resource.extension == extension) return &resource;
  }
  return nullptr;
}

// Uses the path as spelled on disk, not the folded key, since file systems may tell case apart.
std::string FileOf(const Resource& resource) {
  return Env().contentFolder + "/" + resource.path + resource.extension;
}

}  // namespace

// Outside the unnamed namespace because ResourceSeal names it as a friend to let it fill the
// private fields.
struct ResourceLookup {
  static ResourceSeal SealOf(const Resource& resource) {
    const Catalog& catalog = TheCatalog();
    ResourceSeal seal;
    seal.file = resource.path + resource.extension;
    // Leaves digest and problem empty, so a defined resource passes Check even when the digest
    // list is missing.
    if (resource.bytes) return seal;
    seal.problem = catalog.problem;
    if (const auto listed = catalog.digests.find(seal.file); listed != catalog.digests.end())
      seal.digest = listed->second;
    return seal;
  }
};

void ResourceSeal::Check(std::string_view bytes) const {
  // Must come first: with a bad list the digest is empty too, and the next test would let the
  // bytes through.
  if (!problem.empty()) throw ContentError(fmt::format("{}: {}", file, problem));
  if (!digest.empty() && Sha256(bytes) != digest)
    throw ContentError(fmt::format("{}: the file is damaged: its bytes are not those that were baked", file));
}

std::optional<std::string> FindResource(std::string_view path, std::string_view extension) {
  const Resource* resource = Lookup(path, extension);
  return resource ? std::optional(FileOf(*resource)) : std::nullopt;
}

std::optional<std::string> ReadResource(std::string_view path, std::string_view extension) {
  std::optional<UncheckedResource> read = ReadResourceUnchecked(path, extension);
  if (!read) return std::nullopt;
  read->seal.Check(read->bytes);
  return std::move(read->bytes);
}

std::optional<UncheckedResource> ReadResourceUnchecked(std::string_view path, std::string_view extension) {
  const Resource* resource = Lookup(path, extension);
  if (!resource) return std::nullopt;
  // Defined bytes are copied, so they can be read again. A file deleted since the scan gives
  // nothing, like an unknown path.
  std::optional<std::string> bytes = resource->bytes ? resource->bytes : ReadWhole(FileOf(*resource));
  if (!bytes) return std::nullopt;
  return UncheckedResource{std::move(*bytes), ResourceLookup::SealOf(*resource)};
}

std::vector<std::string> ListResources(std::string_view folder, std::string_view extension) {
  // The added slash keeps "data" from matching "database/x". An empty folder folds to an empty
  // prefix, which matches every resource.
  const std::string prefix = Folded(std::string(folder) + "/");
  // Lists a path once even if it exists with several extensions, and sorts by the spelled path
  // rather than the folded key.
  std::set<std::string> paths;
  const auto& resources = TheCatalog().resources;
  for (auto it = resources.lower_bound(prefix); it != resources.end() && it->first.starts_with(prefix);
       ++it) {
    for (const auto& [_, resource] : it->second) {
      if (extension.empty() || resource.extension == extension) paths.insert(resource.path);
    }
  }
  return {paths.begin(), paths.end()};
}

// TheCatalog() scans first if it has to, so a later first scan can't wipe the new entry.
void DefineResource(std::string_view file, std::string bytes) { Enter(TheCatalog(), file, std::move(bytes)); }

}  // namespace engine
