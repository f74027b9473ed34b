/*
 * Turns two XML lists into groups and sound records stored by id, and routes each request by
 * looking up both ids and handing the record to the group. Groups have to be created before
 * volumes are initialised, as the volume list takes its size from them. Ids without a record leave
 * null slots, which lookups pass on as null and group operations skip.
 */
#include "foundation/inhouse/sound/quarn_sound_manager.h"

#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_encrypt_player_prefs.h"

namespace tamber {
namespace {

using Channel = QuarnSoundManager::Channel;
using Index = QuarnSoundManager::Index;

/// Throws for a negative id.
template <class T>
std::shared_ptr<T>& GrownSlot(std::vector<std::shared_ptr<T>>& list, int id) {
  // Id 7 in a list of 3 grows it to 8 and leaves slots 3 to 6 null. A negative id skips this and
  // makes at() throw.
  if (id >= std::ssize(list)) list.resize(static_cast<size_t>(id) + 1);
  return list.at(id);
}

template <class T>
std::shared_ptr<T> SlotOrNull(const std::vector<std::shared_ptr<T>>& list, Index id) {
  return id.value >= 0 && id.value < std::ssize(list) ? list[id.value] : nullptr;
}

Index AnyOf(const std::vector<Index>& ids) {
  // An empty choice becomes -1, which no slot has, so playing it gives no channel.
  return ids.empty() ? Index(-1) : ids[engine::Random().Int(0, static_cast<int>(ids.size()))];
}

}  // namespace

ENGINE_COMPONENT(QuarnSoundManager)

void QuarnSoundManager::LoadConfig(const std::string& groupPathVal, const std::string& propPathVal) {
  const auto groups = QuarnXMLLoader::instance().Load<QuarnSoundGroupVO>(groupPathVal, true);
  const auto sounds = QuarnXMLLoader::instance().Load<QuarnSoundPropVO>(propPathVal, true);
  // Both lists are read before either is applied, so a missing one leaves the current groups and
  // sounds in place.
  if (!groups || !sounds) return;
  CreatSoundGroup(*groups);
  CreatSoundProp(*sounds);
  // Needed after the groups are made: a new channel's volume is 0 until SetVolume reaches it.
  InitVolume();
}

void QuarnSoundManager::CreatSoundGroup(const std::vector<QuarnSoundGroupVO>& groupConfigList) {
  // Must precede the clearing, because it reaches the groups through the list. Callers may share
  // ownership of a group, so dropping it here need not end its sounds.
  Stop();
  groupList.clear();
  for (const QuarnSoundGroupVO& record : groupConfigList) {
    const auto object = engine::SceneObject::Create("Group_" + record.name, Object());
    // When two records have the same id, the later one replaces the earlier.
    GrownSlot(groupList, record.id) = std::make_shared<QuarnSoundGroup>(object, record.count);
  }
}

void QuarnSoundManager::CreatSoundProp(const std::vector<QuarnSoundPropVO>& propConfigList) {
  propList.clear();
  for (const QuarnSoundPropVO& record : propConfigList) {
    // Every load makes new record objects. Sounds still playing from an earlier list therefore no
    // longer match their id in Stop or IsPlaying.
    const QuarnSound& sound = GrownSlot(propList, record.id) = std::make_shared<QuarnSoundPropVO>(record);
    if (sound->preload) sound->GetAudioClip();
  }
}

void QuarnSoundManager::InitVolume() {
  volumeList.assign(groupList.size(), 1);
  QuarnEncryptPlayerPrefs::Load(VOLUME_KEY, volumeList);
  for (size_t i = 0; i < groupList.size(); ++i) {
    if (groupList[i]) groupList[i]->SetVolume(volumeList[i]);
  }
}

void QuarnSoundManager::SetVolume(Index ind, float volumeVal) {
  // With three volumes, index 5 falls back to entry 0. Before InitVolume the list is empty, and
  // at() throws.
  volumeList.at(VolumeSlot(ind)) = volumeVal;
  QuarnEncryptPlayerPrefs::Save(VOLUME_KEY, volumeList);
}

size_t QuarnSoundManager::VolumeSlot(Index ind) const {
  return ind.value >= 0 && ind.value < std::ssize(volumeList) ? ind.value : 0;
}

std::shared_ptr<QuarnSoundGroup> QuarnSoundManager::GetGroup(Index groupInd) const {
  return SlotOrNull(groupList, groupInd);
}
QuarnSound QuarnSoundManager::GetSoundProp(Index sndId) const { return SlotOrNull(propList, sndId); }

Channel QuarnSoundManager::PlayAt(Index groupInd, Index sndId, auto... place) {
  // Holding the shared pointer keeps the group alive for the whole call.
  const auto group = GetGroup(groupInd);
  // The arguments in `place` choose the group's overload: none follows the camera, a position
  // stays fixed, an object is followed.
  return group ? group->Play(GetSoundProp(sndId), place...) : nullptr;
}

Channel QuarnSoundManager::Play(Index groupInd, Index sndId) { return PlayAt(groupInd, sndId); }

Channel QuarnSoundManager::Play(Index groupInd, Index sndId, engine::Vector3 position) {
  return PlayAt(groupInd, sndId, position);
}

Channel QuarnSoundManager::Play(Index groupInd, Index sndId,
                                engine::Ref<engine::SceneObject> transformToFollow) {
  return PlayAt(groupInd, sndId, transformToFollow);
}

Channel QuarnSoundManager::PlayRandom(Index groupInd, const std::vector<Index>& sndId) {
  return Play(groupInd, AnyOf(sndId));
}

Channel QuarnSoundManager::PlayRandom(Index groupInd, const std::vector<Index>& sndId,
                                      engine::Vector3 position) {
  return Play(groupInd, AnyOf(sndId), position);
}

bool QuarnSoundManager::IsPlaying(Index groupInd) const {
  const auto group = GetGroup(groupInd);
  return group && group->IsPlaying();
}

bool QuarnSoundManager::IsPlaying(Index groupInd, Index sndId) const {
  const auto group = GetGroup(groupInd);
  return group && group->IsPlayingSound(GetSoundProp(sndId));
}

void QuarnSoundManager::Stop(Index groupInd, Index sndId) {
  if (const auto group = GetGroup(groupInd)) group->Stop(GetSoundProp(sndId));
}

void QuarnSoundManager::OnDestroyMono() {
  Stop();
  groupList.clear();
  propList.clear();
}

void QuarnSoundManager::OnGroup(Index groupInd, void (QuarnSoundGroup::*operation)()) {
  if (const auto group = GetGroup(groupInd)) std::invoke(operation, *group);
}

void QuarnSoundManager::OnGroups(void (QuarnSoundGroup::*operation)()) {
  for (size_t i = 0; i < groupList.size(); ++i) OnGroup(i, operation);
}

}  // namespace tamber
