#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>

#include "engine/math/scalar.h"

namespace engine {
namespace {

template <class Reading>
sf_count_t LengthOf(void* reading) {
  return sf_count_t(static_cast<Reading*>(reading)->bytes->size());
}

template <class Reading>
sf_count_t SeekIn(sf_count_t offset, int whence, void* opened) {
  auto& reading = *static_cast<Reading*>(opened);
  const int64_t size = int64_t(reading.bytes->size());
  const int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reading.at : size;
  reading.at = std::clamp<int64_t>(from + offset, 0, size);
  return reading.at;
}

template <class Reading>
sf_count_t ReadFrom(void* into, sf_count_t count, void* opened) {
  auto& reading = *static_cast<Reading*>(opened);
  const int64_t taken = std::clamp<int64_t>(count, 0, int64_t(reading.bytes->size()) - reading.at);
  std::copy_n(reading.bytes->data() + reading.at, taken, static_cast<char*>(into));
  reading.at += taken;
  return taken;
}

sf_count_t WriteNothing(const void*, sf_count_t, void*) { return 0; }

template <class Reading>
sf_count_t TellIn(void* reading) {
  return static_cast<Reading*>(reading)->at;
}

}  // namespace

SoundFile::SoundFile(std::shared_ptr<const std::string> bytes)
    : reading(std::make_unique<Reading>(Reading{std::move(bytes)})) {
  static SF_VIRTUAL_IO access{LengthOf<Reading>, SeekIn<Reading>, ReadFrom<Reading>, WriteNothing,
                              TellIn<Reading>};
  SF_INFO info{};
  file = sf_open_virtual(&access, SFM_READ, &info, reading.get());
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
