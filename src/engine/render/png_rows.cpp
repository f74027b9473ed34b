/*
 * Decodes a PNG row by row, keeping two rows of samples instead of the whole inflated picture.
 * Open checks the header and sets up the state; Read then inflates each row, undoes its filter
 * against the row before and widens its samples to Color32. Rows depend on one another, so they
 * come strictly in file order, and the place in the chunks, the zlib stream and rowsRead carry
 * over from one Read to the next. DecodePngByRows takes the same path with a single Read of the
 * full height. A kind not handled here gives nullopt, while damage throws ContentError.
 */
#include "engine/render/png_rows.h"

#include <fmt/core.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/io/document.h"

namespace engine {
namespace {

// Twelve bytes frame a chunk's data: four of length and four of name before it, four of checksum
// after it, which are skipped unread.
constexpr size_t kSignature = 8, kFraming = 12, kHeaderLength = 13;

uint32_t BigEndian(std::string_view bytes, size_t at) {
  // The cast to unsigned char comes first, as a signed char of 0x80 or more would spread its sign
  // over the higher bytes.
  const auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

struct Header {
  uint32_t width = 0, height = 0;
  int channels = 0;
};

/// The kinds that the game's own pictures and its downloads come in.
std::optional<Header> RowWiseHeader(std::string_view png) {
  // The size test goes first: substr throws when it starts past the end, and the header fields
  // below are read without a check.
  if (png.size() < kSignature + kFraming + kHeaderLength || png.substr(kSignature + 4, 4) != "IHDR")
    return std::nullopt;
  const size_t at = kSignature + 8;
  const auto field = [&](size_t i) { return static_cast<unsigned char>(png[at + 8 + i]); };
  enum : unsigned char { Grey = 0, Rgb = 2, GreyAlpha = 4, Rgba = 6 };
  int channels = 0;
  switch (field(1)) {
    case Grey:
      channels = 1;
      break;
    case Rgb:
      channels = 3;
      break;
    case GreyAlpha:
      channels = 2;
      break;
    case Rgba:
      channels = 4;
      break;
    // Palette pictures (type 3) end here too, as their samples are indices and not colours.
    default:
      return std::nullopt;
  }
  const bool eightBits = field(0) == 8, deflated = field(2) == 0, filtered = field(3) == 0,
             flat = field(4) == 0;
  if (!eightBits || !deflated || !filtered || !flat) return std::nullopt;
  // A colour made clear by a transparency chunk, which comes before the data, is the whole-file decoder's.
  for (size_t chunk = kSignature; chunk + kFraming <= png.size(); chunk += kFraming + BigEndian(png, chunk)) {
    const std::string_view name = png.substr(chunk + 4, 4);
    if (name == "tRNS") return std::nullopt;
    // The walk can stop at the data. It starts at IHDR, at 8, whose 13 bytes put the next chunk at
    // 8 + 12 + 13 = 33.
    if (name == "IDAT" || name == "IEND") break;
  }
  return Header{BigEndian(png, at), BigEndian(png, at + 4), channels};
}

// Picks the neighbour closest to left + above - aboveLeft. Ties go to left, then above, an order
// that the format fixes. With 10, 20 and 15 the guess is 15, so aboveLeft wins.
uint8_t Paeth(int left, int above, int aboveLeft) {
  const int guess = left + above - aboveLeft;
  const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
            toAboveLeft = std::abs(guess - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
  if (toAbove <= toAboveLeft) return static_cast<uint8_t>(above);
  return static_cast<uint8_t>(aboveLeft);
}

/// Undoes the row's filter in place; `above` is the row before, unfiltered, or zeros for the first.
bool Unfilter(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> above, size_t step) {
  enum : uint8_t { None, Sub, Up, Average, PaethFilter };
  const size_t size = row.size();
  switch (filter) {
    case None:
      return true;
    case Sub:
      // Runs left to right, since each byte needs the one a pixel back already restored. The first
      // pixel has no left neighbour and stays as it is.
      for (size_t i = step; i < size; ++i) row[i] = uint8_t(row[i] + row[i - step]);
      return true;
    case Up:
      for (size_t i = 0; i < size; ++i) row[i] = uint8_t(row[i] + above[i]);
      return true;
    case Average:
      for (size_t i = 0; i < size; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        // The sum is halved as an int, before it is cut to a byte: 200 and 100 give 150, where a
        // sum cut first would give 22.
        row[i] = uint8_t(row[i] + (left + above[i]) / 2);
      }
      return true;
    case PaethFilter:
      for (size_t i = 0; i < size; ++i) {
        const int left = i >= step ? row[i - step] : 0, aboveLeft = i >= step ? above[i - step] : 0;
        row[i] = uint8_t(row[i] + Paeth(left, above[i], aboveLeft));
      }
      return true;
    default:
      return false;
  }
}

void Widen(std::span<const uint8_t> row, int channels, Color32* to) {
  const size_t width = row.size() / channels;
  switch (channels) {
    case 1:
      for (size_t x = 0; x < width; ++x) to[x] = {row[x], row[x], row[x], 255};
      break;
    case 2:
      for (size_t x = 0; x < width; ++x) to[x] = {row[2 * x], row[2 * x], row[2 * x], row[2 * x + 1]};
      break;
    case 3:
      for (size_t x = 0; x < width; ++x) to[x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
      break;
    default:
      // Four channels are copied as they lie, which relies on Color32 being four bytes in the
      // file's order.
      std::memcpy(to, row.data(), row.size());
  }
}

/// Inflates the picture's data chunks, in order, into rows of the size given.
class RowInflater {
 public:
  explicit RowInflater(std::string_view png) : png(png) {
    if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  }
  // zlib's state points back at the z_stream it was set up with, so the inflater must stay where
  // it was built.
  RowInflater(const RowInflater&) = delete;
  ~RowInflater() { inflateEnd(&stream); }

  /// Fills `row` whole, or says that the data ends first or is damaged.
  bool Next(std::span<uint8_t> row) {
    stream.next_out = row.data();
    stream.avail_out = static_cast<uInt>(row.size());
    while (stream.avail_out > 0) {
      // A row may straddle chunks: the next one is fetched when the input runs out, and inflate
      // goes on filling the same row.
      if (stream.avail_in == 0 && !NextChunk()) return false;
      const int result = inflate(&stream, Z_NO_FLUSH);
      if (result == Z_STREAM_END) return stream.avail_out == 0;
      if (result != Z_OK) return false;
    }
    return true;
  }

 private:
  bool NextChunk() {
    while (at + kFraming <= png.size()) {
      const uint32_t length = BigEndian(png, at);
      const std::string_view name = png.substr(at + 4, 4), data = png.substr(at + 8, length);
      // Moves on before the data is handed out, so that the next call starts at the following
      // chunk.
      at += kFraming + length;
      if (name == "IEND") break;
      // An empty data chunk is passed over, because inflate without input reports an error that
      // Next would take for damage.
      if (name != "IDAT" || data.empty()) continue;
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      stream.avail_in = static_cast<uInt>(data.size());
      return true;
    }
    return false;
  }

  std::string_view png;
  size_t at = kSignature;
  z_stream stream{};
};

}  // namespace

// Lives on the heap, so a PngRows can move while the inflater keeps its address.
struct PngRows::State {
  State(std::string_view png, const Header& header) : header(header), inflater(png) {}
  Header header;
  RowInflater inflater;
};

std::optional<PngRows> PngRows::Open(std::string_view png, std::string_view source) {
  const std::optional<Header> header = RowWiseHeader(png);
  if (!header) return std::nullopt;
  PngRows opened;
  // Set before the check below, as Damaged puts it in its message.
  opened.source = source;
  if (header->width == 0 || header->height == 0) throw opened.Damaged();
  opened.state = std::make_unique<State>(png, *header);
  const size_t rowBytes = size_t(header->width) * header->channels;
  // Two rows side by side, each with its filter byte: 5 RGB pixels take 2 * (15 + 1) = 32 bytes.
  // The zeros serve as the row above the first.
  opened.rows.assign(2 * (rowBytes + 1), 0);
  return opened;
}

// Defined here, where State is complete, as the unique_ptr needs to destroy it. A moved-from
// object has no state left, so it can't be read or asked for its size.
PngRows::PngRows() = default;
PngRows::PngRows(PngRows&&) noexcept = default;
PngRows& PngRows::operator=(PngRows&&) noexcept = default;
PngRows::~PngRows() = default;

int PngRows::Width() const { return int(state->header.width); }
int PngRows::Height() const { return int(state->header.height); }

ContentError PngRows::Damaged() const {
  return ContentError(fmt::format("{}: the picture is damaged", source));
}

void PngRows::Read(int count, Color32* to) {
  const size_t width = state->header.width, rowBytes = width * state->header.channels;
  if (count < 0 || size_t(rowsRead) + count > state->header.height)
    throw std::out_of_range("past the picture's last row");
  // Each row is its filter's byte and its samples; the one before it lies beside it.
  std::span<uint8_t> row(rows.data(), rowBytes + 1), above(rows.data() + rowBytes + 1, rowBytes + 1);
  // Even rows go in the first half and odd ones in the second. After a Read of three rows the last
  // lies in the first half, so the next call starts in the second.
  if (rowsRead % 2) std::swap(row, above);
  for (int y = 0; y < count; ++y) {
    if (!state->inflater.Next(row)) throw Damaged();
    const std::span<uint8_t> samples = row.subspan(1);
    if (!Unfilter(row[0], samples, above.subspan(1), state->header.channels)) throw Damaged();
    // Of a band of 4, the first row read goes to to + 3 * width and the last to `to` itself.
    Widen(samples, state->header.channels, to + (count - 1 - y) * width);
    std::swap(row, above);
    ++rowsRead;
  }
}

std::optional<DecodedPixels> DecodePngByRows(std::string_view png, std::string_view source) {
  std::optional<PngRows> rows = PngRows::Open(png, source);
  if (!rows) return std::nullopt;
  const size_t width = rows->Width(), height = rows->Height();
  // DecodedPixels frees with free().
  auto* pixels = static_cast<Color32*>(std::malloc(width * height * sizeof(Color32)));
  if (!pixels) throw std::bad_alloc();
  // Takes ownership before Read, so the memory is freed if a damaged row throws.
  DecodedPixels decoded(pixels, width * height);
  rows->Read(int(height), pixels);
  return decoded;
}

}  // namespace engine
