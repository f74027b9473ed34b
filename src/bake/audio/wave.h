#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// Sound in the making: interleaved samples at 44.1 kHz, where 1 is full scale.
struct Wave {
  static constexpr int kRate = 44100;

  enum class Format { Wav, Ogg };

  /// Reads any file that libsndfile does.
  static Wave Read(const Path& file);
  void Write(const Path& file, Format format) const;

  size_t Frames() const { return samples.size() / channels; }
  float Seconds() const { return static_cast<float>(Frames()) / kRate; }
  float Peak() const;
  /// The root mean square of the loudest stretch of that length.
  float Loudness(float seconds) const;
  /// The mean of the samples: a push that the speaker holds instead of sounding.
  float Offset() const;
  /// The same as Loudness, of what sounds above the rumble under 80 Hz that small speakers cannot play.
  float AudibleLoudness(float seconds) const;

  void Scale(float factor);
  /// Adds `other` from `seconds` on, growing as needed and averaging its channels if this has only one.
  void Mix(const Wave& other, float seconds = 0);
  /// Cuts the inaudible end and ramps both ends, so that neither clicks.
  void Trim();
  /// Dies away so as to end after that many seconds.
  void FadeOutBy(float seconds);
  /// Cuts to that length and adds what rang on past it to the start, so that the end leads into it.
  void FoldIntoLoop(double seconds);

  int channels = 1;
  std::vector<float> samples;
};

/// The factor for a gain in decibels.
float Decibels(float gain);

}  // namespace tamber::bake
