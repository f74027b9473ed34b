// Pictures decoded a row at a time.

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include "engine/io/document.h"
#include "engine/render/png_rows.h"
#include "engine/render/texture.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

std::string BigEndian(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Chunk(std::string_view name, std::string_view data) {
  std::string body = std::string(name) + std::string(data);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndian(static_cast<uint32_t>(data.size())) + body + BigEndian(static_cast<uint32_t>(crc));
}

/// A PNG of 8-bit samples whose filtered rows, each led by its filter's byte, are `rows`, deflated and split
/// into data chunks of `split` bytes.
std::string Png(uint32_t width, uint32_t height, char kind, std::string_view rows, size_t split = 1 << 20) {
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string deflated(size, '\0');
  compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  deflated.resize(size);
  std::string png = "\x89PNG\r\n\x1a\n" +
                    Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string{8, kind, 0, 0, 0});
  for (size_t at = 0; at < deflated.size(); at += split) png += Chunk("IDAT", deflated.substr(at, split));
  return png + Chunk("IEND", "");
}

std::vector<Color32> Decoded(const std::string& png) {
  const std::optional<DecodedPixels> decoded = DecodePngByRows(png, "a.png");
  if (!decoded) return {};
  return {decoded->Pixels().begin(), decoded->Pixels().end()};
}

TEST(PngByRows, UndoesEachFilterFromTheRowBeforeAndThePixelToTheLeft) {
  // Grey, two pixels a row; each row's expected samples follow from the row above, 10 20.
  constexpr char kGrey = 0;
  const struct {
    const char* filter;
    std::string second;
    uint8_t left, right;
  } cases[] = {
      {"none", {0, 7, 9}, 7, 9},
      {"sub", {1, 7, 9}, 7, 16},
      {"up", {2, 7, 9}, 17, 29},
      {"average", {3, 7, 9}, 7 + 10 / 2, 9 + (12 + 20) / 2},
      // Paeth: the first pixel has only the one above; the second's guess 17 + 20 - 10 lies nearest to 20.
      {"paeth", {4, 7, 9}, 17, 29},
      {"sub, wrapping", {1, char(200), char(100)}, 200, 44},
  };
  for (const auto& [filter, second, left, right] : cases) {
    SCOPED_TRACE(filter);
    const std::string rows = std::string{0, 10, 20} + second;
    // Rows from the bottom up: the file's second row comes first.
    EXPECT_EQ(
        Decoded(Png(2, 2, kGrey, rows)),
        (std::vector<Color32>{
            {left, left, left, 255}, {right, right, right, 255}, {10, 10, 10, 255}, {20, 20, 20, 255}}));
  }
}

TEST(PngByRows, ReadsEveryKindAndFilterAsTheWholeFileDecoderDoes) {
  constexpr int kWidth = 37, kHeight = 23;
  std::vector<uint8_t> samples(size_t(kWidth) * kHeight * 4);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<uint8_t>(i * 7 + (i / 97) * 31 + i % 5);
  for (int channels = 1; channels <= 4; ++channels) {
    for (int filter = 0; filter <= 4; ++filter) {
      SCOPED_TRACE(testing::Message() << channels << " channels, filter " << filter);
      stbi_write_force_png_filter = filter;
      std::string png;
      stbi_write_png_to_func(
          [](void* to, void* data, int size) {
            static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
          },
          &png, kWidth, kHeight, channels, samples.data(), kWidth * channels);
      stbi_write_force_png_filter = -1;
      int width = 0, height = 0, found = 0;
      stbi_set_flip_vertically_on_load_thread(1);
      stbi_uc* whole = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()),
                                             &width, &height, &found, 4);
      stbi_set_flip_vertically_on_load_thread(0);
      ASSERT_TRUE(whole);
      const auto* wholePixels = reinterpret_cast<const Color32*>(whole);
      EXPECT_EQ(Decoded(png), std::vector<Color32>(wholePixels, wholePixels + kWidth * kHeight));
      stbi_image_free(whole);
    }
  }
  // Data split across many chunks reads the same.
  const std::string rows = std::string{0, 1, 2, 3, 4, 5, 6, 7, 8} + std::string{2, 1, 1, 1, 1, 1, 1, 1, 1};
  constexpr char kRgba = 6;
  EXPECT_EQ(Decoded(Png(2, 2, kRgba, rows, 3)), Decoded(Png(2, 2, kRgba, rows)));
}

TEST(PngByRows, NamesAPictureWhoseRowsAreShortOrWhoseFilterIsUnknown) {
  constexpr char kGrey = 0;
  for (const std::string& rows : {std::string{0, 1, 2, 0, 3}, std::string{0, 1, 2, 5, 3, 4}}) {
    EXPECT_THAT([&] { DecodePngByRows(Png(2, 2, kGrey, rows), "a.png"); },
                ThrowsMessage<ContentError>(HasSubstr("a.png: the picture is damaged")));
  }
  std::string png = Png(2, 2, kGrey, std::string{0, 1, 2, 0, 3, 4});
  png[png.find("IDAT") + 6] ^= 0x55;
  EXPECT_THAT([&] { Texture::FromImage(png, "b.png"); },
              ThrowsMessage<ContentError>(HasSubstr("b.png: the picture is damaged")));
}

TEST(PngByRows, APictureWhoseTransparencyChunkNamesAColourShowsThatColourClear) {
  // Two pixels, the first of the colour that the chunk names, which ordinary tools write in place of an
  // alpha channel that is only ever 0 or 255.
  constexpr char kGrey = 0, kRgb = 2;
  const struct {
    char kind;
    std::string rows, key;
  } cases[] = {
      {kGrey, {0, 9, 10}, {0, 9}},
      {kRgb, {0, 1, 2, 3, 1, 2, 4}, {0, 1, 0, 2, 0, 3}},
  };
  for (const auto& [kind, rows, key] : cases) {
    SCOPED_TRACE(int(kind));
    std::string png = Png(2, 1, kind, rows);
    // Where it belongs: after the header and before the data.
    png.insert(png.find("IDAT") - 4, Chunk("tRNS", key));
    const std::shared_ptr<Texture> picture = Texture::FromImage(png, "keyed.png");
    EXPECT_EQ(picture->Pixel(0, 0).a, 0);
    EXPECT_EQ(picture->Pixel(1, 0).a, 255);
  }
}

TEST(PngByRows, LeavesOtherKindsToTheWholeFileDecoder) {
  constexpr char kPalette = 3;
  const std::string palette = Png(1, 1, kPalette, std::string{0, 0});
  EXPECT_FALSE(DecodePngByRows(palette, "a.png"));
  std::string sixteenBits = Png(1, 1, 0, std::string{0, 0, 0});
  sixteenBits[24] = 16;
  EXPECT_FALSE(DecodePngByRows(sixteenBits, "a.png"));
}

}  // namespace
}  // namespace engine
