#include "bake/images/images.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/files.h"
#include "bake/images/sprite_sheet.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

/// Each sprite's edge pixels are repeated this far out, which keeps neighbours apart when it is drawn small.
constexpr int kPadding = 4;
constexpr int kNarrowestAtlas = 256;
constexpr int kWidestAtlas = 4096;

struct Cell {
  std::vector<std::string> names;
  std::optional<std::array<int, 4>> border;
  Image image;
  int x = 0;
  int y = 0;
};

/// Files named like "_style.svg" hold no sprites, only what the other sheets of their atlas share.
bool IsShared(const Path& file) { return file.filename().string().starts_with('_'); }

/// Fills shelves from the top and returns the height used, or nothing if a cell is too wide.
std::optional<int> Shelve(std::vector<Cell>& cells, int atlasWidth) {
  int x = 0, shelf = 0, bottom = 0;
  for (Cell& cell : cells) {
    const int width = cell.image.width + 2 * kPadding;
    if (width > atlasWidth) return std::nullopt;
    if (x + width > atlasWidth) x = 0, shelf = bottom;
    cell.x = x + kPadding;
    cell.y = shelf + kPadding;
    x += width;
    bottom = std::max(bottom, cell.y + cell.image.height + kPadding);
  }
  return bottom;
}

Image Pack(std::vector<Cell>& cells) {
  std::ranges::stable_sort(cells, std::greater(), [](const Cell& cell) { return cell.image.height; });
  for (int width = kNarrowestAtlas; width <= kWidestAtlas; width *= 2) {
    const std::optional<int> height = Shelve(cells, width);
    if (!height || *height > width) continue;

    Image atlas(width, std::max(*height, 1));
    for (const auto& [names, border, image, left, top] : cells) {
      for (int y = -kPadding; y < image.height + kPadding; ++y) {
        for (int x = -kPadding; x < image.width + kPadding; ++x) {
          atlas.At(left + x, top + y) =
              image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        }
      }
    }
    return atlas;
  }
  throw std::runtime_error(fmt::format("the sprites do not fit in {0}x{0}; split the folder", kWidestAtlas));
}

/// The margins, left, top, right and bottom, that hold only clear pixels, less the pixel next to what shows,
/// which filtering reads. None for a sprite that is clear throughout or has no such margin.
std::optional<std::array<int, 4>> ClearMargins(const Image& image) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  const std::array margins{std::max(0, left - 1), std::max(0, top - 1), std::max(0, image.width - 2 - right),
                           std::max(0, image.height - 2 - bottom)};
  if (margins == std::array{0, 0, 0, 0}) return std::nullopt;
  return margins;
}

std::string Index(const std::vector<Cell>& cells) {
  std::map<std::string, std::string> entries;
  for (const Cell& cell : cells) {
    std::string entry =
        fmt::format("rect: [{}, {}, {}, {}]", cell.x, cell.y, cell.image.width, cell.image.height);
    if (cell.border) entry += fmt::format(", border: [{}]", fmt::join(*cell.border, ", "));
    if (const auto margins = ClearMargins(cell.image))
      entry += fmt::format(", clear: [{}]", fmt::join(*margins, ", "));
    // The padding repeats the edge, so an opaque sprite reads opaque however it is filtered.
    if (std::ranges::all_of(cell.image.pixels, [](const Image::Pixel& pixel) { return pixel[3] == 255; }))
      entry += ", opaque: true";
    for (const std::string& name : cell.names) entries[name] = entry;
  }
  std::string yaml = "sprites:\n";
  for (const auto& [name, entry] : entries) yaml += fmt::format("  {:?}: {{{}}}\n", name, entry);
  return yaml;
}

Outputs BakeAtlas(const std::string& name, const std::vector<Path>& files) {
  std::vector<Path> shared;
  std::ranges::copy_if(files, std::back_inserter(shared), IsShared);
  std::vector<Cell> cells;
  for (const Path& file : files) {
    if (IsShared(file)) continue;
    const SpriteSheet sheet(file);
    std::vector<Image> images = sheet.Draw(shared);
    for (size_t i = 0; i < images.size(); ++i) {
      images[i].BleedColours();
      cells.push_back({sheet.Sprites()[i].names, sheet.Sprites()[i].border, std::move(images[i])});
    }
  }
  const Image atlas = Pack(cells);
  // The game's resource paths use this spelling.
  const std::string folder = "UI/Atals/" + name;
  Outputs outputs{{folder + ".png", atlas.ToPng()}, {folder + ".yaml", Index(cells)}};
  // Each sprite also as a picture of its own, for the web pages that show one: cutting it out of the atlas at
  // run time would decode the whole atlas.
  for (const Cell& cell : cells) {
    const std::string png = cell.image.ToPng();
    for (const std::string& sprite : cell.names) outputs.emplace(folder + "/" + sprite + ".png", png);
  }
  return outputs;
}

Outputs BakeTexture(const std::string& name, const Path& file) {
  const XmlFile wellFormed(file);
  Image image = Image::FromSvg(file);
  image.BleedColours();
  return {{name + ".png", image.ToPng()}};
}

void CheckNamesDiffer(const std::vector<Path>& files) {
  std::map<std::string, Path> fileOfName;
  for (const Path& file : files) {
    if (IsShared(file)) continue;
    std::optional<SpriteSheet> read;
    try {
      read.emplace(file);
    } catch (const engine::ContentError&) {
      continue;  // The job of its atlas reports it, and the other atlases still bake.
    }
    const SpriteSheet& sheet = *read;
    for (const SpriteSheet::Sprite& sprite : sheet.Sprites()) {
      for (const std::string& name : sprite.names) {
        const auto [first, isNew] = fileOfName.emplace(name, file);
        if (!isNew)
          sheet.Source().Fail(sprite.node, name, "this sprite is also in " + first->second.string());
      }
    }
  }
}

}  // namespace

std::vector<Job> PlanImages(const Path& source) {
  const Path sprites = source / "sprites";
  const std::vector<Path> sheets = FilesUnder(sprites, ".svg");
  CheckNamesDiffer(sheets);

  std::vector<Path> sharedByAll;
  std::map<std::string, std::vector<Path>> atlases;
  for (const Path& file : sheets) {
    if (file.parent_path() != sprites) {
      atlases[*file.lexically_relative(sprites).begin()].push_back(file);
    } else if (IsShared(file)) {
      sharedByAll.push_back(file);
    } else {
      throw std::runtime_error(file.string() + ": a sprite belongs in the folder of its atlas");
    }
  }

  std::vector<Job> jobs;
  for (auto& [name, files] : atlases) {
    files.insert(files.begin(), sharedByAll.begin(), sharedByAll.end());
    jobs.push_back({"sprites/" + name, files, std::bind_front(BakeAtlas, name, files)});
  }
  for (const Path& file : FilesUnder(source / "textures", ".svg")) {
    const std::string name = ResourceName(file, source);
    jobs.push_back({name, {file}, std::bind_front(BakeTexture, name, file)});
  }
  return jobs;
}

}  // namespace tamber::bake
