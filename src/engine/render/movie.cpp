#include "engine/render/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/document.h"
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
    av_frame_free(&next);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&file);
    if (reader) av_freep(&reader->buffer);
    avio_context_free(&reader);
  }

  /// Reads the movie from the bytes of its file, which it keeps.
  bool Open(std::string fileBytes) {
    av_log_set_level(AV_LOG_QUIET);
    constexpr int kReadBytes = 1 << 16;
    bytes = std::move(fileBytes);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBytes));
    reader = avio_alloc_context(buffer, kReadBytes, 0, this, ReadBytes, nullptr, SeekBytes);
    file = avformat_alloc_context();
    if (!reader || !file) return false;
    file->pb = reader;
    if (avformat_open_input(&file, nullptr, nullptr, nullptr) < 0) return false;
    if (file->duration <= 0 && avformat_find_stream_info(file, nullptr) < 0) return false;
    const AVCodec* kind = nullptr;
    stream = av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, &kind, 0);
    if (stream < 0 || file->duration <= 0) return false;
    seconds = float(file->duration) / AV_TIME_BASE;
    codec = avcodec_alloc_context3(kind);
    return avcodec_parameters_to_context(codec, file->streams[stream]->codecpar) >= 0 &&
           avcodec_open2(codec, kind, nullptr) >= 0;
  }

  float Seconds() const { return seconds; }

  /// Back to the first picture, for a movie that loops.
  void Rewind() {
    av_seek_frame(file, stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec);
    shownAt = -1;
  }

  /// Reads on to the picture shown at `until`, or the last one when the file ends before it. False when no
  /// new picture came.
  bool DecodeUntil(double until) {
    bool fresh = false;
    while (shownAt < until && DecodeNext()) {
      fresh = true;
      shownAt = frame->best_effort_timestamp * av_q2d(file->streams[stream]->time_base);
    }
    return fresh;
  }

  /// The last picture decoded, as rows of straight colours that go down, with room to spill after the last.
  bool Convert(std::vector<Color32>& pixels, int& width, int& height) {
    width = frame->width;
    height = frame->height;
    converter = sws_getCachedContext(converter, frame->width, frame->height, AVPixelFormat(frame->format),
                                     width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter) return false;
    // The converter writes whole vectors, so the last row has room to spill.
    constexpr int kSpill = 64;
    pixels.resize(size_t(width) * height + kSpill);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(pixels.data())};
    const int strides[4] = {width * int(sizeof(Color32))};
    sws_scale(converter, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return true;
  }

 private:
  /// Keeps the last picture when none comes.
  bool DecodeNext() {
    int status;
    while ((status = avcodec_receive_frame(codec, next)) == AVERROR(EAGAIN)) {
      const bool more = av_read_frame(file, packet) >= 0;
      if (!more || packet->stream_index == stream) avcodec_send_packet(codec, more ? packet : nullptr);
      av_packet_unref(packet);
    }
    if (status < 0) return false;
    av_frame_unref(frame);
    av_frame_move_ref(frame, next);
    return true;
  }

  static int ReadBytes(void* opened, uint8_t* into, int most) {
    auto& decoder = *static_cast<Decoder*>(opened);
    const size_t taken = std::min(size_t(std::max(most, 0)), decoder.bytes.size() - decoder.at);
    if (taken == 0) return AVERROR_EOF;
    std::copy_n(decoder.bytes.data() + decoder.at, taken, into);
    decoder.at += taken;
    return int(taken);
  }

  static int64_t SeekBytes(void* opened, int64_t offset, int whence) {
    auto& decoder = *static_cast<Decoder*>(opened);
    const auto size = int64_t(decoder.bytes.size());
    if (whence == AVSEEK_SIZE) return size;
    const int64_t from = (whence & ~AVSEEK_FORCE) == SEEK_CUR   ? int64_t(decoder.at)
                         : (whence & ~AVSEEK_FORCE) == SEEK_END ? size
                                                                : 0;
    if (from + offset < 0 || from + offset > size) return AVERROR(EINVAL);
    decoder.at = size_t(from + offset);
    return from + offset;
  }

  std::string bytes;
  size_t at = 0;
  AVIOContext* reader = nullptr;
  AVFormatContext* file = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* next = av_frame_alloc();
  SwsContext* converter = nullptr;
  int stream = -1;
  float seconds = 0;
  double shownAt = -1;
};

