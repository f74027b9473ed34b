#include "engine/ui/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <future>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// The first page starts this high and grows to the full height once it is full, so that a game that shows
/// few letters keeps a small one; a game that has filled a page starts the next at its full height.
constexpr int kPageWidth = 2048, kFirstPageHeight = 128, kPageHeight = 1024, kPadding = 3;
/// Of the padding round a glyph, what its quad and the filtering beyond its edge read.
constexpr int kMargin = 2;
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

constexpr std::string_view kFontPaths[] = {"fonts/body", "fonts/title"};

/// The bytes of a font file under the name that a complaint gives it.
struct FontFile {
  std::string name;
  std::string bytes;
};

std::optional<FontFile> ReadFont(std::string_view path) {
  const std::optional<std::string> file = FindResource(path);
  std::optional<std::string> bytes = ReadResource(path);
  if (!file || !bytes) return std::nullopt;
  return FontFile{std::string(path) + file->substr(file->rfind('.')), *std::move(bytes)};
}

/// The files that CheckFont found sound, by face, until the typecase takes them: each font is read, and its
/// digest checked, once.
std::array<std::optional<FontFile>, 2>& CheckedFonts() {
  static std::array<std::optional<FontFile>, 2> checked;
  return checked;
}

/// What is wrong with the container of a font or a collection of fonts. Its table lengths are trusted until
/// a glyph is drawn, and a file cut short loses the glyphs, which come last, while it still opens.
std::optional<std::string> ContainerProblem(std::string_view bytes) {
  const auto number = [&](size_t at, size_t size) -> std::optional<uint32_t> {
    if (at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
  };
  constexpr uint32_t kTrueType = 0x00010000;
  const bool collection = bytes.starts_with("ttcf");
  std::vector<uint32_t> faces;
  if (!collection) faces.push_back(0);
  for (uint32_t i = 0, count = collection ? number(8, 4).value_or(0) : 0; i < count; ++i) {
    const std::optional<uint32_t> face = number(12 + size_t(i) * 4, 4);
    if (!face) return "the file is cut short";
    faces.push_back(*face);
  }
  if (faces.empty()) return "not a font";
  for (const uint32_t face : faces) {
    const std::optional<uint32_t> version = number(face, 4), tables = number(face + 4, 2);
    if (!version || !tables) return "the file is cut short";
    if (*version != kTrueType && !bytes.substr(face).starts_with("OTTO") &&
        !bytes.substr(face).starts_with("true"))
      return "not a font";
    for (uint32_t table = 0; table < *tables; ++table) {
      const size_t record = face + 12 + size_t(table) * 16;
      const std::optional<uint32_t> offset = number(record + 8, 4), length = number(record + 12, 4);
      if (!offset || !length || uint64_t(*offset) + *length > bytes.size()) return "the file is cut short";
    }
  }
  return std::nullopt;
}

/// FreeType's reading of a font file kept open: a seek when `count` is zero, which then gives zero for
/// success.
unsigned long ReadFontAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const ssize_t read = pread(int(stream->descriptor.value), buffer, count, off_t(offset));
  return read < 0 ? 0 : static_cast<unsigned long>(read);
}

void CloseFont(FT_Stream stream) {
  close(int(stream->descriptor.value));
  delete stream;
}

