/*
 * Paints a sprite, or a plain colour when there is no texture, as a stretched, fitted, sliced,
 * tiled or partly filled picture. Paint sets up a Brush, PaintShape picks the way of drawing, and
 * the rectangular ways send their pieces through Brush::Quad, which trims clear margins.
 * PaintShape hands back the filled rectangle so that Paint can report it as covering when the
 * picture is opaque.
 */
#include "engine/ui/picture.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(Picture)

namespace {

using FillMode = Picture::FillMode;

/// What the ways of drawing a picture share.
struct Brush {
  /// Leaves out what falls on the sprite's clear margins, where blending would change no pixel.
  void Quad(const Rect& area, const Rect& part) const {
    // An empty or flipped part cannot be trimmed by the steps below, which divide by its size, so
    // it goes on whole.
    if (!(part.width > 0 && part.height > 0)) return painter.Quad(texture, area, part, color);
    const Vector2 low{std::max(part.x, shows.x), std::max(part.y, shows.y)};
    const Vector2 high{std::min(part.Max().x, shows.Max().x), std::min(part.Max().y, shows.Max().y)};
    if (!(low.x < high.x && low.y < high.y)) return;
    // Finds the point of the area that shows a texture coordinate, so trimming does not move the
    // image. With a part from u 0 to 0.5 on an area at x 100 and 200 wide, u 0.125 lands at x 150.
    const auto place = [&](Vector2 uv) {
      return Vector2{area.x + (uv.x - part.x) / part.width * area.width,
                     area.y + (uv.y - part.y) / part.height * area.height};
    };
    const Vector2 from = place(low), to = place(high);
    painter.Quad(texture, {from.x, from.y, to.x - from.x, to.y - from.y},
                 {low.x, low.y, high.x - low.x, high.y - low.y}, color);
  }

  Painter& painter;
  std::shared_ptr<Texture> texture;
  Rect region;
  Color color;
  /// The part of the texture that can show.
  Rect shows{0, 0, 1, 1};
};

/// In texture coordinates, v up.
Rect RegionOf(const Rect& r, const Texture& texture) {
  // Sprite rectangles count y from the top while v counts from the bottom: the top 64 rows of a
  // texture 256 high start at v 0.75 and have a height of 0.25.
  const Vector2 size = texture.Size();
  return {r.x / size.x, 1 - (r.y + r.height) / size.y, r.width / size.x, r.height / size.y};
}

// Works for areas and texture regions alike, since y runs up in both. Downward keeps the top:
// height 100 at fill 0.3 starts 70 higher and is 30 high.
Rect Filled(const Rect& r, FillMode mode, float fill) {
  switch (mode) {
    case FillMode::Rightward:
      return {r.x, r.y, r.width * fill, r.height};
    case FillMode::Leftward:
      return {r.x + r.width * (1 - fill), r.y, r.width * fill, r.height};
    case FillMode::Upward:
      return {r.x, r.y, r.width, r.height * fill};
    case FillMode::Downward:
      return {r.x, r.y + r.height * (1 - fill), r.width, r.height * fill};
    case FillMode::Clockwise:
      // A sector is no rectangle, so this mode leaves the rectangle whole and PaintSector does the
      // cutting.
      break;
  }
  return r;
}

Rect Fitted(const Rect& area, Vector2 shape) {
  const Vector2 size = shape * std::min(area.width / shape.x, area.height / shape.y);
  const Vector2 corner = area.Center() - size / 2;
  return {corner.x, corner.y, size.x, size.y};
}

void PaintSliced(const Brush& brush, const Rect& area, const Sprite& sprite, float pixelSize) {
  const auto [left, top, right, bottom] = sprite.border;
  // In a small rectangle all four borders shrink alike, which keeps the corners round.
  const float unit = std::min(
      {pixelSize, area.width / std::max(left + right, 1.f), area.height / std::max(top + bottom, 1.f)});
  // Gives the four lines that bound three strips: start 0, length 100 and borders of 20 yield 0,
  // 20, 80, 100.
  const auto cuts = [](float start, float length, float before, float after) {
    return std::array{start, start + before, start + length - after, start + length};
  };
  const Rect& region = brush.region;
  const float du = region.width / sprite.rect.width, dv = region.height / sprite.rect.height;
  const auto x = cuts(area.x, area.width, left * unit, right * unit);
  // The bottom border comes first because y and v run upward.
  const auto y = cuts(area.y, area.height, bottom * unit, top * unit);
  const auto u = cuts(region.x, region.width, left * du, right * du);
  const auto v = cuts(region.y, region.height, bottom * dv, top * dv);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      brush.Quad({x[i], y[j], x[i + 1] - x[i], y[j + 1] - y[j]},
                 {u[i], v[j], u[i + 1] - u[i], v[j + 1] - v[j]});
    }
  }
}