/// A movie's pictures, decoded on a thread of their own so that no frame waits for the codec: a window's
/// frame shows the newest picture ready, and a screenshot waits for the one of its moment. The file is opened
/// on a thread too: the step after the one that starts the movie waits for that, and a window's frame before
/// it shows no picture yet. One that loops starts over each time its length has passed.
class Pictures {
 public:
  /// The file is checked against the digest list on the opening thread, and then judged by its own lengths.
  Pictures(std::string_view path, UncheckedResource file, bool loops = false)
      : loops(loops),
        opening(std::async(std::launch::async, [path = std::string(path), file = std::move(file)]() mutable {
          Opening opened;
          try {
            file.seal.Check(file.bytes);
          } catch (const ContentError& error) {
            opened.fault = error.what();
            return opened;
          }
          std::optional<std::string> problem = MovieFileProblem(file.bytes);
          if (!problem) {
            opened.decoder = std::make_unique<Decoder>();
            if (!opened.decoder->Open(std::move(file.bytes))) {
              opened.decoder = nullptr;
              problem = "not a movie that can be played";
            }
          }
          if (problem) opened.fault = fmt::format("The movie \"{}\" cannot be played: {}", path, *problem);
          return opened;
        })) {}
  Pictures(const Pictures&) = delete;
  ~Pictures() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
  }

  /// Null while the file is being opened, unless this `waits` for it, and when it turned out unreadable.
  const Decoder* Opened(bool waits) {
    if (opening.valid() &&
        (waits || opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
      Opening opened = opening.get();
      decoder = std::move(opened.decoder);
      fault = std::move(opened.fault);
    }
    return decoder.get();
  }

  /// Why it did not open, naming the file.
  const std::string& Fault() const { return fault; }

  /// Once open.
  float Seconds() const { return decoder->Seconds(); }

  /// Null until a picture has been decoded. The thread starts with the first frame drawn.
  const std::shared_ptr<Texture>& At(double seconds, bool waits) {
    if (!Opened(waits)) return picture;
    if (!worker.joinable()) worker = std::thread([this] { Decode(); });
    std::vector<Color32> taken;
    int width = 0, height = 0;
    {
      std::unique_lock lock(mutex);
      if (seconds > wanted) {
        wanted = seconds;
        changed.notify_all();
      }
      if (waits) changed.wait(lock, [&] { return doneFor >= wanted; });
      if (hasReady) {
        taken = std::move(ready);
        width = readyWidth;
        height = readyHeight;
        hasReady = false;
      }
    }
    if (!taken.empty()) {
      if (!picture || picture->Width() != width || picture->Height() != height)
        picture = std::make_shared<Texture>(width, height);
      picture->SetPixels(0, 0, width, height, taken);
    }
    return picture;
  }

 private:
  void Decode() {
    for (;;) {
      double until = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stopping || wanted > doneFor; });
        if (stopping) return;
        until = wanted;
      }
      std::vector<Color32> pixels;
      int width = 0, height = 0;
      const bool fresh = decoder->DecodeUntil(InLap(until)) && decoder->Convert(pixels, width, height);
      {
        const std::lock_guard lock(mutex);
        doneFor = until;
        if (fresh) {
          ready = std::move(pixels);
          readyWidth = width;
          readyHeight = height;
          hasReady = true;
        }
      }
      changed.notify_all();
    }
  }

  /// The moment of the file to show at `until`, rewinding it for each new lap of a movie that loops.
  double InLap(double until) {
    if (!loops) return until;
    const double laps = std::floor(until / decoder->Seconds());
    if (laps > lapsDone) {
      decoder->Rewind();
      lapsDone = laps;
    }
    return until - laps * decoder->Seconds();
  }

  struct Opening {
    std::unique_ptr<Decoder> decoder;
    std::string fault;
  };

  const bool loops;
  double lapsDone = 0;
  std::future<Opening> opening;
  std::unique_ptr<Decoder> decoder;
  std::string fault;
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  /// The moment last asked for, and the one the thread has caught up with.
  double wanted = -1, doneFor = -1;
  std::vector<Color32> ready;
  int readyWidth = 0, readyHeight = 0;
  bool hasReady = false;
  /// Upside down.
  std::shared_ptr<Texture> picture;
  std::thread worker;
};

struct Showing {
  Showing(std::string path, UncheckedResource file)
      : path(std::move(path)), pictures(this->path, std::move(file)) {}
  std::string path;
  Pictures pictures;
  MovieOptions options;
  float startedAt = RealTime();
};

std::unique_ptr<Showing> showing;

std::string_view WithoutExtension(std::string_view path) {
  return path.ends_with(".mp4") ? path.substr(0, path.size() - 4) : path;
}

