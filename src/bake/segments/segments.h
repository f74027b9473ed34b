#pragma once

#include "bake/job.h"
#include "engine/io/document.h"
#include "track/segment.h"

namespace tamber::bake {

/// Road pieces: segments/<name>.yaml becomes the level data "Segments/<name>". Files whose names start with
/// "_" hold presets for all of them.
std::vector<Job> PlanSegments(const Path& source);

/// `presets` is a map of named maps. Throws engine::ContentError.
std::shared_ptr<SegmentSequence> ReadSegment(const engine::Document& piece, const engine::Document& presets);

}  // namespace tamber::bake
