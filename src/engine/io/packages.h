#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/web.h"

namespace engine {

class SceneObject;

/// Content that comes apart from the game: named files in one download.
struct Package {
  static constexpr std::string_view kExtension = "pack";

  /// Nothing for damaged bytes.
  static std::optional<Package> Unpack(std::string_view bytes);
  std::string Pack() const;

  /// A file by its name, with or without the extension; null when absent.
  const std::string* Find(std::string_view name) const;
  /// The template in the file "<name>.yaml", which outlives the package. None when absent or malformed.
  Ref<SceneObject> LoadTemplate(std::string_view name) const;

  std::map<std::string, std::string, std::less<>> files;
};

/// Takes a package from the cache in the data folder, or downloads it and keeps it there under its version.
/// `co_await Finished(request)` waits for it. An address may also be "file://" and a path, or a plain path,
/// inside the content or the data folder.
class PackageRequest {
 public:
  static bool IsCached(std::string_view address, int version);
  static std::shared_ptr<PackageRequest> Start(std::string address, int version);

  bool IsDone() const { return done; }
  /// Empty after a success.
  const std::string& Error() const { return error; }
  float Progress() const;
  /// Null until done and after an error.
  const Package* Result() const { return package ? &*package : nullptr; }
  /// Done at once, with an error.
  void Cancel();

 private:
  void Begin(const std::shared_ptr<PackageRequest>& self);
  bool Accept(std::string_view bytes);
  void Downloaded(const WebRequest& answer);
  void Fail(std::string reason);

  std::string address;
  int version = 0;
  std::shared_ptr<WebRequest> download;
  std::optional<Package> package;
  std::string error;
  bool done = false;
};

}  // namespace engine
