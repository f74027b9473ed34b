#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view path) {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loaded;
  if (const auto known = loaded.find(path); known != loaded.end()) return known->second;

  std::optional<std::string> file = FindResource(path, ".wav");
  if (!file) file = FindResource(path, ".ogg");
  if (!file) return nullptr;

  std::shared_ptr<AudioClip>& clip = loaded[std::string(path)];
  if (const SoundFile sound(*file); sound.IsOpen()) {
    clip = std::make_shared<AudioClip>(
        AudioClip{std::string(path.substr(path.rfind('/') + 1)), *file, sound.Seconds()});
  } else {
    ReportFault(fmt::format("{}{}: {}", path, file->substr(file->rfind('.')), sound.Problem()));
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  std::shared_ptr<AudioClip> clip = Find(path);
  if (!clip) ReportFault("missing sound " + std::string(path));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromContent(const Document& node) {
  return node.IsNull() ? nullptr : Load(node.Text());
}

}  // namespace engine
