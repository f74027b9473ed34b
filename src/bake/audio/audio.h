#pragma once

#include "bake/job.h"

namespace tamber::bake {

/// Everything under "Audios/": a looping Ogg for each score of audio/, a WAV for each entry of its YAML
/// files, and the cue table, every clip of which must exist. All are brought to a common loudness.
std::vector<Job> PlanAudio(const Path& source);

}  // namespace tamber::bake
