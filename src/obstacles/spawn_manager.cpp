/*
 * Lends copies of templates and takes them back for reuse, with lookups from ids and names to
 * templates. A request finds its template, takes a parked copy from the queue under the template's
 * name or makes a new one, and detaches it from the manager. Returning reverses this and raises a
 * counter on the object, by which a Lease notices that its loan is over. The authoring functions
 * bypass the queues and make fresh copies.
 */
#include "obstacles/spawn_manager.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/placing.h"

namespace tamber {

using engine::Fields;
using engine::FindObject;
using engine::FindTemplate;
using engine::Instantiate;
using engine::Keep;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(PoolMember)
ENGINE_COMPONENT(SpawnManager)

void SpawnManager::Describe(Fields<SpawnManager>& fields) {
  fields.Add("prefabs", &SpawnManager::prefabs);
  fields.Add("prefabNames", &SpawnManager::prefabNames);
  fields.Add("pickups", &SpawnManager::pickups);
  fields.Add("props", &SpawnManager::props);
  fields.Add("builds", &SpawnManager::builds);
  fields.Add("buildNames", &SpawnManager::buildNames);
  fields.Add("CoinNum", &SpawnManager::CoinNum);
  fields.Add("isStringMode", &SpawnManager::isStringMode);
}

Lease::Lease(Ref<SceneObject> object) {
  if (!object) return;
  member = object->FindOrAdd<PoolMember>();
  // The lease remembers the counter as it stands: taken at 3, it is valid until a return makes it
  // 4, even if the object is then lent out again.
  timesReturned = member->timesReturned;
}

Ref<SceneObject> Lease::Get() const {
  if (!member || member->timesReturned != timesReturned) return {};
  return member->Object();
}

// The lease is emptied before the object goes back. If somebody else has already returned it, Get
// gives none and the call does nothing.
void Lease::Return() { SpawnManager::PutbackSpawnObject(std::exchange(*this, {}).Get()); }

Ref<SpawnManager> SpawnManager::Instance() {
  // Creation also sets the instance; the search by name serves callers that come before that.
  if (instance) return instance;
  if (const Ref<SceneObject> object = FindObject("SpawnManager")) instance = object->Find<SpawnManager>();
  return instance;
}

Ref<SceneObject> SpawnManager::MakeCopy(Template prefab) {
  return prefab ? Instantiate(prefab, kParkingPoint, Quaternion::kIdentity) : nullptr;
}

Ref<SceneObject> SpawnManager::GetSpawnObjectByPrefab(Template prefab, bool) {
  if (!prefab) return {};
  // The queue is found by the template's name, so two templates that share a name would share
  // copies.
  std::deque<Ref<SceneObject>>& parked = objectDicPool[prefab->name];
  Ref<SceneObject> lent;
  // A one-shot pickup may have destroyed itself after it was given back.
  for (; !lent && !parked.empty(); parked.pop_front()) lent = parked.front();
  if (!lent) lent = MakeCopy(prefab);
  lent->SetParent({}, Keep::LocalPose);
  // A fresh copy may have no PoolMember yet. Clearing the flag is what allows the object to be
  // given back again.
  lent->FindOrAdd<PoolMember>()->parked = false;
  return lent;
}

Ref<SceneObject> SpawnManager::GetSpawnObject(SpawnType type, int spawnID) {
  return GetSpawnObjectByPrefab(GetPrefab(type, spawnID));
}

Ref<SceneObject> SpawnManager::GetSpawnObject(int ID) {
  const Template prefab = GetPrefab(SpawnType::障碍物, ID);
  // The name says which template is missing from the scene or from the content.
  if (!prefab)
    QuarnLog::Log(fmt::format("ID: {} 的障碍物不存在！", ID), ItemAt(prefabNames, int64_t{ID} - 1));
  return GetSpawnObjectByPrefab(prefab);
}

Ref<SceneObject> SpawnManager::GetSpawnObject(SpawnType type) {
  return GetSpawnObjectByPrefab(ItemAt(prefabs, int(type)));
}

void SpawnManager::PutbackSpawnObject(Ref<SceneObject> obj) {
  if (!obj) return;
  if (!instance) return obj->Destroy();
  const Ref<PoolMember> member = obj->FindOrAdd<PoolMember>();
  // A second return is ignored. Otherwise the object would stand in the queue twice and be lent to
  // two holders at once.
  if (member->parked) return;
  member->parked = true;
  ++member->timesReturned;
  // The name must equal the template's again, as it picks the queue: "rock(Clone)" goes back under
  // "rock". A holder that renames a lent object would send it to another queue.
  obj->name = engine::Replace(obj->name, "(Clone)", "");
  obj->SetActive(false);
  obj->SetParent(instance->Object(), Keep::LocalPose);
  instance->objectDicPool[obj->name].push_back(obj);
}

int SpawnManager::ParkedCount(const std::string& name) const {
  const auto found = objectDicPool.find(name);
  if (found == objectDicPool.end()) return 0;
  // Entries whose object has since been destroyed are still in the queue, but are not counted.
  return int(
      std::ranges::count_if(found->second, [](const Ref<SceneObject>& parked) { return bool(parked); }));
}

SpawnManager::Template SpawnManager::GetBuildPrefab(std::string_view name) const {
  const auto found =
      std::ranges::find_if(builds, [&](const Template& build) { return build && build->name == name; });
  return found == builds.end() ? Template() : *found;
}

SpawnManager::Template SpawnManager::GetPrefab(SpawnType type, int spawnID) const {
  // Id 1 is slot 0, and id 0 becomes -1, for which ItemAt gives none. The wider type keeps the
  // subtraction from overflowing at the lowest int.
  const int64_t slot = int64_t{spawnID} - 1;
  switch (type) {
    case SpawnType::障碍物:
      return ItemAt(prefabs, slot);
    case SpawnType::收集物:
      return ItemAt(pickups, slot);
    case SpawnType::道具:
      return ItemAt(props, slot);
  }
  return {};
}

int SpawnManager::GetObstacleID(std::string_view name) const {
  const auto found = std::ranges::find(prefabNames, name);
  return found == prefabNames.end() ? 0 : int(found - prefabNames.begin()) + 1;
}

bool SpawnManager::CheckResouceRecycle(const std::string& name) const {
  // Builds are recorded by name but obstacles by id, so the name is translated for the second
  // lookup.
  return firstSceneBuidNames.contains(name) || firstSceneObstacleIDs.contains(GetObstacleID(name));
}

Ref<SceneObject> SpawnManager::GetSpawnObjectInEdit(SpawnType type, int spawnID) const {
  return MakeCopy(GetPrefab(type, spawnID));
}

Ref<SceneObject> SpawnManager::GetSpawnObjectInEdit(int ID) const {
  const Template prefab = isStringMode ? LoadObstacle(ID) : GetPrefab(SpawnType::障碍物, ID);
  if (!prefab) QuarnLog::Log(fmt::format("GetSpawnObjectInEdit ID无效 ：{}", ID));
  return MakeCopy(prefab);
}

SpawnManager::Template SpawnManager::GetBuildPrefabInEditor(const std::string& name) const {
  if (!isStringMode) return GetBuildPrefab(name);
  // Only names listed in `buildNames` are looked up as templates.
  if (name.empty() || std::ranges::find(buildNames, name) == buildNames.end()) return {};
  return FindTemplate(std::string(kBuildFolder) + name);
}

Ref<SceneObject> SpawnManager::GetBuildObjectInEdit(const std::string& name) const {
  const Ref<SceneObject> copy = MakeCopy(GetBuildPrefabInEditor(name));
  if (copy) {
    // The copy takes the plain build name, so it can be matched to its template again.
    copy->name = name;
  } else {
    QuarnLog::Error("error: 未找到build(" + name + ")!");
  }
  return copy;
}

void SpawnManager::UpdateObstacleID() {
  for (int slot = 0; slot < std::ssize(pickups); ++slot) {
    const Ref<PickupSpawn> pickup = pickups[slot] ? pickups[slot]->Find<PickupSpawn>() : nullptr;
    // Uses the same counting as GetPrefab, so the id leads back to this slot. Empty slots keep
    // their number, and later ids do not shift.
    if (pickup) pickup->spawnID = slot + 1;
  }
}

}  // namespace tamber
