#pragma once

#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace engine {

/// Shows a sprite, a whole texture or a plain colour in its rectangle. Sprites with a border are nine-sliced.
class Picture : public Graphic {
 public:
  /// The way in which it grows with `fill`. Clockwise starts at the top.
  enum class FillMode { Rightward, Leftward, Upward, Downward, Clockwise };

  static void Describe(Fields<Picture>& fields);

  /// By name; an empty name clears it and an unknown one is a fault.
  void SetSprite(std::string_view name);
  void SetTexture(std::shared_ptr<Texture> texture) { sprite = Sprite::FromTexture(std::move(texture)); }
  Vector2 NativeSize() const { return sprite ? sprite->Size() : Vector2{}; }
  void SetNativeSize() const { GetRect().SetSize(NativeSize()); }
  void Paint(Painter& painter) const override;

  SpritePtr sprite;
  /// Without a sprite, a solid picture is a block of its colour and any other is not drawn.
  bool solid = false;
  /// Holds for an unsliced sprite in a rectangle that is not stretched.
  bool keepAspect = true;
  /// Repeats the sprite instead of stretching it.
  bool tiled = false;
  /// Canvas units for each pixel of a border or a tile.
  float pixelSize = 1;
  float fill = 1;
  FillMode fillMode = FillMode::Rightward;
};
ENGINE_ENUM(Picture::FillMode, Rightward, Leftward, Upward, Downward, Clockwise)

}  // namespace engine
