#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "foundation/inhouse/quarn_xml_loader.h"

namespace tamber {

/// A configured group of `count` channels.
struct QuarnSoundGroupVO : QuarnXMLItemInfo {
  static void Describe(engine::Fields<QuarnSoundGroupVO>& fields);

  int id = 0;
  int count = 0;
  std::string name;
};

/// A configured sound.
class QuarnSoundPropVO : public QuarnXMLItemInfo {
 public:
  static void Describe(engine::Fields<QuarnSoundPropVO>& fields);

  /// Loaded on first use. Logs an error and gives null when there is no such clip.
  const std::shared_ptr<engine::AudioClip>& GetAudioClip();

  int id = 0;
  std::string path;
  bool loop = false;
  /// A higher one takes the channel of a lower.
  int priority = 5;
  /// Percent of the channel's volume.
  int volume = 100;
  float minDistance = 5;
  float maxDistance = 100;
  /// Seconds after which it counts as finished as an intro; 0 for the whole clip.
  float duration = 0;
  bool preload = false;

 private:
  std::shared_ptr<engine::AudioClip> audioClip;
};

}  // namespace tamber
