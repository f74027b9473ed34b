#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/shapes.h"

namespace engine {

class Document;
class Texture;
struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// A named part of a texture.
struct Sprite {
  /// Authored by name, or by the resource path of a picture.
  static SpritePtr FromContent(const Document& node);
  /// The whole of it; null for null.
  static SpritePtr FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

  Vector2 Size() const { return rect.Size(); }
  bool IsSliced() const { return border != Vector4{}; }
  /// An atlas's picture is read when it is first drawn.
  std::shared_ptr<Texture> GetTexture() const;

  std::string name;
  /// Pixels from the top left.
  Rect rect;
  /// The edges that do not stretch: left, top, right, bottom.
  Vector4 border;
  std::string texturePath;
  mutable std::shared_ptr<Texture> texture;
  /// Every pixel of it, and of the edge that filtering reads around it, has full alpha.
  bool opaque = false;
  /// Margins, left, top, right and bottom in its pixels, that show nothing however they are filtered.
  Vector4 clear;
};

inline constexpr std::string_view kAtlasFolder = "UI/Atals";

/// The sprites of one atlas in written order, read once. Throws ContentError.
const std::vector<SpritePtr>& LoadAtlas(std::string_view path);
/// By name among all atlases, or the picture at a resource path. Null when there is none.
SpritePtr FindSprite(std::string_view name);
/// The same, but a missing sprite is a fault.
SpritePtr LoadSprite(std::string_view name);
/// The resource path of the picture of its own that the baker writes for each sprite into its atlas's
/// folder; empty for a sprite that is no atlas's.
std::string OwnPicturePath(const Sprite& sprite);
/// The sprite drawn from that picture, for a screen that shows it alone: the screen then costs the sprite's
/// pixels, not the whole atlas's. The sprite itself when it has none.
SpritePtr ShownAlone(const SpritePtr& sprite);

}  // namespace engine