/// The content file of a font, open, when it holds just the bytes that were checked; none for a font defined
/// in memory, or one that changed in between. A face read from it keeps only its tables and the glyphs being
/// drawn, where one read from memory keeps the whole file: the body face alone is five megabytes.
FT_Stream OpenSameFile(std::string_view path, std::string_view checked) {
  const std::optional<std::string> file = FindResource(path);
  const int descriptor = file ? open(file->c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (descriptor < 0) return nullptr;
  constexpr size_t kBlock = 64 * 1024;
  std::array<char, kBlock> block;
  bool same = true;
  for (size_t at = 0; same && at <= checked.size(); at += kBlock) {
    const size_t wanted = std::min(kBlock, checked.size() - at);
    // One byte more at the end finds a file that has grown.
    const ssize_t read = pread(descriptor, block.data(), wanted + (wanted < kBlock), off_t(at));
    same = read == ssize_t(wanted) && std::memcmp(block.data(), checked.data() + at, wanted) == 0;
    if (wanted < kBlock) break;
  }
  if (!same) {
    close(descriptor);
    return nullptr;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(checked.size());
  stream->descriptor.value = descriptor;
  stream->read = ReadFontAt;
  stream->close = CloseFont;
  return stream;
}

/// A letter that a face maps but cannot draw is a damaged face.
bool Draws(FT_Face face, char32_t code) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
  return code == U' ' || face->glyph->outline.n_points > 0;
}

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

/// The two faces, and the pages of the glyphs drawn so far: the last takes the new ones, and those before it
/// hand the glyphs still drawn on to it until they leave.
class Typecase {
 public:
  static Typecase& Get() {
    static auto* typecase = new Typecase;
    return *typecase;
  }

  static inline bool made = false;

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

  /// A glyph on a page that is leaving is set again on the last page once the pass may set one; until then
  /// it is drawn from where it is.
  Glyph GlyphOf(Font font, char32_t code, int size, int outline) {
    const std::tuple key{font, code, size, outline};
    Glyph known;
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
      known = found->second;
      if (!known.page || !IsLeaving(*known.page)) {
        if (known.page) MarkDrawn(*known.page);
        return known;
      }
    }
    if (newGlyphsLeft == 0 || AwaitsFullPage()) {
      if (known.page) MarkDrawn(*known.page);
      return known;
    }
    if (newGlyphsLeft > 0) --newGlyphsLeft;
    const std::optional<Glyph> glyph = Rasterise(ShapeOf(font, code), code, size, outline);
    if (glyph) return glyphs[key] = *glyph;
    if (known.page && Holds(*known.page)) MarkDrawn(*known.page);
    return known;
  }

  /// Below zero without a limit.
  int newGlyphsLeft = -1;

  /// The pages that are leaving and that no text drew from for kIdleGlyphSeconds go, with their glyphs.
  void LetIdlePagesGo() {
    const float now = RealTime();
    for (size_t index = 0; index + kGlyphPagesKept < pages.size();) {
      if (now - pages[index].lastDrawn < kIdleGlyphSeconds) {
        ++index;
        continue;
      }
      const Texture* leaving = pages[index].texture.get();
      std::erase_if(glyphs, [&](const auto& entry) { return entry.second.page.get() == leaving; });
      pages.erase(pages.begin() + std::ptrdiff_t(index));
    }
  }

  /// False for a page that has left, or was never one.
  bool Holds(const Texture& texture) const { return IndexOf(texture) < pages.size(); }

  /// All but the last kGlyphPagesKept pages.
  bool IsLeaving(const Texture& texture) const { return IndexOf(texture) + kGlyphPagesKept < pages.size(); }

  void MarkDrawn(const Texture& texture) {
    for (Page& page : pages) {
      if (page.texture.get() == &texture) page.lastDrawn = RealTime();
    }
  }

  GlyphCount Count() const { return {int(pages.size()), int(glyphs.size())}; }

 private:
  size_t IndexOf(const Texture& texture) const {
    return size_t(std::ranges::find(pages, &texture, [](const Page& page) { return page.texture.get(); }) -
                  pages.begin());
  }

  Typecase() {
    if (FT_Init_FreeType(&library) != 0 || FT_Stroker_New(library, &stroker) != 0) {
      throw std::runtime_error("FreeType does not start");
    }
    for (const int choice : {0, 1}) faces[choice] = Open(choice);
    made = true;
  }

  /// The face reads its file, or the bytes of a font defined in memory, for as long as the program lives.
  FT_Face Open(int choice) {
    const std::string_view path = kFontPaths[choice];
    std::optional<FontFile> file = std::exchange(CheckedFonts()[choice], std::nullopt);
    try {
      if (!file) file = ReadFont(path);
    } catch (const ContentError& error) {
      ReportFault(error.what());
      return nullptr;
    }
    if (!file) {
      ReportFault(fmt::format("The font {} is missing", path));
      return nullptr;
    }
    FontFile& kept = files[choice] = *std::move(file);
    FT_Face face = nullptr;
    const std::optional<std::string> problem = ContainerProblem(kept.bytes);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(kept.bytes.data());
    if (problem) {
      ReportFault(fmt::format("{}: {}", kept.name, *problem));
      return nullptr;
    }
    if (FT_Stream stream = OpenSameFile(path, kept.bytes)) {
      FT_Open_Args args{};
      args.flags = FT_OPEN_STREAM;
      args.stream = stream;
      // FreeType closes the stream itself when the face does not open.
      if (FT_Open_Face(library, &args, 0, &face) != 0) {
        ReportFault(fmt::format("{}: not a font", kept.name));
        return nullptr;
      }
      kept.bytes = std::string();
      return face;
    }
    if (FT_New_Memory_Face(library, bytes, FT_Long(kept.bytes.size()), 0, &face) != 0) {
      ReportFault(fmt::format("{}: not a font", kept.name));
      return nullptr;
    }
    return face;
  }

  /// Once for each face: its other letters may still draw.
  void ReportUndrawn(FT_Face face, char32_t code) {
    const int choice = face == faces[1] ? 1 : 0;
    if (std::exchange(undrawnReported[choice], true)) return;
    ReportFault(fmt::format("{}: the letter {} (U+{:04X}) does not draw; the font is damaged",
                            files[choice].name, EncodeUtf8(std::u32string(1, code)), uint32_t(code)));
  }

  /// None while the glyph waits for room on a page.
  std::optional<Glyph> Rasterise(const Shape& shape, char32_t code, int size, int outline) {
    FT_Glyph image = nullptr;
    if (!shape.face || FT_Set_Pixel_Sizes(shape.face, 0, size) != 0) return Glyph{};
    if (FT_Load_Glyph(shape.face, shape.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
      ReportUndrawn(shape.face, code);
      return Glyph{};
    }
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
    std::vector<uint8_t> block(size_t(blockWidth) * (height + 2 * kMargin), 0);
    for (int row = 0; row < height; ++row) {
      std::copy_n(&image.bitmap.buffer[(height - 1 - row) * image.bitmap.pitch], width,
                  &block[size_t(row + kMargin) * blockWidth + kMargin]);
    }
    Texture& page = *pages.back().texture;
    page.SetAlphas(penX - kMargin, penY - kMargin, blockWidth, height + 2 * kMargin, block);
    // One clear pixel all round keeps the edges soft at any scale.
    const Rect area{float(image.left - 1), float(image.top - height - 1), float(width + 2),
                    float(height + 2)};
    const float pageHeight = float(page.Height());
    const Rect region{float(penX - 1) / kPageWidth, float(penY - 1) / pageHeight, area.width / kPageWidth,
                      area.height / pageHeight};
    penX += width + kPadding;
    return Glyph{pages.back().texture, area, region};
  }

  /// False while the full page that the glyph needs is still being made: it waits for it.
  bool MakeRoom(int width, int height) {
    const bool newRow = penX + width > kPageWidth;
    const Texture* page = pages.empty() ? nullptr : pages.back().texture.get();
    // Both the page that the first one grows into and the page after a full one are full pages.
    if (page && (newRow ? penY + rowHeight : penY) + height > page->Height() && !FullPageReady())
      return false;
    if (newRow) {
      penX = kPadding;
      penY += std::exchange(rowHeight, 0);
    }
    if (!page || penY + height > kPageHeight) {
      pages.push_back({page ? TakeFullPage() : NewPage(kFirstPageHeight), RealTime()});
      LetIdlePagesGo();
      page = pages.back().texture.get();
      penX = penY = kPadding;
      rowHeight = 0;
    }
    if (penY + height > page->Height() && page->Height() < kPageHeight) Grow();
    rowHeight = std::max(rowHeight, height);
    return true;
  }

  /// A full page is 2 MB of fresh memory, which takes the system longer to hand out than a frame can spare,
  /// so it is made beside the frames; a pass without a limit waits for it.
  bool FullPageReady() {
    if (!fullPage.valid()) {
      std::packaged_task<std::shared_ptr<Texture>()> making([] { return NewPage(kPageHeight); });
      fullPage = making.get_future();
      StartMovedWorker(std::move(making));
    }
    return newGlyphsLeft < 0 || fullPage.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  bool AwaitsFullPage() const {
    return newGlyphsLeft >= 0 && fullPage.valid() &&
           fullPage.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }

  std::shared_ptr<Texture> TakeFullPage() { return fullPage.valid() ? fullPage.get() : NewPage(kPageHeight); }

  static std::shared_ptr<Texture> NewPage(int height) {
    std::shared_ptr<Texture> made = Texture::AlphaOnly(kPageWidth, height);
    made->sendsOnlyWhatIsSet = true;
    return made;
  }

  /// As high as a page gets, with the glyphs so far where they were: only their regions shrink. The small
  /// page is left to the frame that still draws from it.
  void Grow() {
    std::shared_ptr<Texture>& page = pages.back().texture;
    std::shared_ptr<Texture> grown = TakeFullPage();
    const float shrink = float(page->Height()) / float(grown->Height());
    grown->SetAlphas(0, 0, kPageWidth, page->Height(), page->Alphas());
    for (auto& [key, glyph] : glyphs) {
      if (glyph.page != page) continue;
      glyph.page = grown;
      glyph.region.y *= shrink;
      glyph.region.height *= shrink;
    }
    page = std::move(grown);
  }

  struct Page {
    std::shared_ptr<Texture> texture;
    /// RealTime.
    float lastDrawn = 0;
  };

  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::array<FT_Face, 2> faces{};
  /// What the faces of fonts defined in memory read from; only the names of those read from their files.
  std::array<FontFile, 2> files;
  std::array<bool, 2> undrawnReported{};
  std::unordered_map<char32_t, Shape> shapes;
  std::map<std::tuple<Font, char32_t, int, int>, Glyph> glyphs;
  std::vector<Page> pages;
  /// The next full page, once a glyph has asked for it.
  std::future<std::shared_ptr<Texture>> fullPage;
  int penX = 0, penY = 0, rowHeight = 0;
};

}  // namespace

std::string_view FontPath(Font font) { return kFontPaths[int(font)]; }

void CheckFont(std::string_view path, std::u32string_view letters) {
  std::optional<FontFile> file = ReadFont(path);
  if (!file) throw ContentError(fmt::format("{}: no such font", path));
  const auto fail = [&](const std::string& problem) {
    throw ContentError(fmt::format("{}: {}", file->name, problem));
  };
  if (const std::optional<std::string> problem = ContainerProblem(file->bytes)) fail(*problem);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  const auto* bytes = reinterpret_cast<const FT_Byte*>(file->bytes.data());
  std::string problem;
  if (FT_New_Memory_Face(library, bytes, FT_Long(file->bytes.size()), 0, &face) != 0) {
    problem = "not a font";
  } else {
    for (const char32_t letter : letters) {
      if (!Draws(face, letter)) {
        problem = fmt::format("the font is damaged: it cannot draw the letter {}",
                              EncodeUtf8(std::u32string(1, letter)));
        break;
      }
    }
  }
  FT_Done_FreeType(library);
  if (!problem.empty()) fail(problem);
  if (const auto face = std::ranges::find(kFontPaths, path); face != std::end(kFontPaths) && !Typecase::made)
    CheckedFonts()[face - std::begin(kFontPaths)] = std::move(file);
}

void LimitNewGlyphs(bool limited) {
  Typecase& typecase = Typecase::Get();
  typecase.newGlyphsLeft = limited ? kNewGlyphsPerPass : -1;
  typecase.LetIdlePagesGo();
}

bool KeepGlyphPages(std::span<const Texture* const> pages) {
  Typecase& typecase = Typecase::Get();
  for (const Texture* page : pages) {
    if (typecase.IsLeaving(*page) || !typecase.Holds(*page)) return false;
  }
  for (const Texture* page : pages) typecase.MarkDrawn(*page);
  return true;
}

GlyphCount HeldGlyphs() { return Typecase::Get().Count(); }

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
