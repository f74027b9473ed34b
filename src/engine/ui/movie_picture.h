#pragma once

#include <memory>

#include "engine/ui/picture.h"

namespace engine {

class MovieTrack;

/// A picture that a movie plays in, as a video player shows its film in a part of a panel. Until the first
/// picture of the movie is ready it shows its own sprite or colour, and the colour tints the movie. The
/// movie runs on the simulation's unscaled clock while the picture is shown, and starts over each time the
/// picture is shown again.
class MoviePicture : public Picture {
 public:
  static void Describe(Fields<MoviePicture>& fields);
  ~MoviePicture() override;

  /// Takes a resource path, with or without ".mp4". False, with an error logged, when the movie is missing.
  /// A file that turns out damaged is a fault that names it, in the next step, and the movie stops.
  bool Play(std::string_view path);
  void Stop();
  /// What Play was given, until the movie stops; empty when none plays.
  const std::string& Playing() const { return playing; }
  void Paint(Painter& painter) const override;

  /// Starts over at its end; otherwise it holds its last picture.
  bool loop = true;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void Step() override;
  void Start();

  std::string playing;
  std::string filePath;
  std::unique_ptr<MovieTrack> track;
  float startedAt = 0;
  bool checked = false;
};

}  // namespace engine
