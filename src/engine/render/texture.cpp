#include "engine/render/texture.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>

#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/gl/resources.h"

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

}  // namespace

std::shared_ptr<Texture> Texture::FromImage(std::string_view bytes, std::string_view source) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The decoder knows further, less hardened formats, and pictures also come from the network.
  const bool png = bytes.starts_with("\x89PNG");
  const bool jpeg = bytes.starts_with("\xff\xd8");
  const bool known = (png && ChunksFit(bytes)) || (jpeg && JpegTables(bytes).Fit());
  if (!known || !stbi_info_from_memory(data, size, &width, &height, &channels)) {
    throw ContentError(fmt::format("{}: not a PNG or JPEG picture", source));
  }
  if (std::max(width, height) > kLargestSide || int64_t{width} * height > kMostDecodedPixels)
    throw ContentError(fmt::format("{}: the picture is too large", source));
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, size, &width, &height, &channels, kChannels), stbi_image_free);
  if (!decoded) throw ContentError(fmt::format("{}: the picture is damaged", source));

  auto texture = std::make_shared<Texture>(width, height);
  const size_t rowBytes = size_t(width) * kChannels;
  for (int row = 0; row < height; ++row) {
    std::memcpy(&texture->pixels[size_t(height - 1 - row) * width], decoded.get() + row * rowBytes, rowBytes);
  }
  return texture;
}

namespace {

/// Pictures being decoded on threads of their own, and those done; touched by the main thread only.
struct Ahead {
  std::map<std::string, std::future<std::shared_ptr<Texture>>, std::less<>> decoding;
  /// Held for good: a picture loaded ahead is loaded once.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> held;
  /// Decoded, in the order asked for, until the device has them.
  std::vector<std::string> toSend;
};

Ahead& TheAhead() {
  static Ahead& ahead = *new Ahead;
  return ahead;
}

std::shared_ptr<Texture> Decoded(std::string_view bytes, std::string_view path, std::string_view extension) {
  std::shared_ptr<Texture> texture = Texture::FromImage(bytes, std::string(path) + std::string(extension));
  texture->name = path.substr(path.rfind('/') + 1);
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  static std::map<std::string, std::weak_ptr<Texture>> loaded;
  std::weak_ptr<Texture>& known = loaded[std::string(path)];
  std::shared_ptr<Texture> texture = known.lock();
  Ahead& ahead = TheAhead();
  if (const auto decoding = ahead.decoding.find(path); !texture && decoding != ahead.decoding.end()) {
    std::future<std::shared_ptr<Texture>> result = std::move(decoding->second);
    ahead.decoding.erase(decoding);
    Guarded("Loading a texture", [&] { known = texture = result.get(); });
    if (texture) ahead.held[std::string(path)] = texture;
    return texture;
  }
  for (const char* extension : {".png", ".jpg"}) {
    if (texture) break;
    const std::optional<std::string> bytes = ReadResource(path, extension);
    if (!bytes) continue;
    Guarded("Loading a texture", [&] {
      known = texture = Decoded(*bytes, path, extension);
      texture->file = *bytes;
    });
  }
  return texture;
}

void Texture::LoadAhead(std::string_view path, bool kept) {
  Ahead& ahead = TheAhead();
  if (ahead.decoding.contains(path) || ahead.held.contains(path)) return;
  for (const char* extension : {".png", ".jpg"}) {
    std::optional<std::string> bytes = ReadResource(path, extension);
    if (!bytes) continue;
    ahead.decoding.emplace(path, std::async(std::launch::async, [bytes = std::move(*bytes),
                                                                 path = std::string(path), extension, kept] {
                             std::shared_ptr<Texture> texture = Decoded(bytes, path, extension);
                             texture->file = bytes;
                             texture->kept = kept;
                             return texture;
                           }));
    ahead.toSend.emplace_back(path);
    return;
  }
}

std::shared_ptr<Texture> Texture::NextLoadedAhead() {
  Ahead& ahead = TheAhead();
  while (!ahead.toSend.empty()) {
    const std::string path = ahead.toSend.front();
    const auto decoding = ahead.decoding.find(path);
    const bool taken = decoding == ahead.decoding.end();
    if (!taken && decoding->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return nullptr;
    ahead.toSend.erase(ahead.toSend.begin());
    // One that a frame has asked for already reaches the device when drawn.
    if (taken) continue;
    if (const std::shared_ptr<Texture> texture = Load(path)) return texture;
  }
  return nullptr;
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

void Texture::RestorePixels() const {
  if (pixels.empty()) pixels = std::move(FromImage(file)->pixels);
}

const std::vector<Color32>& Texture::Pixels() const {
  RestorePixels();
  GpuTexture::ReadBack(*this);
  return pixels;
}

Color32 Texture::Pixel(int x, int y) const {
  return Pixels()[size_t(Clamp(y, 0, height - 1)) * width + Clamp(x, 0, width - 1)];
}

std::unique_ptr<Texture> Texture::Block(int x, int y, int blockWidth, int blockHeight) const {
  const std::shared_ptr<Texture> decoded = pixels.empty() && !file.empty() ? FromImage(file) : nullptr;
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
  RestorePixels();
  file.clear();
  GpuTexture::ReadBack(*this);
  for (int row = bottom; row < top; ++row) {
    std::copy_n(&block[size_t(row - y) * blockWidth + left - x], right - left,
                &pixels[size_t(row) * width + left]);
  }
  firstStaleRow = firstStaleRow < endStaleRow ? std::min(firstStaleRow, bottom) : bottom;
  endStaleRow = std::max(endStaleRow, top);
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
