#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

class Texture;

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

/// A movie that something else shows, such as a picture of the interface, decoded on a thread of its own
/// like the one over the screen. It keeps no clock: whoever shows it asks for the picture of a moment.
class MovieTrack {
 public:
  /// Takes a resource path, with or without its extension. Null, with an error logged, when the movie is
  /// missing. One that `loops` starts over each time its length has passed; any other holds its last picture.
  static std::unique_ptr<MovieTrack> Open(std::string_view path, bool loops);
  /// The same test of the path, without opening the file.
  static bool Exists(std::string_view path);
  MovieTrack(const MovieTrack&) = delete;
  ~MovieTrack();

  /// Waits for the file to be opened: false when it turned out damaged or unreadable, for the reason in
  /// `Fault`, which names the file.
  bool Opened();
  const std::string& Fault() const;
  /// The picture of `seconds` after its start, upside down; null until the first has been decoded. A window's
  /// frame takes the newest picture ready, and a screenshot `waits` for the one of its moment.
  std::shared_ptr<Texture> At(double seconds, bool waits);

 private:
  struct Decoding;
  MovieTrack() = default;
  std::unique_ptr<Decoding> decoding;
};

/// What the box lengths of an ISO movie file say is wrong with it, such as "the file is cut short"; nothing
/// for a file of another kind, which the decoder judges.
std::optional<std::string> MovieFileProblem(std::string_view bytes);

}  // namespace engine
