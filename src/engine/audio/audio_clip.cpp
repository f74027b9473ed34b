/*
 * Turns resource paths into shared clips and reads their bytes again on demand. Load adds to Find
 * a fault for a missing file, and Find keeps a static table of the clips that opened and the files
 * that proved damaged. The length is measured with a SoundFile that lives only for the check.
 */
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

  const char* extension = ".wav";
  if (!FindResource(path, extension)) extension = ".ogg";
  if (!FindResource(path, extension)) return nullptr;

  // The entry is made before the check and stays null when that fails, so a damaged file is
  // reported once. A missing file gets no entry and is looked for again each time.
  std::shared_ptr<AudioClip>& clip = loaded[std::string(path)];
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  auto found = std::make_shared<AudioClip>(
      AudioClip{std::string(path.substr(path.rfind('/') + 1)), std::string(path), extension, 0});
  try {
    if (const SoundFile sound(found->Bytes()); sound.IsOpen()) {
      found->length = sound.Seconds();
      clip = std::move(found);
    } else {
      ReportFault(std::string(path) + extension + ": " + sound.Problem());
    }
  } catch (const ContentError& error) {
    ReportFault(error.what());
  }
  return clip;
}

std::shared_ptr<const std::string> AudioClip::Bytes() const {
  std::optional<std::string> bytes = ReadResource(path, extension);
  if (!bytes) throw ContentError(path + extension + ": the sound file has gone");
  return std::make_shared<const std::string>(std::move(*bytes));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  std::shared_ptr<AudioClip> clip = Find(path);
  // A damaged one has been reported by Find.
  if (!clip && !FindResource(path, ".wav") && !FindResource(path, ".ogg"))
    ReportFault("missing sound " + std::string(path));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromContent(const Document& node) {
  return node.IsNull() ? nullptr : Load(node.Text());
}

}  // namespace engine