void PaintTiled(const Brush& brush, const Rect& area, Vector2 tile) {
  // A step of zero would never reach the end of the loops, and one below a unit would cost a great
  // many quads.
  if (tile.x < 1 || tile.y < 1) return;
  for (float y = 0; y < area.height; y += tile.y) {
    for (float x = 0; x < area.width; x += tile.x) {
      // The last tile of a row or column is cut, not squeezed: in a width of 100 with tiles of 40
      // the third is 20 wide and shows half the region.
      const float width = std::min(tile.x, area.width - x), height = std::min(tile.y, area.height - y);
      const Rect& region = brush.region;
      brush.Quad({area.x + x, area.y + y, width, height},
                 {region.x, region.y, region.width * width / tile.x, region.height * height / tile.y});
    }
  }
}

void PaintSector(const Brush& brush, const Rect& area, float fill) {
  const auto at = [&](Vector2 fraction) {
    return OverlayVertex{area.Min() + Scale(area.Size(), fraction),
                         brush.region.Min() + Scale(brush.region.Size(), fraction)};
  };
  const auto onEdge = [&](float turns) {
    // Sine for x and cosine for y make zero turns point straight up and growing turns go
    // clockwise.
    const Vector2 way{std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi)};
    // Dividing by twice the larger component stretches the direction to the edge of the unit
    // square: an eighth of a turn ends exactly in the top right corner.
    return at(Vector2{0.5f, 0.5f} + way / (2 * std::max(std::abs(way.x), std::abs(way.y))));
  };
  // Steps of an eighth put a vertex on each corner that the sector reaches, so no triangle cuts
  // one off. A fill of 0.3 takes three triangles, the last from 0.25 to 0.3.
  constexpr float kEighth = 0.125f;
  for (float from = 0; from < fill; from += kEighth) {
    OverlayVertex corners[] = {at({0.5f, 0.5f}), onEdge(from), onEdge(std::min(from + kEighth, fill))};
    brush.painter.Triangles(brush.texture, corners, brush.color);
  }
}

/// The rectangle that it fills wholly, if it is one.
std::optional<Rect> PaintShape(const Picture& picture, Brush& brush) {
  const Sprite* sprite = picture.sprite.get();
  const FillMode fillMode = picture.fillMode;
  Rect area = picture.GetRect().Area();
  const float shown = Clamp01(picture.fill);
  if (brush.texture) {
    brush.region = RegionOf(sprite->rect, *brush.texture);
    const auto [left, top, right, bottom] = sprite->clear;
    const Rect& r = sprite->rect;
    brush.shows =
        RegionOf({r.x + left, r.y + top, r.width - left - right, r.height - top - bottom}, *brush.texture);
    // Sliced and tiled pictures are laid out anew in the shortened rectangle, so a half full
    // sliced bar still has both its end borders.
    const Rect filled = Filled(area, fillMode, shown);
    if (sprite->IsSliced()) return PaintSliced(brush, filled, *sprite, picture.pixelSize), filled;
    if (picture.tiled) return PaintTiled(brush, filled, sprite->Size() * picture.pixelSize), filled;
    if (picture.keepAspect && !picture.GetRect().IsStretched()) area = Fitted(area, sprite->Size());
  }
  // A sector covers no full rectangle, so there is none to report.
  if (fillMode == FillMode::Clockwise) return PaintSector(brush, area, shown), std::nullopt;
  const Rect filled = Filled(area, fillMode, shown);
  // Area and region are cut by the same share, so the fill uncovers the image without squeezing
  // it.
  brush.Quad(filled, Filled(brush.region, fillMode, shown));
  return filled;
}

}  // namespace

void Picture::Describe(Fields<Picture>& fields) {
  fields.Extends<Graphic>();
  fields.Add("sprite", &Picture::sprite);
  fields.Add("solid", &Picture::solid);
  fields.Add("keepAspect", &Picture::keepAspect);
  fields.Add("tiled", &Picture::tiled);
  fields.Add("pixelSize", &Picture::pixelSize);
  fields.Add("fill", &Picture::fill);
  fields.Add("fillMode", &Picture::fillMode);
}

void Picture::SetSprite(std::string_view name) { sprite = name.empty() ? nullptr : LoadSprite(name); }

void Picture::Paint(Painter& painter) const {
  Brush brush{painter, sprite ? sprite->GetTexture() : nullptr, {0, 0, 1, 1}, Shade()};
  if (!brush.texture && !solid) return;
  // Taken before painting, so that Covers can tell this picture's own vertices from those beneath
  // it.
  const size_t firstVertex = painter.VertexCount();
  const std::optional<Rect> filled = PaintShape(*this, brush);
  // Without a texture only the colour counts, and Covers checks its alpha itself. The order also
  // keeps a missing sprite from being read.
  const bool opaque = !brush.texture || sprite->opaque;
  if (filled && opaque) painter.Covers(firstVertex, *filled, brush.color);
}

}  // namespace engine