bool PlayerSkips() {
  return input::PointerWentDown() || std::ranges::any_of(std::array{Key::Escape, Key::Space, Key::Return,
                                                                    Key::RemoteCenter, Key::JoystickButton0},
                                                         input::WentDown);
}

void Advance() {
  if (!showing) return;
  if (showing->options.skippable && PlayerSkips()) return StopMovie();
  // A movie has a length, so none is over in the step that starts it, and its file may open meanwhile.
  if (RealTime() <= showing->startedAt) return;
  if (!showing->pictures.Opened(/*waits=*/true)) {
    // The game goes on without it, as without a missing one; a damaged file is a fault of the content.
    ReportFault(showing->pictures.Fault());
    return StopMovie();
  }
  if (RealTime() - showing->startedAt >= showing->pictures.Seconds()) StopMovie();
}

void Show(Overlay& overlay) {
  if (!showing) return;
  const Vector2 screen = Env().screenSize;
  overlay.AddRect(nullptr, {0, 0, screen.x, screen.y}, showing->options.background);
  const std::shared_ptr<Texture>& picture =
      showing->pictures.At(RealTime() - showing->startedAt, /*waits=*/!overlay.partial);
  if (!picture) return;
  const Vector2 size = picture->Size() * std::min(screen.x / picture->Width(), screen.y / picture->Height());
  overlay.AddRect(picture, {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y}, Color::kWhite,
                  {0, 1, 1, -1});
}

}  // namespace

struct MovieTrack::Decoding {
  Decoding(std::string_view path, UncheckedResource file, bool loops)
      : pictures(path, std::move(file), loops) {}
  Pictures pictures;
};

bool MovieTrack::Exists(std::string_view path) {
  if (FindResource(WithoutExtension(path), ".mp4")) return true;
  LogError(fmt::format("The movie \"{}\" cannot be played", path));
  return false;
}

std::unique_ptr<MovieTrack> MovieTrack::Open(std::string_view path, bool loops) {
  std::optional<UncheckedResource> file = ReadResourceUnchecked(WithoutExtension(path), ".mp4");
  if (!file) {
    LogError(fmt::format("The movie \"{}\" cannot be played", path));
    return nullptr;
  }
  std::unique_ptr<MovieTrack> track(new MovieTrack);
  track->decoding = std::make_unique<Decoding>(path, std::move(*file), loops);
  return track;
}

MovieTrack::~MovieTrack() = default;

bool MovieTrack::Opened() { return decoding->pictures.Opened(/*waits=*/true); }

const std::string& MovieTrack::Fault() const { return decoding->pictures.Fault(); }

std::shared_ptr<Texture> MovieTrack::At(double seconds, bool waits) {
  return decoding->pictures.At(seconds, waits);
}

bool PlayMovie(std::string_view path, MovieOptions options) {
  [[maybe_unused]] static const bool hooked =
      (AddFrameHook(Phase::Animation, Advance), AddOverlaySource(OverlayOrder::Movie, Show), true);
  std::optional<UncheckedResource> file = ReadResourceUnchecked(WithoutExtension(path), ".mp4");
  if (!file) {
    LogError(fmt::format("The movie \"{}\" cannot be played", path));
    return false;
  }
  auto next = std::make_unique<Showing>(std::string(path), std::move(*file));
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

// A file cut short may still open, and then stops on a still picture.
std::optional<std::string> MovieFileProblem(std::string_view bytes) {
  const uint64_t size = bytes.size();
  const auto number = [&](uint64_t at, int length) -> std::optional<uint64_t> {
    if (at > size || size - at < uint64_t(length)) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) value = value << 8 | uint8_t(bytes[size_t(at) + size_t(i)]);
    return value;
  };
  constexpr uint64_t kBoxHeader = 8, kLongBoxHeader = 16;
  constexpr uint64_t kFileType = 0x66747970;  // "ftyp"
  if (number(4, 4) != kFileType) return std::nullopt;
  for (uint64_t at = 0; at < size;) {
    const std::optional<uint64_t> shortLength = number(at, 4);
    if (!shortLength || size - at < kBoxHeader) return "the file is cut short";
    if (*shortLength == 0) return std::nullopt;  // the last box, to the end of the file
    const std::optional<uint64_t> length = *shortLength == 1 ? number(at + kBoxHeader, 8) : shortLength;
    if (!length || *length < (*shortLength == 1 ? kLongBoxHeader : kBoxHeader))
      return "the file is cut short";
    if (*length > size - at) return "the file is cut short";
    at += *length;
  }
  return std::nullopt;
}

}  // namespace engine
