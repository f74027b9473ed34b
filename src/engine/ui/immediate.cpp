/*
 * Gathers the labels, boxes and buttons of a frame in one shared list and paints them as an
 * overlay source. Each public call adds an item through Show, which empties the list at the first
 * call of a new frame. PaintItems then goes through the items in the order of the calls, so later
 * ones lie on top.
 */
#include "engine/ui/immediate.h"

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/input/input.h"
#include "engine/render/overlay.h"
#include "engine/ui/glyphs.h"

namespace engine {
namespace {

constexpr Color kBoxColor{0, 0, 0, 0.6f}, kButtonColor{0.2f, 0.3f, 0.5f, 0.9f};

struct Item {
  Rect area;
  Color backing;
  std::string text;
  Color color = Color::kWhite;
  TextStyle style;
};

struct Sheet {
  int frame = -1;
  std::vector<Item> items;
};

Sheet& TheSheet() {
  static auto* sheet = new Sheet;
  return *sheet;
}

// Flips between measuring from the top and from the bottom: on a screen 600 high, y 10 with height
// 50 becomes y 540.
Rect FromBottomLeft(const Rect& area) {
  return {area.x, Env().screenSize.y - area.y - area.height, area.width, area.height};
}

void PaintItems(Overlay& overlay) {
  // The list is emptied only by the next Show, so without this check old items would stay on the
  // screen once the calls cease.
  if (TheSheet().frame != FrameCount()) return;
  for (const Item& item : TheSheet().items) {
    const Rect area = FromBottomLeft(item.area);
    if (item.backing.a > 0) overlay.AddRect(nullptr, area, item.backing);
    EmitGlyphs(LayOutText(item.text, item.style, area.Size()),
               area.Min() + Scale(area.Size(), AlignFractions(item.style.align)),
               {.color = item.color, .outline = 1},
               [&](const std::shared_ptr<Texture>& page, const Rect& quad, const Rect& region,
                   const Color& color) { overlay.AddRect(page, quad, color, region); });
  }
}

void Show(Item item) {
  Sheet& sheet = TheSheet();
  if (sheet.frame < 0) AddOverlaySource(OverlayOrder::OverInterface, PaintItems);
  if (std::exchange(sheet.frame, FrameCount()) != FrameCount()) sheet.items.clear();
  sheet.items.push_back(std::move(item));
}

}  // namespace

void ImmediateLabel(const Rect& area, std::string text, Color color, int fontSize) {
  Show({area, Color::kClear, std::move(text), color, {.fontSize = fontSize, .align = Align::TopLeft}});
}

void ImmediateBox(const Rect& area, std::string text) {
  Show({area, kBoxColor, std::move(text), Color::kWhite, {.fontSize = 20, .align = Align::Top}});
}

bool ImmediateButton(const Rect& area, std::string text) {
  Show({area, kButtonColor, std::move(text), Color::kWhite, {.fontSize = 22}});
  // The pointer is tested against the flipped area, the same one that PaintItems draws.
  return input::PointerWentDown() && FromBottomLeft(area).Contains(input::PointerPosition());
}

}  // namespace engine
