#pragma once

#include <type_traits>

#include "foundation/inhouse/sound/quarn_sound_group.h"

namespace tamber {

/// Plays the sounds of one XML list in the groups of another, and keeps each group's volume. It does not
/// update the groups: their owner does.
class QuarnSoundManager : public QuarnInstanceMono<QuarnSoundManager> {
 public:
  using Channel = QuarnSoundGroup::Channel;

  /// A group or a sound, as a number or as a member of the caller's enumeration. Playing an unknown one gives
  /// none.
  struct Index {
    template <class Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number> Index(Number number)
        : value(static_cast<int>(number)) {}

    int value;
  };

  /// Changes nothing unless both resources load.
  void LoadConfig(const std::string& groupPathVal, const std::string& propPathVal);
  void CreatSoundGroup(const std::vector<QuarnSoundGroupVO>& groupConfigList);
  void CreatSoundProp(const std::vector<QuarnSoundPropVO>& propConfigList);

  /// Gives the groups their stored volumes.
  void InitVolume();
  /// An index outside the list means entry 0. A new volume is stored, and is heard after the next InitVolume.
  float GetVolume(Index ind = 0) const { return volumeList.at(VolumeSlot(ind)); }
  void SetVolume(float volumeVal) { SetVolume(0, volumeVal); }
  void SetVolume(Index ind, float volumeVal);

  /// Null for an id that no record has.
  std::shared_ptr<QuarnSoundGroup> GetGroup(Index groupInd) const;
  QuarnSound GetSoundProp(Index sndId) const;

  Channel Play(Index groupInd, Index sndId);
  Channel Play(Index groupInd, Index sndId, engine::Vector3 position);
  Channel Play(Index groupInd, Index sndId, engine::Ref<engine::SceneObject> transformToFollow);
  Channel PlayRandom(Index groupInd, const std::vector<Index>& sndId);
  Channel PlayRandom(Index groupInd, const std::vector<Index>& sndId, engine::Vector3 position);
  bool IsPlaying(Index groupInd) const;
  bool IsPlaying(Index groupInd, Index sndId) const;

  void Pause() { OnGroups(&QuarnSoundGroup::PauseAll); }
  void Resume() { OnGroups(&QuarnSoundGroup::ResumeAll); }
  void Stop() { OnGroups(&QuarnSoundGroup::StopAll); }
  void Pause(Index groupInd) { OnGroup(groupInd, &QuarnSoundGroup::PauseAll); }
  void Resume(Index groupInd) { OnGroup(groupInd, &QuarnSoundGroup::ResumeAll); }
  void Stop(Index groupInd) { OnGroup(groupInd, &QuarnSoundGroup::StopAll); }
  void Stop(Index groupInd, Index sndId);

 private:
  static constexpr std::string_view VOLUME_KEY = "QuarnVolume";

  void OnDestroyMono() override;
  void OnGroup(Index groupInd, void (QuarnSoundGroup::*operation)());
  void OnGroups(void (QuarnSoundGroup::*operation)());
  Channel PlayAt(Index groupInd, Index sndId, auto... place);
  size_t VolumeSlot(Index ind) const;

  // By id, with gaps.
  std::vector<std::shared_ptr<QuarnSoundGroup>> groupList;
  std::vector<QuarnSound> propList;
  std::vector<float> volumeList;
};

}  // namespace tamber
