#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// The sound card. One is open at a time. It only follows the simulation, which never asks it anything.
class AudioDevice {
 public:
  struct Settings {
    float gain;
    float pitch;
    bool loop;
    bool paused;
  };

  /// Null when the machine has none, or the sound library only a stand-in that nobody hears.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();

  /// A channel for the clip, silent until its first Update; 0 when all are taken.
  unsigned Start(const AudioClip& clip, float fromSeconds);
  /// Once a frame, which also keeps a long clip streaming.
  void Update(unsigned channel, const Settings& settings);
  void Stop(unsigned channel);
  void Suspend(bool suspended);

 private:
  class Channel;

  AudioDevice();
  unsigned DecodedBuffer(const AudioClip& clip);

  std::map<unsigned, std::unique_ptr<Channel>> channels;
  std::map<std::string, unsigned> decoded;
};

}  // namespace engine
