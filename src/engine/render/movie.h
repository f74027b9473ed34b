#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// One movie at a time, fitted to the screen above everything else. It runs on the simulation's unscaled clock
// and is decoded on a thread of its own from the first frame drawn.

struct MovieOptions {
  Color background = Color::kBlack;
  /// A touch or a key ends it.
  bool skippable = true;
  /// Called when it has ended or been stopped.
  std::function<void()> whenDone;
};

/// Takes a resource path, with or without its extension. False, with an error logged and no call of
/// `whenDone`, when the movie is missing. The file is opened beside the frames, and one that turns out
/// damaged or unreadable is a fault that names it, and ends in the next step.
bool PlayMovie(std::string_view path, MovieOptions options = {});
void StopMovie();
bool IsMoviePlaying();

/// What the box lengths of an ISO movie file say is wrong with it, such as "the file is cut short"; nothing
/// for a file of another kind, which the decoder judges.
std::optional<std::string> MovieFileProblem(std::string_view bytes);

}  // namespace engine
