/*
 * Turns PNG and SVG files into RGBA pixels, encodes pixels as PNG, and spreads colour into fully
 * clear pixels. SVGs are drawn to a PNG by an outside program and then take the same decoding
 * path. Encoding filters each row, deflates all rows as one stream and wraps the result in
 * checksummed chunks.
 */
#include "bake/images/image.h"

#include <stb_image.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>

#include "bake/files.h"
#include "bake/program.h"

namespace tamber::bake {

Image Image::FromPng(std::string_view png) {
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the decoded bytes match
  // `Pixel` and can be copied in one go.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                            &width, &height, &channels, sizeof(Pixel)),
      stbi_image_free);
  if (!decoded) throw std::runtime_error("not a readable picture");
  Image image(width, height);
  std::memcpy(image.pixels.data(), decoded.get(), image.pixels.size() * sizeof(Pixel));
  return image;
}

Image Image::FromSvg(const Path& file) {
  const ScratchFolder scratch;
  RunProgram({"rsvg-convert", "--output", scratch / "drawn.png", file});
  return FromPng(ReadBytes(scratch / "drawn.png"));
}

namespace {

/// The row filters, numbered as the format numbers them.
enum class Filter : uint8_t { None, Sub, Up, Average, Paeth };
constexpr std::array kFilters{Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth};

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the guess is 18, the
// distances are 8, 2 and 6, and `up` wins. Ties must go to left, then up, then upLeft, because
// decoders repeat the same choice.
uint8_t PaethGuess(int left, int up, int upLeft) {
  const int guess = left + up - upLeft;
  const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
  return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

/// `row` as `filter` stores it, given the row above.
void FilterRow(Filter filter, std::span<const uint8_t> row, std::span<const uint8_t> above,
               std::vector<uint8_t>& into) {
  constexpr size_t kPixel = sizeof(Image::Pixel);
  into.resize(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    // Filters look back a whole pixel, so red is compared with red; outside the picture,
    // neighbours count as 0.
    const int left = i >= kPixel ? row[i - kPixel] : 0;
    const int up = above[i];
    const int upLeft = i >= kPixel ? above[i - kPixel] : 0;
    int guess = 0;
    switch (filter) {
      case Filter::None:
        break;
      case Filter::Sub:
        guess = left;
        break;
      case Filter::Up:
        guess = up;
        break;
      case Filter::Average:
        guess = (left + up) / 2;
        break;
      case Filter::Paeth:
        guess = PaethGuess(left, up, upLeft);
        break;
    }
    // The difference wraps modulo 256, which decoders undo: 5 - 10 is stored as 251, and the cost
    // below reads that as -5.
    into[i] = uint8_t(row[i] - guess);
  }
}

/// Each row led by its filter: the one whose bytes, read as signed, sum smallest, which deflates best.
std::string FilteredRows(const Image& image) {
  const size_t stride = size_t(image.width) * sizeof(Image::Pixel);
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.pixels.data());
  // The first row has nothing above it, which the format treats as zeros.
  const std::vector<uint8_t> blank(stride);
  std::string rows;
  rows.reserve((stride + 1) * image.height);
  std::vector<uint8_t> tried, best;
  for (int y = 0; y < image.height; ++y) {
    const std::span row(bytes + y * stride, stride);
    const std::span above = y > 0 ? std::span(bytes + (y - 1) * stride, stride) : std::span(blank);
    Filter chosen = Filter::None;
    int64_t leastCost = INT64_MAX;
    for (const Filter filter : kFilters) {
      FilterRow(filter, row, above, tried);
      int64_t cost = 0;
      for (const uint8_t byte : tried) cost += std::abs(int(int8_t(byte)));
      // On a tie the earlier filter stays. The first one tried always beats the starting cost, so
      // `best` is filled for each row.
      if (cost < leastCost) {
        leastCost = cost;
        chosen = filter;
        // Swapping avoids a copy; the old contents of `tried` are overwritten by the next filter.
        std::swap(best, tried);
      }
    }
    rows += char(chosen);
    rows.append(best.begin(), best.end());
  }
  return rows;
}

std::string Deflated(std::string bytes) {
  z_stream stream{};
  constexpr int kWindowBits = 15, kMemoryLevel = 9;
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::runtime_error("the picture cannot be encoded");
  // A buffer of this bound is large enough for a single `deflate` call to finish the stream.
  std::string packed(deflateBound(&stream, uLong(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = uInt(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = uInt(packed.size());
  const int status = deflate(&stream, Z_FINISH);
  // Cuts the buffer to what was really written. The state is released before the status is
  // checked, so the throw below does not leak it.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("the picture cannot be encoded");
  return packed;
}

void AppendBigEndian(std::string& to, uint32_t value) {
  // The highest byte goes first: 258 becomes 0, 0, 1, 2.
  for (const int shift : {24, 16, 8, 0}) to += char(value >> shift);
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, uint32_t(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const size_t typeAt = png.size();
  png.append(type).append(data);
  AppendBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + typeAt),
                                      uInt(png.size() - typeAt))));
}

}  // namespace

std::string Image::ToPng() const {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  constexpr char kBitDepth = 8, kColourWithAlpha = 6, kDeflate = 0, kRowFilters = 0, kNotInterlaced = 0;
  std::string header;
  AppendBigEndian(header, uint32_t(width));
  AppendBigEndian(header, uint32_t(height));
  // With the two sizes these five bytes make up the 13 that the header chunk must have.
  header += {kBitDepth, kColourWithAlpha, kDeflate, kRowFilters, kNotInterlaced};

  std::string png(kSignature);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", Deflated(FilteredRows(*this)));
  AppendChunk(png, "IEND", "");
  return png;
}

void Image::BleedColours() {
  // A flood outwards from everything visible, so each clear pixel takes the nearest colour.
  std::vector<uint8_t> reached(pixels.size());
  std::vector<int> queue;
  for (int i = 0; i < std::ssize(pixels); ++i) {
    // Any alpha above 0 counts as visible, so half-clear edge pixels are sources and keep their
    // own colour. A picture with no visible pixel leaves the queue empty and stays as it is.
    reached[i] = pixels[i][3] > 0;
    if (reached[i]) queue.push_back(i);
  }
  // The queue grows during the loop, hence the index: `push_back` may move the elements. Each
  // pixel enters at most once.
  for (size_t next = 0; next < queue.size(); ++next) {
    const int from = queue[next];
    const int x = from % width;
    // The tests on x stop the flood from wrapping to the neighbouring row; steps above or below
    // the picture fall out of range and are skipped.
    for (const int to : {x > 0 ? from - 1 : -1, x + 1 < width ? from + 1 : -1, from - width, from + width}) {
      if (to < 0 || to >= std::ssize(pixels) || reached[to]) continue;
      reached[to] = true;
      pixels[to] = pixels[from];
      // Only the colour is taken over; the pixel must stay invisible.
      pixels[to][3] = 0;
      queue.push_back(to);
    }
  }
}

}  // namespace tamber::bake
