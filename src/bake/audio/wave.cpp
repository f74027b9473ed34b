/*
 * Loads, measures, reshapes and saves sound held as interleaved floats, with libsndfile handling
 * the file formats. The measuring methods leave the samples alone, while scaling, mixing,
 * trimming, fading and folding change them in place. Times in seconds become whole frames in one
 * rounding helper, and frame counts are multiplied by `channels` to index samples.
 */
#include "bake/audio/wave.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamber::bake {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// When reading, `info` comes back filled in; when writing, it must already name the format.
SoundFile Open(const Path& file, int mode, SF_INFO& info) {
  SoundFile sound(sf_open(file.c_str(), mode, &info), sf_close);
  if (!sound) throw std::runtime_error(file.string() + ": cannot be opened as sound");
  return sound;
}

size_t FramesIn(double seconds) { return std::lround(seconds * Wave::kRate); }

}  // namespace

float Decibels(float gain) { return std::pow(10.0f, gain / 20); }

Wave Wave::Read(const Path& file) {
  SF_INFO info{};
  const SoundFile sound = Open(file, SFM_READ, info);
  Wave wave{info.channels, std::vector<float>(info.frames * info.channels)};
  sf_readf_float(sound.get(), wave.samples.data(), info.frames);
  return wave;
}

void Wave::Write(const Path& file, Format format) const {
  SF_INFO info{.samplerate = kRate, .channels = channels};
  info.format = format == Format::Ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const SoundFile sound = Open(file, SFM_WRITE, info);
  // The Vorbis encoder takes stack in proportion to what it is given at once.
  constexpr size_t kFramesAtOnce = 4096;
  for (size_t frame = 0; frame < Frames(); frame += kFramesAtOnce) {
    const sf_count_t count = std::min(kFramesAtOnce, Frames() - frame);
    if (sf_writef_float(sound.get(), &samples[frame * channels], count) != count) {
      throw std::runtime_error(file.string() + ": cannot be written");
    }
  }
}

float Wave::Peak() const {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// Slides a window over the samples, adding the square that enters and taking off the one that
// leaves, so the cost does not grow with the window. A clip shorter than the window counts as if
// silence filled the rest.
float Wave::Loudness(float seconds) const {
  const size_t window = FramesIn(seconds) * channels;
  double energy = 0, most = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    if (i >= window) energy -= samples[i - window] * samples[i - window];
    most = std::max(most, energy);
  }
  return static_cast<float>(std::sqrt(most / window));
}

float Wave::Offset() const {
  double sum = 0;
  for (const float sample : samples) sum += sample;
  return samples.empty() ? 0 : static_cast<float>(sum / samples.size());
}

float Wave::AudibleLoudness(float seconds) const {
  constexpr double kCutHertz = 80;
  const double keep = 1 / (1 + 2 * std::numbers::pi * kCutHertz / kRate);
  Wave audible = *this;
  // The high-pass filter remembers its last input and output per channel, or interleaved channels
  // would leak into each other.
  std::vector<double> lastIn(channels, 0), lastOut(channels, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const int lane = static_cast<int>(i % channels);
    lastOut[lane] = keep * (lastOut[lane] + samples[i] - lastIn[lane]);
    lastIn[lane] = samples[i];
    audible.samples[i] = static_cast<float>(lastOut[lane]);
  }
  return audible.Loudness(seconds);
}

void Wave::Scale(float factor) {
  for (float& sample : samples) sample *= factor;
}

void Wave::Mix(const Wave& other, float seconds) {
  const size_t start = FramesIn(seconds);
  samples.resize(std::max(Frames(), start + other.Frames()) * channels);
  const int lanes = std::max(channels, other.channels);
  // Stereo into mono adds both lanes to one sample at a share of 1/2; mono into stereo copies its
  // one lane to both at full share.
  const float share = static_cast<float>(channels) / lanes;
  for (size_t frame = 0; frame < other.Frames(); ++frame) {
    for (int lane = 0; lane < lanes; ++lane) {
      samples[(start + frame) * channels + lane % channels] +=
          share * other.samples[frame * other.channels + lane % other.channels];
    }
  }
}

void Wave::Trim() {
  const float inaudible = Peak() * Decibels(-48);
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [&](float s) { return std::abs(s) > inaudible; });
  // Dividing first keeps whole frames. In pure silence nothing exceeds the threshold of 0, so the
  // wave ends up empty.
  samples.resize((samples.rend() - last) / channels * channels);

  const float rise = FramesIn(0.001), fall = FramesIn(0.01);
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t frame = i / channels;
    // The ramps take 44 frames up and 441 down, so frame 22 of a long clip plays at half strength.
    samples[i] *= std::min({1.0f, frame / rise, (Frames() - 1 - frame) / fall});
  }
}

void Wave::FadeOutBy(float seconds) {
  samples.resize(FramesIn(seconds) * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    const float gone = static_cast<float>(i) / samples.size();
    // The curve falls slowly at first: halfway through, the gain is still 0.75.
    samples[i] *= 1 - gone * gone;
  }
}

void Wave::FoldIntoLoop(double seconds) {
  const size_t length = FramesIn(seconds) * channels;
  // With a length of 100 samples, sample 250 lands on 50, so a tail longer than the loop wraps
  // repeatedly.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

}  // namespace tamber::bake
