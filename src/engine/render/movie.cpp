#include "engine/render/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

/// The pictures of a movie file, read forwards.
class Decoder {
 public:
  Decoder() = default;
  Decoder(const Decoder&) = delete;
  ~Decoder() {
    sws_freeContext(converter);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&file);
  }

  bool Open(const std::string& filePath) {
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&file, ("file:" + filePath).c_str(), nullptr, nullptr) < 0) return false;
    if (file->duration <= 0 && avformat_find_stream_info(file, nullptr) < 0) return false;
    const AVCodec* kind = nullptr;
    stream = av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, &kind, 0);
    if (stream < 0 || file->duration <= 0) return false;
    codec = avcodec_alloc_context3(kind);
    return avcodec_parameters_to_context(codec, file->streams[stream]->codecpar) >= 0 &&
           avcodec_open2(codec, kind, nullptr) >= 0;
  }

  float Seconds() const { return float(file->duration) / AV_TIME_BASE; }

  /// Null until a picture could be decoded.
  const std::shared_ptr<Texture>& PictureAt(float seconds) {
    bool fresh = false;
    while (shownAt < seconds && (fresh = DecodeNext())) {
      shownAt = frame->best_effort_timestamp * av_q2d(file->streams[stream]->time_base);
    }
    if (fresh) Convert();
    return picture;
  }

 private:
  bool DecodeNext() {
    int status;
    while ((status = avcodec_receive_frame(codec, frame)) == AVERROR(EAGAIN)) {
      const bool more = av_read_frame(file, packet) >= 0;
      if (!more || packet->stream_index == stream) avcodec_send_packet(codec, more ? packet : nullptr);
      av_packet_unref(packet);
    }
    return status >= 0;
  }

  void Convert() {
    if (!picture) picture = std::make_shared<Texture>(frame->width, frame->height);
    const int width = picture->Width(), height = picture->Height();
    converter = sws_getCachedContext(converter, frame->width, frame->height, AVPixelFormat(frame->format),
                                     width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter) return;
    // The converter writes whole vectors, so the rows go down and the last has room to spill.
    constexpr int kSpill = 64;
    pixels.resize(size_t(width) * height + kSpill);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(pixels.data())};
    const int strides[4] = {width * int(sizeof(Color32))};
    sws_scale(converter, frame->data, frame->linesize, 0, frame->height, planes, strides);
    picture->SetPixels(0, 0, width, height, pixels);
  }

  AVFormatContext* file = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* converter = nullptr;
  int stream = -1;
  double shownAt = -1;
  std::vector<Color32> pixels;
  /// Upside down.
  std::shared_ptr<Texture> picture;
};

struct Showing {
  Decoder decoder;
  MovieOptions options;
  float startedAt = RealTime();
};

std::unique_ptr<Showing> showing;

bool PlayerSkips() {
  return input::PointerWentDown() || std::ranges::any_of(std::array{Key::Escape, Key::Space, Key::Return,
                                                                    Key::RemoteCenter, Key::JoystickButton0},
                                                         input::WentDown);
}

void Advance() {
  if (!showing) return;
  const bool over = RealTime() - showing->startedAt >= showing->decoder.Seconds();
  if (over || (showing->options.skippable && PlayerSkips())) StopMovie();
}

void Show(Overlay& overlay) {
  if (!showing) return;
  const Vector2 screen = Env().screenSize;
  overlay.AddRect(nullptr, {0, 0, screen.x, screen.y}, showing->options.background);
  const std::shared_ptr<Texture>& picture = showing->decoder.PictureAt(RealTime() - showing->startedAt);
  if (!picture) return;
  const Vector2 size = picture->Size() * std::min(screen.x / picture->Width(), screen.y / picture->Height());
  overlay.AddRect(picture, {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y}, Color::kWhite,
                  {0, 1, 1, -1});
}

}  // namespace

bool PlayMovie(std::string_view path, MovieOptions options) {
  [[maybe_unused]] static const bool hooked =
      (AddFrameHook(Phase::Animation, Advance), AddOverlaySource(OverlayOrder::Movie, Show), true);
  const std::optional<std::string> file =
      FindResource(path.ends_with(".mp4") ? path.substr(0, path.size() - 4) : path, ".mp4");
  auto next = std::make_unique<Showing>();
  if (!file || !next->decoder.Open(*file)) {
    LogError(fmt::format("The movie \"{}\" cannot be played", path));
    return false;
  }
  StopMovie();
  next->options = std::move(options);
  showing = std::move(next);
  return true;
}

void StopMovie() {
  const std::unique_ptr<Showing> ended = std::move(showing);
  if (ended && ended->options.whenDone) Guarded("The end of a movie", ended->options.whenDone);
}

bool IsMoviePlaying() { return showing != nullptr; }

}  // namespace engine
