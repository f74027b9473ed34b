/*
 * Decodes a sound file held in memory to 16-bit samples through libsndfile. The constructor first
 * checks the container's own lengths, then opens the bytes by way of callbacks that share one
 * Reading: the bytes and a position in them. If either step fails, `file` stays null, `problem`
 * says why, and Seek and Read do nothing.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <optional>
#include <string_view>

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
  // Clamping keeps `at` within 0..size, which ReadFrom needs for a valid range. In 100 bytes, an
  // offset of 20 from 90 lands on 100.
  reading.at = std::clamp<int64_t>(from + offset, 0, size);
  return reading.at;
}

template <class Reading>
sf_count_t ReadFrom(void* into, sf_count_t count, void* opened) {
  auto& reading = *static_cast<Reading*>(opened);
  // At 90 of 100 bytes a request for 20 gets 10, and at the end 0.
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

constexpr const char* kCutShort = "the file is cut short";

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  // The highest byte goes in first: 10 27 00 00 in hexadecimal gives 0x2710, or 10000. Without the
  // cast a byte above 127 could turn negative and spoil the bits above it.
  for (size_t i = 4; i-- > 0;) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

/// A wave file whose samples end before its header says they do.
bool WaveCut(std::string_view bytes) {
  constexpr size_t kFileHeader = 12, kChunkHeader = 8;
  const size_t size = bytes.size();
  for (size_t at = kFileHeader; at + kChunkHeader <= size;) {
    const int64_t length = LittleEndian(bytes, at + 4);
    // A data chunk at 36 in a file of 1044 bytes leaves 1000 for samples: a length of 1000 is
    // whole, 1001 is cut.
    if (bytes.substr(at).starts_with("data")) return length > int64_t(size - at - kChunkHeader);
    // Chunks are padded to an even size: a length of 25 moves on by 8 + 25 + 1 = 34.
    at += kChunkHeader + size_t(length) + size_t(length & 1);
  }
  return true;
}

/// An Ogg stream ends with a whole page that marks its end; a cut leaves a part of a page, or one that
/// does not.
bool OggCut(std::string_view bytes) {
  constexpr size_t kPageHeader = 27, kLongestPage = kPageHeader + 255 + 255 * 255;
  constexpr uint8_t kLastPage = 4;
  const std::string_view tail = bytes.substr(bytes.size() - std::min(bytes.size(), kLongestPage));
  // The letters may also turn up inside sound data, so only a page that runs exactly to the end of
  // the file counts. At 0 the search must stop, since `at - 1` would wrap round and begin again at
  // the back.
  for (size_t at = tail.rfind("OggS"); at != tail.npos && at + kPageHeader <= tail.size();
       at = at == 0 ? tail.npos : tail.rfind("OggS", at - 1)) {
    const size_t segments = uint8_t(tail[at + kPageHeader - 1]);
    if (at + kPageHeader + segments > tail.size()) continue;
    // Segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294.
    size_t length = kPageHeader + segments;
    for (size_t i = 0; i < segments; ++i) length += uint8_t(tail[at + kPageHeader + i]);
    if (at + length == tail.size()) return (uint8_t(tail[at + 5]) & kLastPage) == 0;
  }
  return true;
}

/// What the file's own lengths say is wrong with it. The sound library plays what it can of a file cut
/// short, which is silence or half a sound.
std::optional<std::string> ContainerProblem(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 12);
  if (head.starts_with("RIFF") && head.size() == 12 && head.substr(8) == "WAVE" && WaveCut(bytes))
    return kCutShort;
  if (head.starts_with("OggS") && OggCut(bytes)) return kCutShort;
  return std::nullopt;
}

}  // namespace

SoundFile::SoundFile(std::shared_ptr<const std::string> bytes)
    : reading(std::make_unique<Reading>(Reading{std::move(bytes)})) {
  static SF_VIRTUAL_IO access{LengthOf<Reading>, SeekIn<Reading>, ReadFrom<Reading>, WriteNothing,
                              TellIn<Reading>};
  if (std::optional<std::string> damage = ContainerProblem(*reading->bytes)) {
    problem = *std::move(damage);
    return;
  }
  SF_INFO info{};
  file = sf_open_virtual(&access, SFM_READ, &info, reading.get());
  if (!file) {
    problem = "not a sound file";
  } else if (info.channels > 2 || info.samplerate <= 0) {
    problem = "not a mono or stereo sound";
  } else if (info.frames <= 0) {
    problem = "the sound is empty";
  }
  if (!problem.empty()) {
    if (file) sf_close(std::exchange(file, nullptr));
    return;
  }
  frames = info.frames;
  channels = info.channels;
  sampleRate = info.samplerate;
}

SoundFile::~SoundFile() {
  // Closed in the body, while `reading` still exists for the callbacks.
  if (file) sf_close(file);
}

void SoundFile::Seek(float seconds) {
  if (file) sf_seek(file, std::clamp<int64_t>(ToInt(double(seconds) * sampleRate), 0, frames), SEEK_SET);
}

// Rounds up to whole frames: 0.125 seconds of stereo at 44100 is 5513 frames, so 11026 samples.
// Near the end fewer come back, and after it none, which tells a looping stream to seek to 0.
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
