#include "engine/ui/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <chrono>
#include <future>

#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// The first page starts this high and grows to the full height once it is full, so that a game that shows
/// few letters keeps a small one; a game that has filled a page starts the next at its full height.
constexpr int kPageWidth = 2048, kFirstPageHeight = 128, kPageHeight = 1024, kPadding = 3;
/// Of the padding round a glyph, what its quad and the filtering beyond its edge read.
constexpr int kMargin = 2;
constexpr Color32 kClearInk{255, 255, 255, 0};
/// About five milliseconds' worth.
constexpr int kNewGlyphsPerPass = 24;
/// Larger text is drawn from glyphs of this size.
constexpr int kLargestRaster = 128;
constexpr int kSubpixels = 64, kFixedOne = 0x10000;

/// Both faces are made heavier, and the narrow title face wider, to hold their own among the toy shapes.
struct Cut {
  /// In font sizes.
  float extraStem;
  float width;
};
constexpr Cut kCuts[] = {{0.028f, 1}, {0.014f, 1.16f}};

struct Shape {
  FT_Face face = nullptr;
  FT_UInt index = 0;
  float advance = 0;
  Cut cut{};
};

struct Glyph {
  std::shared_ptr<Texture> page;
  /// From the pen, in pixels.
  Rect area;
  Rect region;
};

/// The two faces, and a page of the glyphs drawn so far. A grown or full page is left to those who still
/// hold it.
class Typecase {
 public:
  static Typecase& Get() {
    static auto* typecase = new Typecase;
    return *typecase;
  }

