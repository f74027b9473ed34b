/*
 * Gathers what one view shows into a flat list of items and puts them in the order to draw. Add
 * culls a renderer and lets it draw itself into the list through AddPart, or through BeginQuads
 * followed by AddQuad. Items refer by index to the shared arrays of loose vertices and bone poses,
 * so these grow along with them. Sort comes last: it orders the items, gathers copies and repacks
 * the loose vertices, after which neighbours that pass CanJoin can go into one draw call.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/aids.h"
#include "engine/render/renderer_list.h"

namespace engine {
namespace {

/// Fog thickens from nothing at its start, so what lies wholly nearer than that is drawn without it, which a
/// software device shades in less time. This much nearer, so that rounding adds no haze.
constexpr float kFogMargin = 1;

// The sign of the determinant of the 3x3 part. A scale of (-1, 1, 1) gives -1 and turns the
// winding of the triangles around. Two negative axes give +1 and do not.
bool Mirrors(const Matrix4& matrix) {
  const auto axis = [&](int column) {
    return Vector3{matrix(0, column), matrix(1, column), matrix(2, column)};
  };
  return Dot(axis(0), Cross(axis(1), axis(2))) < 0;
}

// Equal kinds can be drawn as copies of each other. Mesh and material are compared by address, so
// equal materials match only after ShareEqualMaterials.
auto KindOf(const DrawList::Item& item) {
  return std::tuple(item.mesh, item.material, item.first, item.mirrored);
}

/// Points copies of a mesh at one material where theirs are only equal, as repeated inline ones are.
void ShareEqualMaterials(std::vector<DrawList::Item>& items) {
  std::map<const Mesh*, std::vector<const Material*>> known;
  for (DrawList::Item& item : items) {
    if (!item.mesh) continue;
    std::vector<const Material*>& materials = known[item.mesh];
    // The address is compared first, which spares most copies the full comparison. The first of
    // several equal materials stands for them all.
    const auto same = std::ranges::find_if(
        materials, [&](const Material* other) { return other == item.material || *other == *item.material; });
    item.material = same != materials.end() ? *same : materials.emplace_back(item.material);
  }
}

}  // namespace

void DrawList::Add(const Renderer& renderer) {
  const Bounds box = renderer.LocalBounds();
  // Taken relative to the view's origin, so the numbers stay small far from the world's centre.
  const Matrix4 toView = renderer.Object().WorldMatrix(view.origin);
  if (!view.Sees(box, toView)) return;
  // A draw distance of 0 means no limit, and an orthographic view ignores it.
  if (renderer.drawDistance > 0 && !view.orthographic &&
      view.NearestDepth(box, toView) > renderer.drawDistance)
    return;
  renderer.Draw(*this);
}

void DrawList::AddWorld() {
  for (const Renderer* renderer : RendererList::Live()) {
    if (view.layers & MaskOf(renderer->Object().layer)) Add(*renderer);
  }
  if (view.layers & MaskOf(Layer::Default)) AddAids(*this);
}

void DrawList::AddTree(const SceneObject& root) {
  // An inactive object hides its whole subtree. Unlike AddWorld, this does not look at layers.
  if (!root.IsActiveInTree()) return;
  for (const std::unique_ptr<Component>& component : root.ComponentList()) {
    const auto* renderer = dynamic_cast<const Renderer*>(component.get());
    if (renderer && renderer->IsLive()) Add(*renderer);
  }
  for (const SceneObject* child : root.ChildList()) AddTree(*child);
}

void DrawList::AddPart(const Mesh& mesh, size_t part, const Material& material, const Matrix4& toView,
                       std::span<const Matrix4> bones) {
  const auto [first, end] = mesh.PartRange(part);
  const float nearest = view.NearestDepth(mesh.GetBounds(), toView);
  // Such a part would show nothing but the fog's colour. Materials that ignore fog stay.
  const bool lostInFog = view.fog.enabled && material.fog && nearest > view.fog.end;
  if (end <= first || lostInFog || material.Tint().a <= 0) return;

  const bool seeThrough = material.IsSeeThrough();
  // Bones and waves move the vertices beyond the box.
  const bool moves = !bones.empty() || material.waves != 0;
  // With fog from 50, a part that ends at 48 goes without and one that ends at 49.5 gets it.
  const bool fogged = view.fog.enabled && material.fog &&
                      (moves || view.FarthestDepth(mesh.GetBounds(), toView) > view.fog.start - kFogMargin);
  // Solid things sort by their nearest point, so that near ones hide far ones early. See-through
  // ones sort by their centre.
  items.push_back(
      {.mesh = &mesh,
       .material = &material,
       .texture = material.texture.get(),
       .toView = toView,
       .first = first,
       .count = end - first,
       .firstBone = static_cast<int>(bonePoses.size()),
       .boneCount = static_cast<int>(bones.size()),
       .queue = material.Queue(),
       .depth = seeThrough ? Dot(toView.TransformPoint(mesh.GetBounds().center), view.forward) : nearest,
       .seeThrough = seeThrough,
       .mirrored = Mirrors(toView),
       .depthTest = material.depthTest,
       .fogged = fogged});
  // Must follow the push above, which took the old size as firstBone.
  bonePoses.insert(bonePoses.end(), bones.begin(), bones.end());
}

void DrawList::BeginQuads(const Texture* texture, Vector3 center, const Material* material,
                          int defaultQueue) {
  // The run starts empty and without a mesh. The AddQuad calls that follow extend it, so no other
  // item may be added in between.
  items.push_back({.texture = texture,
                   .first = static_cast<int>(looseVertices.size()),
                   .queue = material && material->renderQueue >= 0 ? material->renderQueue : defaultQueue,
                   .depth = Dot(center, view.forward),
                   .depthTest = !material || material->depthTest});
}

void DrawList::AddQuad(Vector3 center, Vector3 halfRight, Vector3 halfUp, const Color& color, float glow,
                       const Rect& region) {
  float alpha = Clamp01(color.a);
  // Quads fade out in fog instead of taking its colour: with fog from 50 to 100, one at depth 75
  // keeps half its alpha.
  if (view.fog.enabled) alpha *= 1 - InverseLerp(view.fog.start, view.fog.end, Dot(center, view.forward));
  // Written this way round so that a NaN is dropped too.
  if (!(alpha > 0)) return;
  // The colour is premultiplied. A glow of 1 brings the stored alpha to 0, so blending keeps all
  // of what lies behind and adds to it.
  const Color32 shade = Color32::From((color * alpha).WithAlpha(alpha * (1 - glow)));
  const Vector2 low = region.Min(), high = region.Max();
  const LooseVertex corners[] = {{center - halfRight - halfUp, low, shade},
                                 {center - halfRight + halfUp, {low.x, high.y}, shade},
                                 {center + halfRight + halfUp, high, shade},
                                 {center + halfRight - halfUp, {high.x, low.y}, shade}};
  for (const int corner : {0, 1, 2, 0, 2, 3}) looseVertices.push_back(corners[corner]);
  items.back().count += 6;
}

void DrawList::Sort() {
  // A NaN depth would break the ordering that the sort depends on. Runs that got no quads go too.
  std::erase_if(items, [](const Item& item) { return item.count == 0 || !std::isfinite(item.depth); });
  // Stable, so items that tie keep the order in which they were added.
  std::ranges::stable_sort(items, {}, [](const Item& item) {
    return std::tuple(item.queue, item.seeThrough, item.seeThrough ? -item.depth : item.depth);
  });

  ShareEqualMaterials(items);

  // Each solid item moves up behind the nearest one of its kind.
  std::map<decltype(KindOf({})), size_t> firstOfKind;
  std::vector<std::pair<size_t, size_t>> order;
  for (size_t i = 0; i < items.size(); ++i) {
    // For solids A B A, the pairs are (0,0), (1,1), (0,2), which sort into A A B. See-through
    // items and loose runs are their own group, so their order from far to near holds.
    order.push_back(
        {items[i].seeThrough ? i : firstOfKind.try_emplace(KindOf(items[i]), i).first->second, i});
  }
  std::ranges::sort(order);

  std::vector<Item> sorted;
  std::vector<LooseVertex> vertices;
  for (const auto& [group, index] : order) {
    Item& item = sorted.emplace_back(items[index]);
    if (item.mesh) continue;
    // Each run is copied out in its new order and its start rewritten. Neighbouring runs thus lie
    // end to end, and joined ones can be drawn as a single range.
    const auto start = looseVertices.begin() + std::exchange(item.first, static_cast<int>(vertices.size()));
    vertices.insert(vertices.end(), start, start + item.count);
  }
  items = std::move(sorted);
  looseVertices = std::move(vertices);
}

bool DrawList::CanJoin(const Item& a, const Item& b) {
  if (!a.mesh && !b.mesh) return a.texture == b.texture && a.depthTest == b.depthTest;
  // Bones are set once per draw call, so copies with poses of their own cannot share one.
  return KindOf(a) == KindOf(b) && a.boneCount == 0 && b.boneCount == 0;
}

}  // namespace engine
