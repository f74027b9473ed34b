#include "engine/render/texture.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/gl/resources.h"
#include "engine/render/png_rows.h"

namespace engine {
namespace {

constexpr int kLargestSide = 8192;
constexpr int kChannels = 4;
/// What a decoded picture may hold: four times the largest of the game's own, at 2048 a side. A JPEG of a few
/// hundred bytes can announce millions of pixels, and its decoder then makes them up.
constexpr int64_t kMostDecodedPixels = 4096 * 4096;

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width(Clamp(width, 1, kLargestSide)),
      height(Clamp(height, 1, kLargestSide)),
      pixels(size_t(this->width) * this->height, fill) {}

std::shared_ptr<Texture> Texture::FromColor(const Color& color) {
  return std::make_shared<Texture>(1, 1, Color32::From(color));
}

namespace {

/// The decoder reserves what a PNG chunk announces before it reads it, so a few damaged bytes could ask for
/// half a gigabyte.
bool ChunksFit(std::string_view png) {
  constexpr size_t kSignature = 8, kFraming = 12;
  for (size_t at = kSignature; at < png.size();) {
    if (png.size() - at < kFraming) return false;
    const auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(png[at + i])); };
    const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > png.size() - at - kFraming) return false;
    at += kFraming + length;
  }
  return true;
}

/// The decoder trusts a JPEG's Huffman tables in two ways that overrun memory: it builds a table from sixteen
/// counts that may add up to more than the 256 codes that a table holds, and it lets a scan use a table that
/// was never given. So the tables and the scans that use them are looked at first, also those that a
/// progressive picture gives between its scans.
class JpegTables {
 public:
  explicit JpegTables(std::string_view jpeg) : jpeg(jpeg) {}

  bool Fit() {
    // Marker segments announce their length; the coded data after a scan's header holds FF only as FF 00.
    for (size_t at = 2; at + 1 < jpeg.size();) {
      const unsigned marker = Byte(at + 1);
      if (Byte(at) != 0xFF || marker == 0xFF) {
        ++at;
      } else if (marker == kEnd) {
        return true;
      } else if (marker == 0 || marker == kTemporary || marker == kStart ||
                 (marker >= kFirstRestart && marker <= kLastRestart)) {
        at += 2;
      } else {
        if (jpeg.size() - at < 4) return false;
        const size_t length = Byte(at + 2) << 8 | Byte(at + 3);
        if (length < 2 || length > jpeg.size() - at - 2) return false;
        const size_t body = at + 4, end = at + 2 + length;
        if (marker == kTables && !Define(body, end)) return false;
        if (marker == kScan && !CanScan(body, end)) return false;
        at = end;
      }
    }
    return true;
  }

 private:
  static constexpr unsigned kTemporary = 0x01, kTables = 0xC4, kFirstRestart = 0xD0, kLastRestart = 0xD7,
                            kStart = 0xD8, kEnd = 0xD9, kScan = 0xDA;
  static constexpr size_t kCounts = 16, kMostCodes = 256, kSlots = 4;
  enum Kind { Dc, Ac };

  unsigned Byte(size_t at) const { return static_cast<unsigned char>(jpeg[at]); }

  bool Define(size_t at, size_t end) {
    while (at < end) {
      if (end - at <= kCounts) return false;
      const unsigned kind = Byte(at) >> 4, slot = Byte(at) & 15;
      if (kind > Ac || slot >= kSlots) return false;
      size_t codes = 0;
      for (size_t count = 1; count <= kCounts; ++count) codes += Byte(at + count);
      if (codes > kMostCodes) return false;
      defined[kind][slot] = true;
      at += 1 + kCounts + codes;
    }
    return at == end;
  }

  /// A scan that starts at the first coefficient uses each component's DC table; one that goes past it, its
  /// AC table.
  bool CanScan(size_t at, size_t end) const {
    if (at == end) return false;
    const size_t components = Byte(at);
    if (end - at < 1 + 2 * components + 2) return false;
    const bool usesDc = Byte(at + 1 + 2 * components) == 0, usesAc = Byte(at + 2 + 2 * components) > 0;
    for (size_t component = 0; component < components; ++component) {
      const unsigned tables = Byte(at + 2 + 2 * component), dc = tables >> 4, ac = tables & 15;
      if (usesDc && (dc >= kSlots || !defined[Dc][dc])) return false;
      if (usesAc && (ac >= kSlots || !defined[Ac][ac])) return false;
    }
    return true;
  }

