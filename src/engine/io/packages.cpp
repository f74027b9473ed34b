#include "engine/io/packages.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/digest.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A package is the mark, the digest of all that follows, and pairs of length-prefixed name and bytes.
constexpr std::string_view kMark = "PACK";
constexpr std::string_view kFileScheme = "file://";
constexpr float kDownloadSeconds = 300;

/// One folder for each address, holding its latest version.
std::string CacheFolder(std::string_view address) {
  return fmt::format("{}/packages/{}", Env().dataFolder, ShortDigest(address));
}

std::string CacheFile(std::string_view address, int version) {
  return fmt::format("{}/{}.{}", CacheFolder(address), version, Package::kExtension);
}

/// Leaves a download of another version that is under way.
void ForgetOtherVersions(std::string_view address, int version) {
  const std::string kept = CacheFile(address, version);
  for (const std::string& file : ListFiles(CacheFolder(address))) {
    if (file.ends_with(fmt::format(".{}", Package::kExtension)) && file != kept) RemoveFile(file);
  }
}

/// The file that an address names, when that is one of the game's own.
std::optional<std::string> OwnFile(std::string_view address) {
  if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
  // "file:///" and a path has a slash too many, whether the path is absolute or not.
  const auto unrooted = [](std::string_view path) {
    return path.substr(std::min(path.find_first_not_of('/'), path.size()));
  };
  for (const std::string& folder : {Env().contentFolder, Env().dataFolder}) {
    const std::string prefix = std::string(unrooted(folder)) + '/';
    if (folder.empty() || !unrooted(address).starts_with(prefix)) continue;
    const std::string_view inside = unrooted(unrooted(address).substr(prefix.size()));
    if (IsSafeRelativePath(inside)) return fmt::format("{}/{}", folder, inside);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Package> Package::Unpack(std::string_view bytes) {
  try {
    BinaryReader reader(bytes);
    if (reader.Bytes(kMark.size()) != kMark) return std::nullopt;
    const std::string digest = reader.Text();
    if (digest != ShortDigest(bytes.substr(bytes.size() - reader.Remaining()))) return std::nullopt;
    Package package;
    while (reader.Remaining() > 0) {
      std::string name = reader.Text();
      package.files[std::move(name)] = reader.Text();
    }
    return package;
  } catch (const BinaryError&) {
    return std::nullopt;
  }
}

std::string Package::Pack() const {
  BinaryWriter body, whole;
  for (const auto& [name, bytes] : files) {
    body.Text(name);
    body.Text(bytes);
  }
  whole.Bytes(kMark);
  whole.Text(ShortDigest(body.bytes));
  return whole.bytes + body.bytes;
}

const std::string* Package::Find(std::string_view name) const {
  if (const auto exact = files.find(name); exact != files.end()) return &exact->second;
  for (const auto& [file, bytes] : files) {
    if (std::string_view(file).substr(0, file.rfind('.')) == name) return &bytes;
  }
  return nullptr;
}

Ref<SceneObject> Package::LoadTemplate(std::string_view name) const {
  const std::string* yaml = Find(fmt::format("{}.yaml", name));
  if (!yaml) return {};
  // Under a path of its own, a download never replaces a built-in template.
  const std::string path = fmt::format("packages/{}/{}", ShortDigest(*yaml), name);
  if (const Ref<SceneObject> known = FindTemplate(path)) return known;
  try {
    return DefineTemplate(path, *yaml);
  } catch (const ContentError& error) {
    LogError(error.what());
    return {};
  }
}

bool PackageRequest::IsCached(std::string_view address, int version) {
  return FileExists(CacheFile(address, version));
}

std::shared_ptr<PackageRequest> PackageRequest::Start(std::string address, int version) {
  const auto request = std::make_shared<PackageRequest>();
  request->address = std::move(address);
  request->version = version;
  Post([weak = std::weak_ptr(request)] {
    const auto self = weak.lock();
    if (self && !self->done) self->Begin(self);
  });
  return request;
}

float PackageRequest::Progress() const { return done ? 1 : download ? download->Progress() : 0; }

void PackageRequest::Cancel() {
  if (done) return;
  if (download) download->Cancel();
  Fail("cancelled");
}

void PackageRequest::Begin(const std::shared_ptr<PackageRequest>& self) {
  // A local file is its own cache.
  if (const auto file = OwnFile(address)) {
    std::string reason = "not a package";
    const auto bytes = ReadFile(*file, kPackageCap, &reason);
    if (!bytes || !Accept(*bytes)) Fail(reason);
    return;
  }
  const std::string cached = CacheFile(address, version);
  if (FileExists(cached)) {
    const auto bytes = ReadFile(cached, kPackageCap);
    if (bytes && Accept(*bytes)) return;
    RemoveFile(cached);
  }
  // Straight to the cache, so that the answer is never held in memory beside its unpacked files.
  download = WebRequest::Download(address, cached, kPackageCap, kDownloadSeconds);
  download->WhenDone([weak = std::weak_ptr(self)](const WebRequest& answer) {
    if (const auto request = weak.lock()) request->Downloaded(answer);
  });
}

bool PackageRequest::Accept(std::string_view bytes) {
  package = Package::Unpack(bytes);
  done = package.has_value();
  return done;
}

void PackageRequest::Downloaded(const WebRequest& answer) {
  if (!answer.Error().empty()) return Fail(answer.Error());
  const std::string cached = CacheFile(address, version);
  if (const auto bytes = ReadFile(cached, kPackageCap); bytes && Accept(*bytes)) {
    return ForgetOtherVersions(address, version);
  }
  RemoveFile(cached);
  Fail("not a package");
}

void PackageRequest::Fail(std::string reason) {
  error = std::move(reason);
  done = true;
}

}  // namespace engine
