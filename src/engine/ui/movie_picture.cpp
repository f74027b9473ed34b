/*
 * Plays a movie in place of the picture's sprite. Play opens a track at once on a live object, or
 * else only notes the path for WhenEnabled to open. Step looks once after each start whether the
 * file opened, and Paint asks the track for the image at the time since startedAt, falling back to
 * Picture.
 */
#include "engine/ui/movie_picture.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/movie.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(MoviePicture)

void MoviePicture::Describe(Fields<MoviePicture>& fields) {
  fields.Extends<Picture>();
  fields.Add("loop", &MoviePicture::loop);
}

MoviePicture::~MoviePicture() = default;

bool MoviePicture::Play(std::string_view path) {
  Stop();
  if (!IsLive()) {
    if (!MovieTrack::Exists(path)) return false;
    playing = path;
    return true;
  }
  track = MovieTrack::Open(path, loop);
  if (!track) return false;
  playing = path;
  Start();
  return true;
}

void MoviePicture::Stop() {
  track = nullptr;
  playing.clear();
}

void MoviePicture::Start() {
  startedAt = RealTime();
  checked = false;
}

void MoviePicture::WhenEnabled() {
  if (playing.empty() || track) return;
  track = MovieTrack::Open(playing, loop);
  // Forgetting the path keeps a movie that cannot be opened from being tried again at each
  // enabling.
  if (!track) return playing.clear();
  Start();
}

// A hidden picture keeps no decoder.
void MoviePicture::WhenDisabled() { track = nullptr; }

void MoviePicture::Step() {
  // As with the movie over the screen, none is over in the step that starts it, and its file may open
  // meanwhile.
  if (!track || checked || RealTime() <= startedAt) return;
  checked = true;
  if (track->Opened()) return;
  // The fault has to be read before Stop, which destroys the track.
  ReportFault(track->Fault());
  Stop();
}

void MoviePicture::Paint(Painter& painter) const {
  const std::shared_ptr<Texture> picture =
      track && IsLive() ? track->At(RealTime() - startedAt, /*waits=*/!painter.Partial()) : nullptr;
  if (!picture) return Picture::Paint(painter);
  Rect area = GetRect().Area();
  if (keepAspect && !GetRect().IsStretched()) {
    const Vector2 shape = picture->Size();
    // The smaller ratio fits the whole image inside: 1920 by 1080 in a 400 by 400 area becomes 400
    // by 225, centred.
    const Vector2 size = shape * std::min(area.width / shape.x, area.height / shape.y);
    const Vector2 corner = area.Center() - size / 2;
    area = {corner.x, corner.y, size.x, size.y};
  }
  const size_t firstVertex = painter.VertexCount();
  // The negative height runs v from 1 down to 0, which turns the image over vertically.
  painter.Quad(picture, area, {0, 1, 1, -1}, Shade());
  painter.Covers(firstVertex, area, Shade());
}

}  // namespace engine
