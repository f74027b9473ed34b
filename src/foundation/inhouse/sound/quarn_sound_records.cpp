/*
 * Maps the attributes of the XML records to their fields and finds a sound's clip on demand. The
 * names given to Describe are the file format, so renaming one stops existing lists from matching.
 */
#include "foundation/inhouse/sound/quarn_sound_records.h"

#include "foundation/inhouse/quarn_log.h"

namespace tamber {

void QuarnSoundGroupVO::Describe(engine::Fields<QuarnSoundGroupVO>& fields) {
  fields.Add("id", &QuarnSoundGroupVO::id).Attribute();
  fields.Add("count", &QuarnSoundGroupVO::count).Attribute();
  fields.Add("name", &QuarnSoundGroupVO::name).Attribute();
}

void QuarnSoundPropVO::Describe(engine::Fields<QuarnSoundPropVO>& fields) {
  fields.Add("id", &QuarnSoundPropVO::id).Attribute();
  fields.Add("path", &QuarnSoundPropVO::path).Attribute();
  fields.Add("loop", &QuarnSoundPropVO::loop).Attribute();
  fields.Add("priority", &QuarnSoundPropVO::priority).Attribute();
  fields.Add("volume", &QuarnSoundPropVO::volume).Attribute();
  fields.Add("minDistance", &QuarnSoundPropVO::minDistance).Attribute();
  fields.Add("maxDistance", &QuarnSoundPropVO::maxDistance).Attribute();
  fields.Add("duration", &QuarnSoundPropVO::duration).Attribute();
  fields.Add("preload", &QuarnSoundPropVO::preload).Attribute();
}

const std::shared_ptr<engine::AudioClip>& QuarnSoundPropVO::GetAudioClip() {
  // The clip is looked up at first use and then kept. A failed lookup is not remembered, so each
  // further call searches and logs again.
  if (!audioClip) audioClip = engine::AudioClip::Find(path);
  if (!audioClip) QuarnLog::Error("声音不存在:" + path);
  // This refers to the record's own member and is valid only while the record lives.
  return audioClip;
}

}  // namespace tamber
