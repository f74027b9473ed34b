/*
 * Turns text into glyph quads in two ways. Label lays its text out in its rectangle, keeps that
 * layout and hands the quads to the painter at each Paint. WorldLabel bakes the quads into a mesh
 * for the MeshRenderer of its object, and its LateStep bakes them again when the text, the colour
 * or the glyph pages behind the mesh call for it.
 */
#include "engine/ui/label.h"

#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/glyphs.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(Label)
ENGINE_COMPONENT(WorldLabel)

namespace {

template <class Text>
void DescribeText(Fields<Text>& fields) {
  fields.Add("text", &Text::text);
  fields.Add("font", &Text::font);
  fields.Add("fontSize", &Text::fontSize);
  fields.Add("align", &Text::align);
  fields.Add("lineHeight", &Text::lineHeight);
  fields.Add("outline", &Text::outline);
  fields.Add("outlineColor", &Text::outlineColor);
}

}  // namespace

void Label::Describe(Fields<Label>& fields) {
  fields.Extends<Graphic>();
  DescribeText(fields);
  fields.Add("wrap", &Label::wrap);
  fields.Add("shrink", &Label::shrink);
  fields.Add("shadow", &Label::shadow);
}

// The reference points into the cache, so it holds only until a call that finds the text, style or
// box changed and replaces the entry.
const TextLayout& Label::Layout() const {
  const TextStyle& style = *this;
  const Vector2 box = GetRect().Size();
  if (!cached || cached->text != text || cached->style != style || cached->box != box) {
    cached = Cached{text, style, box, LayOutText(text, style, box)};
  }
  return cached->layout;
}

void Label::Paint(Painter& painter) const {
  const Rect area = GetRect().Area();
  EmitGlyphs(Layout(), area.Min() + Scale(area.Size(), AlignFractions(align)),
             {font, Shade(), outline, outlineColor, shadow},
             [&](const auto&... quad) { painter.Quad(quad...); });
}

void WorldLabel::Describe(Fields<WorldLabel>& fields) {
  DescribeText(fields);
  fields.Add("color", &WorldLabel::color);
}

// KeepGlyphPages also marks the pages as drawn now, so asking at each step keeps a standing mesh's
// pages from going idle.
void WorldLabel::LateStep() {
  if (text != shownText || color != shownColor || !KeepGlyphPages(shownPages)) Rebuild();
}

void WorldLabel::Rebuild() {
  shownText = text;
  shownColor = color;
  const auto mesh = std::make_shared<Mesh>();
  std::vector<std::shared_ptr<Material>> materials;
  const auto addQuad = [&](const std::shared_ptr<Texture>& page, const Rect& area, const Rect& region,
                           const Color& shade) {
    // Quads keep their back to front order, so a material is begun whenever the page changes, even
    // if an earlier one had the same page. The first part has no entry in partStarts: two quads on
    // one page and then one on another record a single start, 12.
    if (materials.empty() || materials.back()->texture != page) {
      if (!materials.empty()) mesh->partStarts.push_back(int(mesh->triangles.size()));
      Material& material = *materials.emplace_back(std::make_shared<Material>());
      material.texture = page;
      material.blend = Blend::Alpha;
      material.lit = false;
    }
    // The indices go in before the corners, while VertexCount still gives the first new corner:
    // the second quad gets 4, 5, 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) mesh->triangles.push_back(mesh->VertexCount() + corner);
    for (const Vector2 corner : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
      const Vector2 point = area.Min() + Scale(area.Size(), corner);
      mesh->positions.push_back({point.x, point.y, 0});
      mesh->uvs.push_back(region.Min() + Scale(region.Size(), corner));
      mesh->colors.push_back(Color32::From(shade));
    }
  };
  EmitGlyphs(LayOutText(text, *this, {}), {}, {font, color, outline, outlineColor}, addQuad);
  mesh->Changed();
  shownPages.clear();
  // Plain pointers are enough, as the materials given to the renderer hold the textures. They must
  // be read before the list is moved away.
  for (const auto& material : materials) shownPages.push_back(material->texture.get());
  const Ref<MeshRenderer> renderer = Object().FindOrAdd<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace engine
