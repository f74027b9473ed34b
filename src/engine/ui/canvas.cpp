/*
 * Flattens the interface into one list of layers, ordered back to front, that painting and
 * hit-testing share. CollectLayers walks the trees of the enabled canvases; PaintCanvases goes
 * through the list forwards and HitTest backwards, so the pointer meets what was painted last.
 * Positions are in canvas units, with the origin at the centre of the screen. Enabling a canvas
 * makes sure that painting and pointer delivery are hooked into the frame.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/glyphs.h"

#include "engine/core/environment.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/layers.h"
#include "engine/ui/painter.h"
#include "engine/ui/pointer.h"

namespace engine {

ENGINE_COMPONENT(Canvas)

namespace {

std::vector<Canvas*>& LiveCanvases() {
  static auto* live = new std::vector<Canvas*>;
  return *live;
}

// The first live canvas sets the scale for all. The smaller ratio wins, so the reference area
// fits: 1000 by 500 on a 2000 by 1500 screen gives min(2, 3) = 2.
float PixelsPerUnit() {
  const Vector2 reference = LiveCanvases().empty() ? Vector2{} : LiveCanvases().front()->referenceSize;
  if (reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(Env().screenSize.x / reference.x, Env().screenSize.y / reference.y);
}

// `state` is a copy, so what an object hands down reaches its own subtree and not its siblings. A
// renderer below another adds no layer.
void Collect(const SceneObject& object, Inherited state, bool insideModel, std::vector<CanvasLayer>& layers) {
  const size_t first = layers.size();
  for (const auto& component : object.ComponentList()) {
    if (auto* widget = dynamic_cast<Widget*>(component.get())) {
      if (widget->IsLive()) layers.push_back({&object, widget});
    } else if (!insideModel && dynamic_cast<Renderer*>(component.get())) {
      insideModel = true;
      layers.push_back({&object, nullptr});
    }
  }
  const std::span own = std::span(layers).subspan(first);
  // All live widgets of the object act on the state before a layer takes it, so every layer of the
  // object gets the same one.
  for (const CanvasLayer& layer : own) {
    if (layer.widget) layer.widget->HandDown(state);
  }
  for (CanvasLayer& layer : own) layer.state = state;
  for (const SceneObject* child : object.ChildList()) {
    if (child->IsActiveSelf()) Collect(*child, state, insideModel, layers);
  }
}

void PaintCanvases(Overlay& overlay) {
  // Letters set elsewhere, as into a mesh, are set whole.
  const std::shared_ptr<void> unlimited(nullptr, [](void*) { LimitNewGlyphs(false); });
  // The deleter above runs for a null pointer too, so the limit is lifted on leaving, even by a
  // throw.
  LimitNewGlyphs(overlay.partial);
  for (const CanvasLayer& layer : CollectLayers()) {
    if (layer.state.tint.a <= 0) continue;
    Painter painter(overlay, *layer.object, layer.state);
    if (layer.widget) {
      layer.widget->Paint(painter);
    } else {
      painter.Model(*layer.object);
    }
  }
}

}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
  fields.Order(-1001);
  fields.Add("referenceSize", &Canvas::referenceSize);
}

const std::vector<Canvas*>& Canvas::Live() { return LiveCanvases(); }

void Canvas::WhenEnabled() {
  StartInterface();
  LiveCanvases().push_back(this);
}

void Canvas::WhenDisabled() { std::erase(LiveCanvases(), this); }

void StartInterface() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  AddFrameHook(Phase::Pointer, DeliverPointer);
  AddOverlaySource(OverlayOrder::Interface, PaintCanvases);
}

std::vector<CanvasLayer> CollectLayers() {
  const Vector2 size = CanvasSize();
  std::vector<CanvasLayer> layers;
  for (const Canvas* canvas : LiveCanvases()) {
    Collect(canvas->Object(), {.clip = {-size.x / 2, -size.y / 2, size.x, size.y}}, false, layers);
  }
  // Stable, so that layers of equal order stay as the tree gives them, parents before children.
  std::ranges::stable_sort(layers, {}, [](const CanvasLayer& layer) { return layer.state.order; });
  return layers;
}

Vector2 CanvasSize() { return Env().screenSize / PixelsPerUnit(); }

Vector2 ScreenToCanvas(Vector2 pixel) { return (pixel - Env().screenSize / 2) / PixelsPerUnit(); }

Vector2 CanvasToScreen(Vector2 point) { return point * PixelsPerUnit() + Env().screenSize / 2; }

Vector2 CanvasToViewport(Vector2 point) {
  const Vector2 pixel = CanvasToScreen(point);
  return {pixel.x / Env().screenSize.x, pixel.y / Env().screenSize.y};
}

Ref<SceneObject> HitTest(Vector2 pixel) {
  const Vector2 point = ScreenToCanvas(pixel);
  const std::vector<CanvasLayer> layers = CollectLayers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    // A model's layer has no widget, and the cast of null gives null, so it lets the pointer
    // through.
    const auto* area = dynamic_cast<const PointerArea*>(layer->widget);
    if (!area || !layer->state.takesPointer || !layer->state.clip.Contains(point)) continue;
    if (area->GetRect().ContainsCanvasPoint(point)) return area->Object();
  }
  return {};
}

bool IsOverButton(Vector2 pixel) {
  const Ref<SceneObject> hit = HitTest(pixel);
  return hit && hit->FindInParents<Button>();
}

}  // namespace engine
