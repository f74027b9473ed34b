#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_file.h"

namespace engine {
namespace {

constexpr size_t kMaxChannels = 64;
/// Longer clips are streamed; shorter ones are decoded on first use and kept.
constexpr float kLongestDecodedSeconds = 8;
/// Two seconds in hand carry the music over a slow loading frame.
constexpr float kStreamBlockSeconds = 0.125f;
constexpr int kStreamBlocks = 16;

/// The sound libraries complain on the console while they probe a machine that has no device.
class QuietConsole {
 public:
  QuietConsole() : console(dup(STDERR_FILENO)) {
    const int sink = open("/dev/null", O_WRONLY);
    dup2(sink, STDERR_FILENO);
    close(sink);
  }
  ~QuietConsole() {
    dup2(console, STDERR_FILENO);
    close(console);
  }

 private:
  int console;
};

ALuint MakeBuffer(const SoundFile& file, const std::vector<int16_t>& samples) {
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, file.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               ALsizei(samples.size() * sizeof(int16_t)), file.SampleRate());
  return buffer;
}

}  // namespace

class AudioDevice::Channel {
 public:
  Channel(ALuint buffer, float fromSeconds) {
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcef(source, AL_SEC_OFFSET, fromSeconds);
  }

  Channel(std::shared_ptr<const std::string> file, float fromSeconds) {
    alGenSources(1, &source);
    stream.emplace(std::move(file)).Seek(fromSeconds);
  }

  ~Channel() {
    alSourceStop(source);
    if (stream) DropPlayedBlocks();
    alDeleteSources(1, &source);
  }

  void Update(const Settings& settings) {
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.f));
    if (stream) {
      DropPlayedBlocks();
      QueueBlock(settings.loop);
    } else {
      alSourcei(source, AL_LOOPING, settings.loop);
    }
    const ALint state = Get(AL_SOURCE_STATE);
    // A stream that has stopped ran dry; a decoded clip that has stopped is over.
    const bool mayPlay = state != AL_STOPPED || stream;
    if (settings.paused && state == AL_PLAYING) alSourcePause(source);
    if (!settings.paused && state != AL_PLAYING && mayPlay) alSourcePlay(source);
  }

 private:
  ALint Get(ALenum property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
  }

  void DropPlayedBlocks() {
    for (ALint played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      alDeleteBuffers(1, &buffer);
    }
  }

  /// One a frame is seven times as fast as they are played, and never costs a frame much.
  void QueueBlock(bool loop) {
    if (Get(AL_BUFFERS_QUEUED) >= kStreamBlocks) return;
    std::vector<int16_t> samples = stream->Read(kStreamBlockSeconds);
    if (samples.empty() && loop) {
      stream->Seek(0);
      samples = stream->Read(kStreamBlockSeconds);
    }
    if (samples.empty()) return;
    const ALuint buffer = MakeBuffer(*stream, samples);
    alSourceQueueBuffers(source, 1, &buffer);
  }

  ALuint source = 0;
  std::optional<SoundFile> stream;
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  const QuietConsole quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  // Where it finds no card, or is told to use none, the sound library plays to this one, which nobody hears.
  constexpr std::string_view kSilentDevice = "No Output";
  const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (name && name == kSilentDevice) {
    alcCloseDevice(device);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::unique_ptr<AudioDevice>(new AudioDevice);
}

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
  channels.clear();
  for (const auto& [file, buffer] : decoded) alDeleteBuffers(1, &buffer);
  ALCcontext* context = alcGetCurrentContext();
  ALCdevice* device = alcGetContextsDevice(context);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

unsigned AudioDevice::Start(const AudioClip& clip, float fromSeconds) {
  // Never reused, even by a later device, so that a stale number finds nothing.
  static unsigned lastChannel = 0;
  if (channels.size() >= kMaxChannels) return 0;
  channels[++lastChannel] = clip.length > kLongestDecodedSeconds
                                ? std::make_unique<Channel>(clip.Bytes(), fromSeconds)
                                : std::make_unique<Channel>(DecodedBuffer(clip), fromSeconds);
  return lastChannel;
}

void AudioDevice::Update(unsigned channel, const Settings& settings) {
  if (const auto found = channels.find(channel); found != channels.end()) found->second->Update(settings);
}

void AudioDevice::Stop(unsigned channel) { channels.erase(channel); }

void AudioDevice::Suspend(bool suspended) {
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  if (suspended) {
    alcDevicePauseSOFT(device);
  } else {
    alcDeviceResumeSOFT(device);
  }
}

unsigned AudioDevice::DecodedBuffer(const AudioClip& clip) {
  unsigned& buffer = decoded[clip.path + clip.extension];
  if (buffer == 0) {
    SoundFile file(clip.Bytes());
    buffer = MakeBuffer(file, file.Read(clip.length));
  }
  return buffer;
}

}  // namespace engine
