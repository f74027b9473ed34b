/*
 * Supplies display models by item id, from shipped templates, cached packages or the server, with
 * one manager per tag. Init stores the paths and runs Prepare, which fills `models` from what the
 * device already has; DownloadModel fetches one item on request. LoadModel builds its result from
 * `models` and falls back to a skeleton, then to the default 2D model.
 */
#include "online/downloads/model_download_manager.h"

#include <fmt/core.h>

#include "engine/animation/motion.h"
#include "engine/io/packages.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/player_utils.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

using namespace engine;

namespace {

constexpr std::string_view kDownloadRoutine = "Download";

std::string AsFolder(std::string path) { return path.ends_with('/') ? path : path + "/"; }

std::string VersionKey(int itemId) { return fmt::format("model_version___{}", itemId); }

}  // namespace

ENGINE_COMPONENT(ModelDownloadManager)

Ref<ModelDownloadManager> ModelDownloadManager::GetInstance(const std::string& tag) {
  Ref<ModelDownloadManager>& manager = managers[tag];
  if (!manager) {
    manager = SceneObject::Create("ModelDownloadManager_" + tag)->Add<ModelDownloadManager>();
    manager->Object().KeepAcrossScenes();
    manager->TAG = tag;
  }
  return manager;
}

void ModelDownloadManager::Init(std::string serverUrL, std::string localModelPath, std::string shellPath,
                                std::string defaultModelPath, std::string skeletonAssetPath, int version,
                                std::vector<int> ids) {
  // File names are appended straight to these three, hence the closing slash; the shell and
  // default paths each name one template and stay as given.
  SERVER_URL = AsFolder(std::move(serverUrL));
  LOCAL_MODEL_PATH = AsFolder(std::move(localModelPath));
  SKELETON_ASSET_PATH = AsFolder(std::move(skeletonAssetPath));
  SHELL_PATH = std::move(shellPath);
  DEFAULT_MODEL_PATH = std::move(defaultModelPath);
  VERSION = version;
  modelIds = std::move(ids);
  shellInstance = FindTemplate(SHELL_PATH);
  if (!shellInstance) LogError(TAG + " 下载管理的外壳预支体加载失败，请检查你的代码或者资源是否正常");
  Run(Prepare());
}

Routine ModelDownloadManager::Prepare() {
  // Copied, since another Init may replace modelIds while this routine waits.
  const std::vector<int> ids = modelIds;
  for (const int itemId : ids) {
    // A shipped template wins over a cached package. An item with neither is skipped until
    // DownloadModel asks for it.
    if (const Template shipped = FindTemplate(LOCAL_MODEL_PATH + GetModelName(itemId))) {
      models[itemId] = shipped;
    } else if (PackageRequest::IsCached(GetDownloadUrl(itemId), GetModelVersion(itemId))) {
      const auto request = PackageRequest::Start(GetDownloadUrl(itemId), GetModelVersion(itemId));
      co_await Finished(request);
      TakeModel(itemId, *request);
    }
  }
}

void ModelDownloadManager::TakeModel(int itemId, const PackageRequest& request) {
  if (!request.Result()) return;
  if (const Template model = request.Result()->LoadTemplate(GetModelName(itemId))) models[itemId] = model;
}

std::shared_ptr<PackageRequest> ModelDownloadManager::DownloadModel(int itemId, CallBack_Void_B downResult) {
  // One callback is held for the whole manager, so a second call replaces the first one's.
  OnDownResult = std::move(downResult);
  Run(Download(itemId), kDownloadRoutine);
  // Counts on Run having carried Download past the line that sets downLink.
  return downLink;
}

Routine ModelDownloadManager::Download(int itemId) {
  const int version = GetModelVersion(itemId);
  const auto request = downLink = PackageRequest::Start(GetDownloadUrl(itemId), version);
  // Even a request that is finished at once reports a frame later, after the caller has received
  // it.
  co_await NextFrame();
  co_await Finished(request);
  TakeModel(itemId, *request);
  if (request->Result() && PaymentSDK::isHaveInternet()) SetModelVersion(itemId, version);
  // Before the callback, which may start the next download.
  if (downLink == request) downLink.reset();
  // Reports whether a model is held, which an earlier load can make true even if this request
  // failed.
  OnDownResult(Has3DModel(itemId));
}

void ModelDownloadManager::CancelDownload() {
  // Stopped first, so a cancelled download makes no callback.
  StopRoutines(kDownloadRoutine);
  if (downLink) std::exchange(downLink, {})->Cancel();
}

ModelResult ModelDownloadManager::LoadModel(int itemId, Ref<Puppet> anim, const Messages& messages) {
  ModelResult result;
  if (Has3DModel(itemId)) {
    result.is3DModel = true;
    result.shell = Instantiate(shellInstance);
    const Ref<SceneObject> model = Instantiate(models[itemId], result.shell);
    model->SetLocalPosition({});
    model->name = TAG + "Model";
    // Messages go to the 3D shell; the two 2D results get none.
    for (const auto& [message, argument] : messages) result.shell->Send(message, argument);
  } else if (anim && SkeletonOf(itemId)) {
    anim->Load(SkeletonOf(itemId));
    result.isSkeletonAni = true;
    result.default2DModel = anim->Object();
  } else {
    result.default2DModel = Instantiate(LoadTemplate(DEFAULT_MODEL_PATH));
  }
  return result;
}

ModelDownloadManager::Template ModelDownloadManager::SkeletonOf(int itemId) {
  const auto [entry, isNew] = skeletonAssets.try_emplace(itemId);
  // A failed lookup is kept as null, so a missing skeleton is searched for once per id.
  if (isNew) entry->second = FindTemplate(SKELETON_ASSET_PATH + GetModelName(itemId) + "_SkeletonData");
  return entry->second;
}

bool ModelDownloadManager::Has3DModel(int itemId) const {
  const auto found = models.find(itemId);
  return found != models.end() && found->second;
}

std::string ModelDownloadManager::GetModelName(int itemId) const { return fmt::format("{}_{}", TAG, itemId); }

// With tag "pet", item 7 and VERSION 3 the file is "pet_7_3", while the template inside it is
// sought as "pet_7".
std::string ModelDownloadManager::GetDownloadModelName(int itemId) const {
  return fmt::format("{}_{}", GetModelName(itemId), VERSION);
}

std::string ModelDownloadManager::GetDownloadUrl(int itemId) const {
  return fmt::format("{}{}.{}", SERVER_URL, GetDownloadModelName(itemId), Package::kExtension);
}

// An item without a stored version counts as version 1.
int ModelDownloadManager::GetModelVersion(int itemId) { return PlayerUtils::GetInt(VersionKey(itemId), 1); }

void ModelDownloadManager::SetModelVersion(int itemId, int version) {
  PlayerUtils::Save(VersionKey(itemId), version);
}

}  // namespace tamber