  const Shape& ShapeOf(Font font, char32_t code) {
    const auto [entry, fresh] = shapes.try_emplace(code << 1 | char32_t(font));
    if (!fresh) return entry->second;
    for (const int choice : {int(font), 1 - int(font)}) {
      FT_Face face = faces[choice];
      const FT_UInt index = face ? FT_Get_Char_Index(face, code) : 0;
      FT_Fixed advance = 0;
      if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) continue;
      entry->second = {face, index, float(advance) * kCuts[choice].width / face->units_per_EM, kCuts[choice]};
      break;
    }
    return entry->second;
  }

  Glyph GlyphOf(Font font, char32_t code, int size, int outline) {
    const std::tuple key{font, code, size, outline};
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;
    if (newGlyphsLeft == 0 || AwaitsFullPage()) return {};
    if (newGlyphsLeft > 0) --newGlyphsLeft;
    const std::optional<Glyph> glyph = Rasterise(ShapeOf(font, code), size, outline);
    return glyph ? glyphs[key] = *glyph : Glyph{};
  }

  /// Below zero without a limit.
  int newGlyphsLeft = -1;

 private:
  Typecase() {
    if (FT_Init_FreeType(&library) != 0 || FT_Stroker_New(library, &stroker) != 0) {
      throw std::runtime_error("FreeType does not start");
    }
    faces = {Open("fonts/body"), Open("fonts/title")};
  }

  /// The face reads the bytes for as long as the program lives.
  FT_Face Open(std::string_view path) {
    FT_Face face = nullptr;
    try {
      const std::optional<std::string> bytes = ReadResource(path);
      const std::string& file = *fontFiles.emplace_back(std::make_unique<std::string>(bytes.value_or("")));
      if (bytes && FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()),
                                      FT_Long(file.size()), 0, &face) == 0)
        return face;
      ReportFault(fmt::format("The font {} is missing or damaged", path));
    } catch (const ContentError& error) {
      ReportFault(error.what());
    }
    return nullptr;
  }

  /// None while the glyph waits for room on a page.
  std::optional<Glyph> Rasterise(const Shape& shape, int size, int outline) {
    FT_Glyph image = nullptr;
    if (!shape.face || FT_Set_Pixel_Sizes(shape.face, 0, size) != 0) return Glyph{};
    if (FT_Load_Glyph(shape.face, shape.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return Glyph{};
    const FT_Matrix widen{FT_Fixed(shape.cut.width * kFixedOne), 0, 0, kFixedOne};
    FT_Outline_Transform(&shape.face->glyph->outline, &widen);
    FT_Outline_Embolden(&shape.face->glyph->outline, FT_Pos(float(size) * shape.cut.extraStem * kSubpixels));
    if (FT_Get_Glyph(shape.face->glyph, &image) != 0) return Glyph{};
    if (outline > 0) {
      FT_Stroker_Set(stroker, outline * kSubpixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_Stroke(&image, stroker, true);
    }
    const bool drawn = FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    const std::optional<Glyph> glyph = drawn ? Store(*reinterpret_cast<FT_BitmapGlyph>(image)) : Glyph{};
    FT_Done_Glyph(image);
    return glyph;
  }

  std::optional<Glyph> Store(const FT_BitmapGlyphRec& image) {
    const int width = int(image.bitmap.width), height = int(image.bitmap.rows);
    if (width == 0 || height == 0) return Glyph{};
    if (!MakeRoom(width + kPadding, height + kPadding)) return std::nullopt;
    // The page's device copy holds only what is set, so the clear margin that filtering reaches is set too.
    const int blockWidth = width + 2 * kMargin;
    std::vector<Color32> block(size_t(blockWidth) * (height + 2 * kMargin), kClearInk);
    for (int row = 0; row < height; ++row) {
      for (int x = 0; x < width; ++x) {
        block[size_t(row + kMargin) * blockWidth + x + kMargin].a =
            image.bitmap.buffer[(height - 1 - row) * image.bitmap.pitch + x];
      }
    }
    page->SetPixels(penX - kMargin, penY - kMargin, blockWidth, height + 2 * kMargin, block);
    // One clear pixel all round keeps the edges soft at any scale.
    const Rect area{float(image.left - 1), float(image.top - height - 1), float(width + 2),
                    float(height + 2)};
    const float pageHeight = float(page->Height());
    const Rect region{float(penX - 1) / kPageWidth, float(penY - 1) / pageHeight, area.width / kPageWidth,
                      area.height / pageHeight};
    penX += width + kPadding;
    return Glyph{page, area, region};
  }

  /// False while the full page that the glyph needs is still being made: it waits for it.
  bool MakeRoom(int width, int height) {
    const bool newRow = penX + width > kPageWidth;
    // Both the page that the first one grows into and the page after a full one are full pages.
    if (page && (newRow ? penY + rowHeight : penY) + height > page->Height() && !FullPageReady())
      return false;
    if (newRow) {
      penX = kPadding;
      penY += std::exchange(rowHeight, 0);
    }
    if (!page || penY + height > kPageHeight) {
      page = page ? TakeFullPage() : NewPage(kFirstPageHeight);
      glyphs.clear();
      penX = penY = kPadding;
      rowHeight = 0;
    }
    if (penY + height > page->Height() && page->Height() < kPageHeight) Grow();
    rowHeight = std::max(rowHeight, height);
    return true;
  }

  /// A full page is 8 MB of fresh memory, which takes the system longer to hand out than a frame can spare,
  /// so it is made beside the frames; a pass without a limit waits for it.
  bool FullPageReady() {
    if (!fullPage.valid()) fullPage = std::async(std::launch::async, [] { return NewPage(kPageHeight); });
    return newGlyphsLeft < 0 || fullPage.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  bool AwaitsFullPage() const {
    return newGlyphsLeft >= 0 && fullPage.valid() &&
           fullPage.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }

  std::shared_ptr<Texture> TakeFullPage() { return fullPage.valid() ? fullPage.get() : NewPage(kPageHeight); }

  static std::shared_ptr<Texture> NewPage(int height) {
    auto made = std::make_shared<Texture>(kPageWidth, height, kClearInk);
    made->sendsOnlyWhatIsSet = true;
    made->alphaOnly = true;
    return made;
  }

  /// As high as a page gets, with the glyphs so far where they were: only their regions shrink.
  void Grow() {
    std::shared_ptr<Texture> grown = TakeFullPage();
    const float shrink = float(page->Height()) / float(grown->Height());
    grown->SetPixels(0, 0, kPageWidth, page->Height(), page->Pixels());
    for (auto& [key, glyph] : glyphs) {
      if (glyph.page != page) continue;
      glyph.page = grown;
      glyph.region.y *= shrink;
      glyph.region.height *= shrink;
    }
    page = std::move(grown);
  }

  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::vector<std::unique_ptr<std::string>> fontFiles;
  std::array<FT_Face, 2> faces{};
  std::unordered_map<char32_t, Shape> shapes;
  std::map<std::tuple<Font, char32_t, int, int>, Glyph> glyphs;
  std::shared_ptr<Texture> page;
  /// The next full page, once a glyph has asked for it.
  std::future<std::shared_ptr<Texture>> fullPage;
  int penX = 0, penY = 0, rowHeight = 0;
};

}  // namespace

void LimitNewGlyphs(bool limited) { Typecase::Get().newGlyphsLeft = limited ? kNewGlyphsPerPass : -1; }

std::optional<float> GlyphAdvance(Font font, char32_t code) {
  const Shape& shape = Typecase::Get().ShapeOf(font, code);
  return shape.face ? std::optional(shape.advance) : std::nullopt;
}

void EmitGlyphs(const TextLayout& layout, Vector2 origin, const TextInk& ink, const GlyphSink& sink) {
  const int size = Clamp(layout.fontSize, 1, kLargestRaster);
  const float scale = float(layout.fontSize) / float(size);
  const auto pass = [&](int outline, float drop, std::optional<Color> color) {
    for (const TextLayout::Letter& letter : layout.letters) {
      const Glyph glyph = Typecase::Get().GlyphOf(ink.font, letter.code, size, outline);
      if (!glyph.page) continue;
      const Vector2 corner = origin + letter.position + glyph.area.Min() * scale;
      const Color shade = color.value_or(letter.color.value_or(ink.color.WithAlpha(1)));
      sink(glyph.page, {corner.x, corner.y - drop, glyph.area.width * scale, glyph.area.height * scale},
           glyph.region, shade.WithAlpha(shade.a * ink.color.a));
    }
  };
  if (ink.shadow != 0) pass(ink.outline, ink.shadow, ink.outlineColor);
  if (ink.outline > 0) pass(ink.outline, 0, ink.outlineColor);
  pass(0, 0, std::nullopt);
}

}  // namespace engine
