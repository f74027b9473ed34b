#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace engine {

/// An open mono or stereo sound, read as 16-bit samples from the bytes of its file, which it keeps. A file
/// that is damaged does not open.
class SoundFile {
 public:
  explicit SoundFile(std::shared_ptr<const std::string> bytes);
  SoundFile(const SoundFile&) = delete;
  ~SoundFile();

  bool IsOpen() const { return file != nullptr; }
  /// Why it did not open: "the file is cut short".
  const std::string& Problem() const { return problem; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }
  float Seconds() const { return float(double(frames) / sampleRate); }

  void Seek(float seconds);
  /// Interleaved; shorter at the end of the file, and empty after it.
  std::vector<int16_t> Read(float seconds);

 private:
  struct Reading {
    std::shared_ptr<const std::string> bytes;
    int64_t at = 0;
  };

  /// Where the library is in the bytes; it holds a pointer to this.
  std::unique_ptr<Reading> reading;
  sf_private_tag* file = nullptr;
  std::string problem;
  int64_t frames = 0;
  int channels = 1;
  int sampleRate = 1;
};

}  // namespace engine
