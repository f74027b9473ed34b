#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/math/scalar.h"

namespace engine {
namespace {

constexpr const char* kCutShort = "the file is cut short";

/// Up to `size` bytes from `at`.
std::string ReadAt(std::ifstream& stream, int64_t at, int64_t size) {
  std::string bytes(size_t(std::max<int64_t>(size, 0)), '\0');
  stream.clear();
  stream.seekg(at);
  stream.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(std::max<std::streamsize>(stream.gcount(), 0)));
  return bytes;
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

/// A wave file whose samples end before its header says they do.
bool WaveCut(std::ifstream& stream, int64_t size) {
  constexpr int64_t kFileHeader = 12, kChunkHeader = 8;
  for (int64_t at = kFileHeader; at + kChunkHeader <= size;) {
    const std::string header = ReadAt(stream, at, kChunkHeader);
    if (header.size() < size_t(kChunkHeader)) return true;
    const int64_t length = LittleEndian(header, 4);
    if (header.starts_with("data")) return length > size - at - kChunkHeader;
    at += kChunkHeader + length + (length & 1);
  }
  return true;
}

/// An Ogg stream ends with a whole page that marks its end; a cut leaves a part of a page, or one that
/// does not.
bool OggCut(std::ifstream& stream, int64_t size) {
  constexpr int64_t kPageHeader = 27, kLongestPage = kPageHeader + 255 + 255 * 255;
  constexpr uint8_t kLastPage = 4;
  const int64_t from = std::max<int64_t>(size - kLongestPage, 0);
  const std::string tail = ReadAt(stream, from, size - from);
  for (size_t at = tail.rfind("OggS"); at != tail.npos && at + kPageHeader <= tail.size();
       at = at == 0 ? tail.npos : tail.rfind("OggS", at - 1)) {
    const size_t segments = uint8_t(tail[at + kPageHeader - 1]);
    if (at + kPageHeader + segments > tail.size()) continue;
    size_t length = kPageHeader + segments;
    for (size_t i = 0; i < segments; ++i) length += uint8_t(tail[at + kPageHeader + i]);
    if (at + length == tail.size()) return (uint8_t(tail[at + 5]) & kLastPage) == 0;
  }
  return true;
}

/// What the file's own lengths say is wrong with it. The sound library plays what it can of a file cut
/// short, which is silence or half a sound.
std::optional<std::string> ContainerProblem(const std::string& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  if (!stream) return "the file cannot be read";
  const int64_t size = stream.tellg();
  const std::string head = ReadAt(stream, 0, 12);
  if (head.starts_with("RIFF") && head.substr(8) == "WAVE" && WaveCut(stream, size)) return kCutShort;
  if (head.starts_with("OggS") && OggCut(stream, size)) return kCutShort;
  return std::nullopt;
}

}  // namespace

SoundFile::SoundFile(const std::string& path) {
  if (std::optional<std::string> damage = ContainerProblem(path)) {
    problem = *std::move(damage);
    return;
  }
  SF_INFO info{};
  file = sf_open(path.c_str(), SFM_READ, &info);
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
