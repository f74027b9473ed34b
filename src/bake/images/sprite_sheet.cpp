/*
 * Reads one SVG file into sprites with names, pixel sizes and borders, and draws each as an image.
 * The constructor settles and checks the sizes, and Draw relies on them. Draw merges the sheet
 * with the shared definitions, then gives each sprite a copy that is narrowed to its symbol,
 * sized, saved to a scratch file and rendered. A sprite's node is a handle into the tree of
 * `source`; one equal to the root marks a sprite made of the whole file.
 */
#include "bake/images/sprite_sheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <regex>
#include <sstream>

#include "bake/files.h"

namespace tamber::bake {
namespace {

// With 4 pixels of padding on both sides this comes to 4008, which still fits the widest atlas.
constexpr float kLongestSide = 4000;

template <class Value>
std::vector<Value> Words(const char* text) {
  // Reading stops at the first word that does not parse: as floats, "0 0 x 9" gives two numbers
  // and "0,0,9,9" one.
  std::istringstream stream(text);
  return {std::istream_iterator<Value>(stream), {}};
}

/// A symbol's own attribute, or else the one that the file gives to all of its symbols.
pugi::xml_attribute Inherited(pugi::xml_node node, const char* name) {
  // An attribute that is present but empty still hides the file's.
  return node.attribute(name) ? node.attribute(name) : node.root().last_child().attribute(name);
}

void SetSize(pugi::xml_node node, const SpriteSheet::Sprite& sprite) {
  for (const auto& [name, value] : {std::pair("width", sprite.width), std::pair("height", sprite.height)}) {
    // Appending does not replace an attribute of the same name, and two of one name are not
    // well-formed XML.
    node.remove_attribute(name);
    node.append_attribute(name) = value;
  }
}

/// Makes `root`, a copy of the sheet, show just one of its symbols.
void ShowOnly(pugi::xml_node root, const SpriteSheet::Sprite& sprite) {
  // Describe has already checked that a symbol's box has four numbers.
  const std::vector<float> box = Words<float>(sprite.node.attribute("viewBox").value());
  root.remove_attribute("viewBox");
  root.append_attribute("viewBox") = fmt::format("0 0 {} {}", box[2], box[3]).c_str();
  // Width and height are rounded separately, so the proportions can shift: 10 by 5 at scale 0.5
  // becomes 5 by 3. The picture stretches to fill that.
  root.append_attribute("preserveAspectRatio") = "none";
  pugi::xml_node use = root.append_child("use");
  use.append_attribute("href") = ("#" + sprite.names[0]).c_str();
  use.append_attribute("width") = box[2];
  use.append_attribute("height") = box[3];
  use.append_attribute("class") = Inherited(sprite.node, "data-class").value();
}

}  // namespace

/// The renderer draws a path up to its first mistake and says nothing.
void CheckPaths(const XmlFile& source) {
  // Tests the first command and the characters, not the grammar: "M0 0 X5" and an empty string
  // fail, "M0 0 L" passes.
  static const std::regex kPathData("\\s*[Mm][-+.,0-9eEMmZzLlHhVvCcSsQqTtAa\\s]*");
  for (const pugi::xpath_node& found : source.Root().select_nodes("//*[@d]")) {
    if (!std::regex_match(found.node().attribute("d").value(), kPathData)) {
      source.Fail(found.node(), "d", "expected path data: commands such as M, l, c and z, and numbers");
    }
  }
}

SpriteSheet::SpriteSheet(const Path& file) : source(file) {
  CheckPaths(source);
  for (const pugi::xpath_node& found : source.Root().select_nodes("//symbol")) {
    const pugi::xml_node symbol = found.node();
    if (!*symbol.attribute("id").value())
      source.Fail(symbol, "id", "a symbol needs one: it names the sprite");
    sprites.push_back(Describe(symbol, symbol.attribute("id").value()));
  }
  if (sprites.empty()) sprites.push_back(Describe(source.Root(), file.stem()));
}

SpriteSheet::Sprite SpriteSheet::Describe(pugi::xml_node node, std::string name) const {
  Sprite sprite{.names = Words<std::string>(node.attribute("data-also").value()), .node = node};
  sprite.names.insert(sprite.names.begin(), std::move(name));

  // Applies to borders as well as sizes.
  const float scale = Inherited(node, "data-scale").as_float(1);
  const auto pixels = [&](float length, const char* field, float least) {
    const float scaled = std::round(length * scale);
    // Written as a negation so that NaN fails too.
    if (!(scaled >= least && scaled <= kLongestSide)) source.Fail(node, field, "the size is out of range");
    return static_cast<int>(scaled);
  };
  // Only a sprite made of the whole file can take its size from `width`, and it then needs
  // `height` as well.
  if (node == source.Root() && node.attribute("width")) {
    sprite.width = pixels(Numbers(node, "width", 1)[0], "width", 1);
    sprite.height = pixels(Numbers(node, "height", 1)[0], "height", 1);
  } else {
    const std::vector<float> box = Numbers(node, "viewBox", 4);
    sprite.width = pixels(box[2], "viewBox", 1);
    sprite.height = pixels(box[3], "viewBox", 1);
  }
  if (node.attribute("data-border")) {
    std::array<int, 4>& border = sprite.border.emplace();
    std::ranges::transform(Numbers(node, "data-border", 4), border.begin(),
                           [&](float side) { return pixels(side, "data-border", 0); });
    // Borders may meet but not cross. Each is rounded first: 5 and 5 across a width of 10 at scale
    // 0.5 become 3 + 3 > 5, which fails.
    if (border[0] + border[2] > sprite.width || border[1] + border[3] > sprite.height) {
      source.Fail(node, "data-border", "opposite borders overlap");
    }
  }
  return sprite;
}

std::vector<float> SpriteSheet::Numbers(pugi::xml_node node, const char* attribute, size_t count) const {
  std::vector<float> numbers = Words<float>(node.attribute(attribute).value());
  if (numbers.size() != count) source.Fail(node, attribute, fmt::format("expected {} numbers", count));
  return numbers;
}

std::vector<Image> SpriteSheet::Draw(const std::vector<Path>& shared) const {
  pugi::xml_document whole;
  // The shared definitions come first, so the sheet's own style rules win over shared ones of
  // equal weight.
  pugi::xml_node definitions = whole.append_copy(source.Root()).prepend_child("defs");
  for (const Path& file : shared) {
    const XmlFile sharedFile(file);
    for (const pugi::xml_node child : sharedFile.Root()) definitions.append_copy(child);
  }

  // Each is drawn alone, since a filter costs as much as the canvas is large.
  const ScratchFolder scratch;
  std::vector<Image> images;
  for (const Sprite& sprite : sprites) {
    pugi::xml_document single;
    const pugi::xml_node root = single.append_copy(whole.document_element());
    if (sprite.node != source.Root()) {
      ShowOnly(root, sprite);
    } else if (!root.attribute("viewBox")) {
      // Keeps the original size as the coordinate system before SetSize overwrites it. At scale 2,
      // a width of 20 becomes a box of 20 on a canvas of 40.
      pugi::xml_node(root).append_attribute("viewBox") =
          fmt::format("0 0 {} {}", root.attribute("width").as_float(), root.attribute("height").as_float())
              .c_str();
    }
    SetSize(root, sprite);
    // Each sprite overwrites the file of the one before, which has been drawn by then.
    single.save_file((scratch / "sprite.svg").c_str(), "", pugi::format_raw);
    try {
      images.push_back(Image::FromSvg(scratch / "sprite.svg"));
    } catch (const std::runtime_error& error) {
      source.Fail(sprite.node, sprite.names[0], error.what());
    }
  }
  return images;
}

}  // namespace tamber::bake