  std::string_view jpeg;
  bool defined[2][kSlots] = {};
};

struct PictureSize {
  int width = 0, height = 0;
};

/// Throws ContentError unless the bytes are a PNG or JPEG that the decoder can be trusted with.
PictureSize Inspect(std::string_view bytes, std::string_view source) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int width = 0, height = 0, channels = 0;
  // The decoder knows further, less hardened formats, and pictures also come from the network.
  const bool png = bytes.starts_with("\x89PNG");
  const bool jpeg = bytes.starts_with("\xff\xd8");
  // A chunk that runs past the end is what a file cut short leaves.
  if (png && !ChunksFit(bytes)) throw ContentError(fmt::format("{}: the file is cut short", source));
  const bool known = png || (jpeg && JpegTables(bytes).Fit());
  if (!known || !stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) {
    throw ContentError(fmt::format("{}: not a PNG or JPEG picture", source));
  }
  if (std::max(width, height) > kLargestSide || int64_t{width} * height > kMostDecodedPixels)
    throw ContentError(fmt::format("{}: the picture is too large", source));
  return {width, height};
}

/// Rows from the bottom up, in the decoder's own memory, which it turns over in place. Throws ContentError.
DecodedPixels DecodeInPlace(std::string_view bytes, std::string_view source) {
  const PictureSize size = Inspect(bytes, source);
  if (std::optional<DecodedPixels> byRows = DecodePngByRows(bytes, source)) return std::move(*byRows);
  int width = 0, height = 0, channels = 0;
  // The setting is the calling thread's own.
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* decoded =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                            &width, &height, &channels, kChannels);
  stbi_set_flip_vertically_on_load_thread(0);
  static_assert(sizeof(Color32) == kChannels && alignof(Color32) == 1);
  DecodedPixels pixels(reinterpret_cast<Color32*>(decoded), decoded ? size_t(width) * height : 0);
  if (!decoded || width != size.width || height != size.height)
    throw ContentError(fmt::format("{}: the picture is damaged", source));
  return pixels;
}

/// Rows from the bottom up. Throws ContentError.
std::vector<Color32> Decode(std::string_view bytes, std::string_view source) {
  const DecodedPixels decoded = DecodeInPlace(bytes, source);
  return {decoded.Pixels().begin(), decoded.Pixels().end()};
}

}  // namespace

/// A thread decodes the file, and the texture takes the pixels when it next needs them. The thread holds
/// only this, so a texture that goes meanwhile waits for nothing.
struct Texture::Decoding {
  std::future<DecodedPixels> pixels;
  /// A file decoded by bands, which the thread decoding a band has to itself until the band is done.
  struct Bands {
    std::string bytes;
    std::string source;
    std::shared_ptr<const ResourceSeal> seal;
    std::optional<PngRows> rows;
    int rowsPerBand = 1;
  };
  std::shared_ptr<Bands> bands;
  /// By the device, of those.
  int bandsTaken = 0;
};

namespace {

/// Decodes pictures a few at a time. A picture being decoded holds its pixels twice over for a moment,
/// and a screen that asks for a dozen atlases at once would otherwise hold all of them together. A picture
/// that a frame wants to draw goes before those loaded ahead.
class Decoders {
 public:
  static constexpr int kThreads = 2;

  void Add(std::function<void()> job, bool first) {
    {
      const std::scoped_lock lock(mutex);
      if (first) {
        jobs.push_front(std::move(job));
      } else {
        jobs.push_back(std::move(job));
      }
    }
    Resume();
  }

  /// Has the queue served again after the workers were stopped, if anything waits in it.
  void Resume() {
    {
      const std::scoped_lock lock(mutex);
      if (jobs.empty() || running == kThreads) return;
      ++running;
    }
    // Unlocked: without a thread to be had, the worker serves the queue here.
    StartWorker([this] { Serve(); });
  }

