#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>

#include "engine/math/scalar.h"

namespace engine {

SoundFile::SoundFile(const std::string& path) {
  SF_INFO info{};
  file = sf_open(path.c_str(), SFM_READ, &info);
  if (file && (info.channels > 2 || info.samplerate <= 0)) sf_close(std::exchange(file, nullptr));
  if (!file) return;
  frames = info.frames;
  channels = info.channels;
  sampleRate = info.samplerate;
}

SoundFile::~SoundFile() {
  if (file) sf_close(file);
}

void SoundFile::Seek(float seconds) {
  if (file) sf_seek(file, std::clamp<int64_t>(ToInt(double(seconds) * sampleRate), 0, frames), SEEK_SET);
}

std::vector<int16_t> SoundFile::Read(float seconds) {
  if (!file) return {};
  // Read as floats: a lossy file may overshoot full scale, which the library's own conversion would wrap.
  std::vector<float> levels(size_t(CeilToInt(double(seconds) * sampleRate)) * channels);
  levels.resize(size_t(sf_read_float(file, levels.data(), sf_count_t(levels.size()))));
  std::vector<int16_t> samples(levels.size());
  std::ranges::transform(levels, samples.begin(),
                         [](float level) { return int16_t(Clamp(ToInt(level * 32767), -32767, 32767)); });
  return samples;
}

}  // namespace engine
