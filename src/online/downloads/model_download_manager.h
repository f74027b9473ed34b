#pragma once

#include <map>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace engine {
class PackageRequest;
class Puppet;
}  // namespace engine

namespace tamber {

/// The best that there is to show for an item: its model in a shell, its flat figure, or the default one.
struct ModelResult {
  bool is3DModel = false;
  engine::Ref<engine::SceneObject> shell;
  bool isSkeletonAni = false;
  engine::Ref<engine::SceneObject> default2DModel;
};

/// The display models of one family of items, shipped or downloaded as packages. The family's tag begins
/// every name.
class ModelDownloadManager : public engine::Component {
 public:
  /// A message's name, and its argument or `{}`.
  using Messages = std::vector<std::pair<std::string, std::any>>;

  /// One for each tag, made on demand.
  static engine::Ref<ModelDownloadManager> GetInstance(const std::string& tag);

  /// Starts to gather the shipped and the cached models of those items.
  void Init(std::string serverUrL, std::string localModelPath, std::string shellPath,
            std::string defaultModelPath, std::string skeletonAssetPath, int version, std::vector<int> ids);
  /// The callback hears whether the item now has a model.
  std::shared_ptr<engine::PackageRequest> DownloadModel(int itemId, CallBack_Void_B downResult);
  /// Nobody is called back.
  void CancelDownload();
  /// The messages go to the shell of a 3D model.
  ModelResult LoadModel(int itemId, engine::Ref<engine::Puppet> anim = {}, const Messages& messages = {});
  ModelResult LoadModel(int itemId, const Messages& messages) { return LoadModel(itemId, {}, messages); }
  bool Has3DModel(int itemId) const;

  std::string GetModelName(int itemId) const;
  std::string GetDownloadModelName(int itemId) const;
  std::string GetDownloadUrl(int itemId) const;
  /// The version under which the item's package is cached.
  static int GetModelVersion(int itemId);
  static void SetModelVersion(int itemId, int version);

 private:
  using Template = engine::Ref<engine::SceneObject>;

  engine::Routine Prepare();
  engine::Routine Download(int itemId);
  void TakeModel(int itemId, const engine::PackageRequest& request);
  Template SkeletonOf(int itemId);

  static inline std::map<std::string, engine::Ref<ModelDownloadManager>> managers;
  std::string TAG, SERVER_URL, LOCAL_MODEL_PATH, SHELL_PATH, DEFAULT_MODEL_PATH, SKELETON_ASSET_PATH;
  int VERSION = 1;
  std::vector<int> modelIds;
  Template shellInstance;
  std::map<int, Template> models;
  /// A failed lookup is remembered too.
  std::map<int, Template> skeletonAssets;
  CallBack_Void_B OnDownResult;
  std::shared_ptr<engine::PackageRequest> downLink;
};

}  // namespace tamber
