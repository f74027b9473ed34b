#pragma once

#include "bake/audio/wave.h"

namespace tamber::bake {

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

/// Plays an ABC score on the sound font's instruments; every voice must name its program, drums too.
/// A complaint about the score reads "line: problem".
Wave Perform(const std::string& abc);
/// Throws std::runtime_error "line: V:voice: problem" for the first bar whose length differs from its metre.
void CheckBars(const std::string& abc);

/// Runs a chain of sox effects, such as "synth 0.2 sine 300:900 fade 0 0.2 0.1", on silence.
Wave Synthesise(const std::string& effects);

}  // namespace tamber::bake
