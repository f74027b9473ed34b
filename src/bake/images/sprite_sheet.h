#pragma once

#include <optional>

#include "bake/images/image.h"
#include "bake/xml_file.h"

namespace tamber::bake {

/// One SVG source of an atlas: a sprite for each <symbol>, or, if it has none, one named after the file.
class SpriteSheet {
 public:
  struct Sprite {
    std::vector<std::string> names;  ///< Its own, then those of `data-also`, which share its pixels.
    int width = 0;
    int height = 0;
    std::optional<std::array<int, 4>> border;  ///< Pixels: left, top, right, bottom.
    pugi::xml_node node;
  };

  explicit SpriteSheet(const Path& file);

  const XmlFile& Source() const { return source; }
  const std::vector<Sprite>& Sprites() const { return sprites; }

  /// One picture for each sprite. The symbols can refer to whatever the `shared` SVG files define.
  std::vector<Image> Draw(const std::vector<Path>& shared) const;

 private:
  Sprite Describe(pugi::xml_node node, std::string name) const;
  std::vector<float> Numbers(pugi::xml_node node, const char* attribute, size_t count) const;

  XmlFile source;
  std::vector<Sprite> sprites;
};

}  // namespace tamber::bake
