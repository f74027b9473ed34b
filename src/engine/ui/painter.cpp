/*
 * Carries shapes from an object's own space to the screen and adds them to the overlay. The
 * constructor works out the matrices and the clip from the inherited state; Quad builds two
 * triangles and passes them to Triangles, which tints, places and culls them. Covers uses the same
 * matrix and tint to tell the overlay which rectangle is hidden by what was just painted.
 */
#include "engine/ui/painter.h"

#include "engine/core/environment.h"
#include "engine/ui/canvas.h"

namespace engine {

Painter::Painter(Overlay& overlay, const SceneObject& object, const Inherited& state)
    : overlay(overlay), tint(state.tint) {
  const Vector2 origin = CanvasToScreen(state.shift);
  // Screen pixels for one canvas unit: with zoom 1, a canvas 1280 wide on a screen 1920 wide gives
  // 1.5.
  const float scale = state.zoom * Env().screenSize.x / CanvasSize().x;
  worldToScreen = Matrix4::Compose({origin.x, origin.y, 0}, Quaternion::kIdentity, Vector3::kOne * scale);
  localToScreen = worldToScreen * object.WorldMatrix();
  // A clip as large as the canvas cuts nothing, so it is left unset, which also lets Covers work.
  if (state.clip.Size() == CanvasSize()) return;
  const Vector2 min = CanvasToScreen(state.clip.Min()), size = CanvasToScreen(state.clip.Max()) - min;
  clip = Rect{min.x, min.y, size.x, size.y};
}

void Painter::Quad(const std::shared_ptr<Texture>& texture, const Rect& area, const Rect& region,
                   const Color& color) {
  if (area.width <= 0 || area.height <= 0) return;
  const auto corner = [&](float x, float y) {
    return OverlayVertex{area.Min() + Scale(area.Size(), {x, y}),
                         region.Min() + Scale(region.Size(), {x, y})};
  };
  OverlayVertex corners[] = {corner(0, 0), corner(0, 1), corner(1, 1),
                             corner(0, 0), corner(1, 1), corner(1, 0)};
  Triangles(texture, corners, color);
}

// Overwrites the caller's corners with screen positions and the final colour, so the same span
// cannot be passed twice.
void Painter::Triangles(const std::shared_ptr<Texture>& texture, std::span<OverlayVertex> corners,
                        const Color& color) {
  const Color32 shade = Color32::From(Color32::From(color).ToColor() * tint);
  if (shade.a == 0) return;
  const Rect view = clip.value_or(Rect{0, 0, Env().screenSize.x, Env().screenSize.y});
  // The batch is dropped only when all its corners lie beyond the same edge. A large shape with
  // every corner outside, but on different sides, may still cross the view and is kept.
  bool allAbove = true, allBelow = true, allLeft = true, allRight = true;
  for (OverlayVertex& corner : corners) {
    corner.position = localToScreen.TransformPoint({corner.position.x, corner.position.y, 0}).XY();
    corner.color = shade;
    allAbove &= corner.position.y > view.Max().y;
    allBelow &= corner.position.y < view.y;
    allLeft &= corner.position.x < view.x;
    allRight &= corner.position.x > view.Max().x;
  }
  if (!allAbove && !allBelow && !allLeft && !allRight) overlay.AddTriangles(texture, corners, clip);
}

void Painter::Model(const SceneObject& root) { overlay.AddModel(root, worldToScreen, clip); }

void Painter::Covers(size_t firstVertex, const Rect& area, const Color& color) {
  // What lies under may be skipped only if nothing shows through, so a clip or an alpha below 255
  // after the tint rules it out.
  if (clip || Color32::From(Color32::From(color).ToColor() * tint).a < 255) return;
  const auto at = [&](Vector2 point) { return localToScreen.TransformPoint({point.x, point.y, 0}).XY(); };
  const Vector2 min = at(area.Min()), max = at(area.Max());
  // Turned or slanted, it covers no rectangle on the screen.
  if (at({area.x, area.Max().y}) != Vector2{min.x, max.y} ||
      at({area.Max().x, area.y}) != Vector2{max.x, min.y})
    return;
  // A mirrored object swaps the corners: x from 300 to 100 must still give a left edge of 100 and
  // a width of 200.
  overlay.Cover(firstVertex, {std::min(min.x, max.x), std::min(min.y, max.y), std::abs(max.x - min.x),
                              std::abs(max.y - min.y)});
}

}  // namespace engine