 private:
  void Serve() {
    for (;;) {
      std::function<void()> job;
      {
        const std::scoped_lock lock(mutex);
        // Stopped workers leave the rest for Resume.
        if (jobs.empty() || WorkersStopping()) {
          --running;
          return;
        }
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }

  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
  int running = 0;
};

/// Never destroyed, as a worker's last touch is its own queue.
Decoders& TheDecoders() {
  static Decoders& decoders = *new Decoders;
  return decoders;
}

}  // namespace

Texture::Texture(Undecoded, int width, int height) : width(width), height(height) {}

std::shared_ptr<Texture> Texture::FromImage(std::string_view bytes, std::string_view source) {
  const PictureSize size = Inspect(bytes, source);
  auto texture = std::make_shared<Texture>(Undecoded{}, size.width, size.height);
  texture->pixels = Decode(bytes, source);
  return texture;
}

namespace {

/// Pictures loaded for good; touched by the main thread only.
struct Ahead {
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> held;
  /// In the order asked for, until the device has them.
  std::vector<std::shared_ptr<Texture>> toSend;
};

Ahead& TheAhead() {
  static Ahead& ahead = *new Ahead;
  return ahead;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  // A damaged picture is one fault: whoever asks for it again gets none.
  static std::set<std::string, std::less<>>& failed = *new std::set<std::string, std::less<>>;
  if (failed.contains(path)) return nullptr;
  std::shared_ptr<Texture> texture;
  if (!Guarded("Loading a texture", [&] { texture = Read(path); })) failed.emplace(path);
  return texture;
}

std::shared_ptr<Texture> Texture::Read(std::string_view path) {
  static std::map<std::string, std::weak_ptr<Texture>> loaded;
  std::weak_ptr<Texture>& known = loaded[std::string(path)];
  if (std::shared_ptr<Texture> texture = known.lock()) return texture;
  for (const char* extension : {".png", ".jpg"}) {
    std::optional<UncheckedResource> read = ReadResourceUnchecked(path, extension);
    if (!read) continue;
    PictureSize size;
    try {
      size = Inspect(read->bytes, read->seal.file);
    } catch (const ContentError&) {
      // A changed byte is reported as such, wherever it lies.
      read->seal.Check(read->bytes);
      throw;
    }
    auto texture = std::make_shared<Texture>(Undecoded{}, size.width, size.height);
    texture->name = path.substr(path.rfind('/') + 1);
    texture->file = std::move(read->bytes);
    texture->seal = std::make_shared<const ResourceSeal>(std::move(read->seal));
    known = texture;
    return texture;
  }
  return nullptr;
}

void Texture::LoadAhead(std::string_view path, bool kept) {
  Ahead& ahead = TheAhead();
  if (ahead.held.contains(path)) return;
  std::shared_ptr<Texture> texture;
  try {
    texture = Read(path);
  } catch (const ContentError&) {
    // The frame that asks for it reports it.
  }
  if (!texture) return;
  if (!texture->StartDecodingByBands(GpuTexture::RowsPerBand(texture->width), false))
    texture->StartDecoding(false);
  texture->kept = kept;
  ahead.held.emplace(path, texture);
  ahead.toSend.push_back(texture);
}

std::shared_ptr<Texture> Texture::NextLoadedAhead() {
  TheDecoders().Resume();
  std::vector<std::shared_ptr<Texture>>& toSend = TheAhead().toSend;
  // Done with once the device has all of it; one that a frame has begun to send goes on a band a frame.
  std::erase_if(toSend, [](const std::shared_ptr<Texture>& texture) {
    return texture->gpu != nullptr && texture->gpu->IsWhole();
  });
  // The one on its way goes on before another is begun, though its next band be still decoding.
  auto next = std::ranges::find_if(
      toSend, [](const std::shared_ptr<Texture>& texture) { return texture->gpu != nullptr; });
  if (next == toSend.end()) {
    next = std::ranges::find_if(toSend, [](const std::shared_ptr<Texture>& texture) {
      return !texture->decoding ||
             texture->decoding->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  }
  return next == toSend.end() ? nullptr : *next;
}

void Texture::StartDecoding(bool drawnNow) const {
  if (decoding || file.empty()) return;
  // Shared, because a queued job is copyable.
  auto promise = std::make_shared<std::promise<DecodedPixels>>();
  decoding = std::make_shared<Decoding>(Decoding{promise->get_future()});
  auto job = [promise, wanted = std::weak_ptr<Decoding>(decoding), bytes = file, source = name, seal = seal] {
    // A picture that went while it waited is not decoded for nobody.
    if (wanted.expired()) return;
    try {
      if (seal) seal->Check(bytes);
      promise->set_value(DecodeDeviceForm(bytes, source));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  };
  TheDecoders().Add(std::move(job), drawnNow);
}

DecodedPixels::DecodedPixels(Color32* pixels, size_t count)
    : pixels(pixels, Free{pixels ? count * sizeof(Color32) : 0}), count(count) {
  bytesHeld += this->pixels.get_deleter().bytes;
}

size_t DecodedPixels::BytesHeld() { return bytesHeld; }

std::optional<DecodedPixels> Texture::TakeDeviceForm(bool wait) const {
  StartDecoding(true);
  if (!decoding) return DecodedPixels();
  TheDecoders().Resume();
  if (!wait && decoding->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return std::nullopt;
  const std::shared_ptr<Decoding> done = std::exchange(decoding, nullptr);
  try {
    DecodedPixels decoded = done->pixels.get();
    seal = nullptr;
    return decoded;
  } catch (const std::exception& error) {
    // It would not decode the next time either.
    ReportFault(error.what());
    file.clear();
    pixels.assign(size_t(width) * height, Color32{});
    return DecodedPixels();
  }
}

// Pixels decoded by rows and those of the whole-file decoder both come from malloc.
void DecodedPixels::Free::operator()(Color32* pixels) const {
  bytesHeld -= bytes;
  std::free(pixels);
}

DecodedPixels Texture::DecodeDeviceForm(std::string_view bytes, std::string_view source) {
  DecodedPixels pixels = DecodeInPlace(bytes, source);
  std::ranges::transform(pixels.Pixels(), pixels.Pixels().begin(), Premultiplied);
  return pixels;
}

bool Texture::StartDecodingByBands(int rowsPerBand, bool drawnNow) const {
  if (decoding || file.empty()) return false;
  try {
    // Its header is then known to be sound, so only its rows can fail.
    if (!PngRows::Open(file, name)) return false;
  } catch (const ContentError&) {
    // Decoded whole, it is named as damaged.
    return false;
  }
  decoding = std::make_shared<Decoding>();
  decoding->bands = std::make_shared<Decoding::Bands>(
      Decoding::Bands{.bytes = file, .source = name, .seal = seal, .rowsPerBand = std::max(1, rowsPerBand)});
  QueueBand(decoding, drawnNow);
  return true;
}

bool Texture::DecodeByBands(bool wanted, int rowsPerBand) const {
  if (decoding && decoding->bands && (!wanted || decoding->bandsTaken > 0)) decoding = nullptr;
  if (wanted) StartDecodingByBands(rowsPerBand, true);
  return decoding && decoding->bands;
}

void Texture::QueueBand(const std::shared_ptr<Decoding>& decoding, bool drawnNow) {
  auto promise = std::make_shared<std::promise<DecodedPixels>>();
  decoding->pixels = promise->get_future();
  auto job = [promise, wanted = std::weak_ptr<Decoding>(decoding), bands = decoding->bands] {
    // A picture that went, or left the device, while it waited is not decoded for nobody.
    if (wanted.expired()) return;
    try {
      if (!bands->rows) {
        if (bands->seal) bands->seal->Check(bands->bytes);
        bands->rows = PngRows::Open(bands->bytes, bands->source);
      }
      PngRows& rows = *bands->rows;
      const int count = std::min(bands->rowsPerBand, rows.RowsLeft());
      const size_t size = size_t(count) * rows.Width();
      auto* pixels = static_cast<Color32*>(std::malloc(size * sizeof(Color32)));
      if (!pixels) throw std::bad_alloc();
      DecodedPixels band(pixels, size);
      rows.Read(count, pixels);
      std::ranges::transform(band.Pixels(), band.Pixels().begin(), Premultiplied);
      promise->set_value(std::move(band));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  };
  TheDecoders().Add(std::move(job), drawnNow);
}

bool Texture::BandReady() const {
  TheDecoders().Resume();
  return decoding && decoding->bands &&
         decoding->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<DecodedPixels> Texture::TakeDeviceBand(bool wait) const {
  if (!decoding || !decoding->bands) return DecodedPixels();
  TheDecoders().Resume();
  if (!wait && decoding->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return std::nullopt;
  try {
    DecodedPixels band = decoding->pixels.get();
    ++decoding->bandsTaken;
    if (decoding->bands->rows->RowsLeft() > 0) {
      QueueBand(decoding, true);
    } else {
      decoding = nullptr;
      seal = nullptr;
    }
    return band;
  } catch (const std::exception& error) {
    // It would not decode the next time either.
    decoding = nullptr;
    ReportFault(error.what());
    file.clear();
    pixels.assign(size_t(width) * height, Color32{});
    return DecodedPixels();
  }
}

std::shared_ptr<Texture> Texture::FromContent(const Document& node) {
  if (node.IsNull()) return nullptr;
  std::shared_ptr<Texture> texture = Load(node.Text());
  if (!texture) node.Fail(fmt::format("no picture \"{}\"", node.Text()));
  return texture;
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::AlphaOnly(int width, int height) {
  auto made = std::make_shared<Texture>(Undecoded{}, width, height);
  made->alphaOnly = true;
  made->alphas.assign(size_t(made->width) * made->height, 0);
  return made;
}

void Texture::RestorePixels() const {
  if (pixels.empty()) pixels = Decode(CheckedFile(), name);
}

const std::string& Texture::CheckedFile() const {
  // An emptied file has been replaced by pixels set in its place.
  if (seal && !file.empty()) seal->Check(file);
  seal = nullptr;
  return file;
}

const std::vector<Color32>& Texture::Pixels() const {
  if (!alphas.empty()) throw std::logic_error("a picture of one byte a pixel has only its alphas to read");
  RestorePixels();
  GpuTexture::ReadBack(*this);
  return pixels;
}

Color32 Texture::Pixel(int x, int y) const {
  const size_t at = size_t(Clamp(y, 0, height - 1)) * width + Clamp(x, 0, width - 1);
  if (!alphas.empty()) return {255, 255, 255, alphas[at]};
  return Pixels()[at];
}

std::unique_ptr<Texture> Texture::Block(int x, int y, int blockWidth, int blockHeight) const {
  const std::shared_ptr<Texture> decoded =
      pixels.empty() && !file.empty() ? FromImage(CheckedFile()) : nullptr;
  const std::vector<Color32>& from = decoded ? decoded->pixels : Pixels();
  auto block = std::make_unique<Texture>(blockWidth, blockHeight);
  for (int row = 0; row < block->height; ++row) {
    const size_t fromRow = size_t(Clamp(y + row, 0, height - 1)) * width;
    for (int column = 0; column < block->width; ++column)
      block->pixels[size_t(row) * block->width + column] = from[fromRow + Clamp(x + column, 0, width - 1)];
  }
  return block;
}

void Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block) {
  const int left = std::max(x, 0), right = std::min(x + blockWidth, width);
  const int bottom = std::max(y, 0), top = std::min(y + blockHeight, height);
  if (left >= right || bottom >= top) return;
  if (block.size() < size_t(blockWidth) * blockHeight)
    throw std::invalid_argument("too few pixels for the block");
  if (!alphas.empty()) throw std::logic_error("a picture of one byte a pixel takes only alphas");
  RestorePixels();
  file.clear();
  GpuTexture::ReadBack(*this);
  for (int row = bottom; row < top; ++row) {
    std::copy_n(&block[size_t(row - y) * blockWidth + left - x], right - left,
                &pixels[size_t(row) * width + left]);
  }
  firstStaleRow = firstStaleRow < endStaleRow ? std::min(firstStaleRow, bottom) : bottom;
  endStaleRow = std::max(endStaleRow, top);
  endSetRow = std::max(endSetRow, top);
}

void Texture::SetAlphas(int x, int y, int blockWidth, int blockHeight, std::span<const uint8_t> block) {
  if (alphas.empty()) throw std::logic_error("only a picture made AlphaOnly takes alphas");
  const int left = std::max(x, 0), right = std::min(x + blockWidth, width);
  const int bottom = std::max(y, 0), top = std::min(y + blockHeight, height);
  if (left >= right || bottom >= top) return;
  if (block.size() < size_t(blockWidth) * blockHeight)
    throw std::invalid_argument("too few alphas for the block");
  for (int row = bottom; row < top; ++row) {
    std::copy_n(&block[size_t(row - y) * blockWidth + left - x], right - left,
                &alphas[size_t(row) * width + left]);
  }
  firstStaleRow = firstStaleRow < endStaleRow ? std::min(firstStaleRow, bottom) : bottom;
  endStaleRow = std::max(endStaleRow, top);
  endSetRow = std::max(endSetRow, top);
}

std::string Texture::EncodePng() const {
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
  };
  const Color32* topRow = &Pixels()[size_t(height - 1) * width];
  stbi_write_png_to_func(append, &png, width, height, kChannels, topRow, -width * kChannels);
  return png;
}

}  // namespace engine
