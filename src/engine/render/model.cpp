/*
 * Reads .glb models, keeps each for good, and builds scene objects from them. Model::Load returns
 * a kept model, or else takes over one that LoadAhead handed to its workers, or reads it on the
 * spot; then it merges in the shared clip sets and stores the result. The two maps are for the
 * main thread alone, so a worker sees only its jobs and answers through a promise. The template
 * key `model` goes through Load to AddTo.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <set>

#include "engine/animation/clip_player.h"
#include "engine/core/workers.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_hooks.h"

namespace engine {
namespace {

constexpr int kReadingThreads = 3;

Model ReadModel(const std::string& path) {
  const std::optional<std::string> bytes = ReadResource(path, ".glb");
  if (!bytes) throw ContentError(path + ".glb: no such model");
  return Model::FromGlb(*bytes, path + ".glb");
}

/// Models being read by the threads of LoadAhead; touched by the main thread only.
std::map<std::string, std::shared_future<Model>, std::less<>>& ModelsAhead() {
  static auto& ahead = *new std::map<std::string, std::shared_future<Model>, std::less<>>;
  return ahead;
}

/// Every model read so far, for good; touched by the main thread only.
std::map<std::string, Model, std::less<>>& LoadedModels() {
  static std::map<std::string, Model, std::less<>> loaded;
  return loaded;
}

Model ReadModelOnce(const std::string& path) {
  auto& ahead = ModelsAhead();
  const auto found = ahead.find(path);
  if (found == ahead.end()) return ReadModel(path);
  // Copied out before the erase destroys the entry; get then waits if a worker is still reading.
  const std::shared_future<Model> read = found->second;
  ahead.erase(found);
  try {
    return read.get();
  } catch (const std::future_error&) {
    // Left unread when the workers stopped.
    return ReadModel(path);
  }
}

void TakeInSharedClips(Model& model, const std::string& path) {
  // Paths whose clip sets are being taken in. If a names b and b names a, the second insert of a
  // fails; without this the loads would recurse without end.
  static std::set<std::string> loading;
  if (!loading.insert(path).second) throw ContentError(path + ".glb: its clip sets include each other");
  // A shared_ptr to null still runs its deleter, so the path is unmarked on return and on a throw.
  const std::shared_ptr<void> unmark(nullptr, [&path](void*) { loading.erase(path); });

  std::vector<std::shared_ptr<const Clip>> all;
  // A clip replaces one of the same name in its place, so later sets win over earlier ones and the
  // model's own clips over all sets.
  const auto add = [&all](const ClipSet& set) {
    for (const std::shared_ptr<const Clip>& clip : set.clips) {
      const auto same = std::ranges::find(all, clip->name, &Clip::name);
      (same == all.end() ? all.emplace_back() : *same) = clip;
    }
  };
  for (const std::string& set : model.sharedClipSets) add(*Model::Load(set).clips);
  add(*model.clips);
  model.clips->clips = std::move(all);
}

void Dress(MeshRenderer& renderer, const Model::Shape& shape) {
  renderer.mesh = shape.mesh;
  renderer.SetSharedMaterials(shape.materials);
}

// Such a model needs no child objects. A moved, turned or scaled node does not qualify, as its
// placement would be lost.
bool IsLoneMesh(const Model& model) {
  if (model.nodes.size() != 1 || !model.clips->clips.empty()) return false;
  const Model::Node& node = model.nodes.front();
  return node.shape >= 0 && node.skin < 0 && node.position == Vector3::kZero &&
         node.rotation == Quaternion::kIdentity && node.scale == Vector3::kOne;
}

void ApplyModelKey(SceneObject& object, const Document& value) {
  const std::string path = "models/" + value.Text();
  try {
    Model::Load(path).AddTo(object);
  } catch (const ContentError& error) {
    value.Fail(error.what());
  }
}

[[maybe_unused]] const bool kModelKeyRegistered = RegisterTemplateKey("model", ApplyModelKey);

}  // namespace

const Model& Model::Load(std::string_view path) {
  auto& loaded = LoadedModels();
  if (const auto known = loaded.find(path); known != loaded.end()) return known->second;
  const std::string key(path);
  Model model = ReadModelOnce(key);
  TakeInSharedClips(model, key);
  // Stored last, so a failed load leaves no entry and the next call tries again.
  return loaded[key] = std::move(model);
}

void Model::LoadAhead(const std::vector<std::string>& paths) {
  struct Job {
    std::string path;
    UncheckedResource read;
    std::promise<Model> model;
  };
  // Shared with the workers, which may run on after this call returns.
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const std::string& path : paths) {
    // One read already would be read again and kept beside it, since Load never asks for it.
    if (ModelsAhead().contains(path) || LoadedModels().contains(path)) continue;
    std::optional<UncheckedResource> read = ReadResourceUnchecked(path, ".glb");
    if (!read) continue;
    ModelsAhead().emplace(path,
                          jobs->emplace_back(Job{path, std::move(*read), {}}).model.get_future().share());
  }
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (int thread = 0; thread < kReadingThreads; ++thread) {
    StartWorker([jobs, next] {
      // The counter hands each job to one worker. On a stop the remaining promises are dropped
      // unset, which ReadModelOnce answers by reading the model itself.
      for (size_t i = (*next)++; i < jobs->size() && !WorkersStopping(); i = (*next)++) {
        Job& job = (*jobs)[i];
        try {
          job.read.seal.Check(job.read.bytes);
          job.model.set_value(Model::FromGlb(job.read.bytes, job.path + ".glb"));
        } catch (...) {
          job.model.set_exception(std::current_exception());
        }
        job.read.bytes = std::string();
      }
    });
  }
}

void Model::AddTo(SceneObject& object) const {
  if (IsLoneMesh(*this)) return Dress(*object.FindOrAdd<MeshRenderer>(), shapes[nodes.front().shape]);

  std::vector<Ref<SceneObject>> made;
  // Parents must come before their children in `nodes`, since made[node.parent] has to exist.
  for (const Node& node : nodes) {
    SceneObject& child =
        *made.emplace_back(SceneObject::Create(node.name, node.parent < 0 ? object : made[node.parent]));
    child.layer = object.layer;
    child.SetLocalPosition(node.position);
    child.SetLocalRotation(node.rotation);
    child.SetLocalScale(node.scale);
  }
  // A second pass, because a skin's bones may be nodes that come after the one it belongs to.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& node = nodes[i];
    if (node.shape < 0) continue;
    if (node.skin < 0) {
      Dress(*made[i]->Add<MeshRenderer>(), shapes[node.shape]);
      continue;
    }
    SkinnedRenderer& renderer = *made[i]->Add<SkinnedRenderer>();
    Dress(renderer, shapes[node.shape]);
    renderer.bindPoses = skins[node.skin].bindPoses;
    for (const int bone : skins[node.skin].bones) renderer.bones.push_back(made[bone]);
  }
  if (!clips->clips.empty()) object.FindOrAdd<ClipPlayer>()->modelClips = clips;
}

}  // namespace engine
