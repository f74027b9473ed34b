// The short keys of interface objects in templates, as docs/content.md lists them. They apply in written
// order.

#include "engine/core/environment.h"
#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/scene/template_hooks.h"
#include "engine/ui/containers.h"

namespace engine {
namespace {

// One number serves for both axes: 8 reads as {8, 8}.
Vector2 Pair(const Document& value) {
  return value.IsScalar() ? Vector2{value.Float(), value.Float()} : ReadValue<Vector2>(value);
}

// A scalar is an alignment name here, not a number: TopRight gives {1, 1}. Any other point is
// written as a pair.
Vector2 Fractions(const Document& value) {
  return value.IsScalar() ? AlignFractions(ReadValue<Align>(value)) : Pair(value);
}

/// The object's own, or that of the part so named which it inherited from a template.
template <class T>
T& OwnOrPart(SceneObject& object, std::string_view part) {
  UiRect::Of(object);
  // A component on the object itself wins over the named part. With neither, the component is
  // added to the object.
  const Ref<SceneObject> inherited = object.Find<T>() ? nullptr : object.FindDescendant(part);
  return *(inherited ? *inherited : object).FindOrAdd<T>();
}

void At(SceneObject& object, const Document& value) { UiRect::Of(object).SetAnchoredPosition(Pair(value)); }

void Size(SceneObject& object, const Document& value) { UiRect::Of(object).SetExtraSize(Pair(value)); }

// Writes the field alone: the position is not adjusted to keep the rectangle where it was.
void Pivot(SceneObject& object, const Document& value) { UiRect::Of(object).pivot = Fractions(value); }

void Anchor(SceneObject& object, const Document& value) {
  UiRect& rect = UiRect::Of(object);
  const Vector2 point = Fractions(value);
  // An axis that is stretched keeps its anchors. After a stretch along x, the anchor Top moves
  // only y, to 1.
  if (rect.anchorMin.x == rect.anchorMax.x) rect.anchorMin.x = rect.anchorMax.x = point.x;
  if (rect.anchorMin.y == rect.anchorMax.y) rect.anchorMin.y = rect.anchorMax.y = point.y;
}

// Insets of 10, 20, 30, 40 give an extra size of {-40, -60}. With the pivot in the middle the
// position is {10, 40} + {-20, -30} = {-10, 10}, which leaves 10 free on the left and 40 at the
// bottom. The pivot is read here, so one written after the insets is not reckoned with.
void Inset(UiRect& rect, Vector4 insets) {
  const auto [left, top, right, bottom] = insets;
  const Vector2 extra{-left - right, -top - bottom};
  // The anchors come first, because the size and position setters below work from them.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.SetExtraSize(extra);
  rect.SetAnchoredPosition(Vector2{left, bottom} + Scale(extra, rect.pivot));
}

// Takes a list of insets (left, top, right, bottom), "none", one axis, "all", or one number as the
// inset of all four sides.
void Stretch(SceneObject& object, const Document& value) {
  UiRect& rect = UiRect::Of(object);
  if (value.IsList()) return Inset(rect, ReadValue<Vector4>(value));
  if (value.Text() == "none") {
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  } else if (value.Text() == "x" || value.Text() == "y") {
    // A pointer to the member lets the same lines serve both axes. The other axis keeps its
    // anchors and extra size.
    const auto axis = value.Text() == "x" ? &Vector2::x : &Vector2::y;
    Vector2 extra = rect.ExtraSize();
    rect.anchorMin.*axis = extra.*axis = 0;
    rect.anchorMax.*axis = 1;
    rect.SetExtraSize(extra);
  } else {
    const float inset = value.Text() == "all" ? 0 : value.Float();
    Inset(rect, {inset, inset, inset, inset});
  }
}

void Show(Picture& picture, const Document& value) {
  picture.sprite = Sprite::FromContent(value);
  const UiRect& rect = picture.GetRect();
  // The sprite's own size is only a default: a size already given stays, and so does one taken
  // from an earlier sprite.
  if (!rect.IsStretched() && rect.ExtraSize() == Vector2{}) picture.SetNativeSize();
}

void Image(SceneObject& object, const Document& value) { Show(OwnOrPart<Picture>(object, "Face"), value); }

void Icon(SceneObject& object, const Document& value) {
  const Ref<SceneObject> part = object.FindDescendant("Icon");
  // Unlike an image, an icon is never put on the object itself, so a template without that part is
  // an error.
  if (!part) value.Fail("the object inherits no part named Icon");
  Show(*part->FindOrAdd<Picture>(), value);
}

void Paint(SceneObject& object, const Document& value) {
  Picture& picture = OwnOrPart<Picture>(object, "Face");
  // Without this a picture that has no sprite would not be drawn, and the colour would not show.
  picture.solid = true;
  picture.color = ReadValue<Color>(value);
}

Label& LabelOf(SceneObject& object) { return OwnOrPart<Label>(object, "Text"); }

void Text(SceneObject& object, const Document& value) {
  LabelOf(object).text = value.IsNull() ? "" : value.Text();
}

void FontSize(SceneObject& object, const Document& value) { LabelOf(object).fontSize = value.Int(); }

void AlignText(SceneObject& object, const Document& value) {
  LabelOf(object).align = ReadValue<Align>(value);
}

void Tint(SceneObject& object, const Document& value) {
  // The graphic has to exist by now. Keys apply in written order, so the colour comes after the
  // text or image unless the object inherited one.
  const Ref<Graphic> graphic = object.FindInChildren<Graphic>(Search::IncludeInactive);
  if (!graphic) value.Fail("needs a text or an image before it");
  graphic->color = ReadValue<Color>(value);
}

Control& ControlOf(SceneObject& object) {
  UiRect::Of(object);
  // Any kind of control already there is used; a Button is only the fallback.
  const Ref<Control> control = object.Find<Control>();
  return control ? *control : *object.Add<Button>();
}

void Click(SceneObject& object, const Document& value) {
  ControlOf(object).action = ReadValue<Action>(value);
}

void Focus(SceneObject& object, const Document& value) {
  ControlOf(object).focus = ReadValue<Control::Focus>(value);
}

// Zero columns stand for a single row and one for a single column; a grid passes its own number.
void LineUp(SceneObject& object, int columns, Vector2 gap) {
  UiRect::Of(object);
  Lineup& lineup = *object.FindOrAdd<Lineup>();
  lineup.columns = columns;
  lineup.gap = gap;
}

void Row(SceneObject& object, const Document& value) { LineUp(object, 0, Pair(value)); }

void Column(SceneObject& object, const Document& value) { LineUp(object, 1, Pair(value)); }

void Grid(SceneObject& object, const Document& value) {
  const std::vector<Document>& numbers = value.Items();
  if (numbers.size() < 2) value.Fail("needs [columns, gap] or [columns, gap across, gap down]");
  // The last number doubles as the gap down: [3, 8] gives gaps of {8, 8} and [3, 8, 12] gives {8,
  // 12}.
  LineUp(object, numbers[0].Int(), {numbers[1].Float(), numbers.back().Float()});
}

// Declared ahead because the table names it and its body searches the table.
void OnTv(SceneObject& object, const Document& value);

using Apply = void (*)(SceneObject&, const Document&);
constexpr std::pair<std::string_view, Apply> kKeys[] = {
    {"at", At},           {"size", Size},   {"pivot", Pivot},       {"anchor", Anchor},
    {"stretch", Stretch}, {"image", Image}, {"icon", Icon},         {"paint", Paint},
    {"text", Text},       {"color", Tint},  {"fontSize", FontSize}, {"align", AlignText},
    {"click", Click},     {"focus", Focus}, {"row", Row},           {"column", Column},
    {"grid", Grid},       {"tv", OnTv},
};

void OnTv(SceneObject& object, const Document& value) {
  for (const Document& entry : value.Items()) {
    const auto key = std::ranges::find(kKeys, entry.Key(), &std::pair<std::string_view, Apply>::first);
    const bool isPose = entry.Key() == "scale" || entry.Key() == "active";
    if (key == std::end(kKeys) && !isPose) entry.Fail("is no layout key");
    // Tested after the key is looked up, so an unknown key fails on other devices too and not just
    // on a television.
    if (!Env().tv) continue;
    if (!isPose) {
      key->second(object, entry);
    } else if (entry.Key() == "scale") {
      object.SetLocalScale(Vector3::kOne * entry.Float());
    } else {
      object.SetActive(entry.Bool());
    }
  }
}

// Registers the keys while the program's statics are set up. all_of serves as the loop and goes on
// only while RegisterTemplateKey returns true.
[[maybe_unused]] const bool kRegistered = std::ranges::all_of(kKeys, [](const auto& key) {
  // These build on the node's components and pose.
  const bool last = key.second == Click || key.second == Focus || key.second == OnTv;
  // In the last stage ControlOf can find a control that the node brings itself before it falls
  // back on a Button, and the tv entries override what the other keys have set.
  return RegisterTemplateKey(key.first, key.second, last ? TemplateStage::Last : TemplateStage::First);
});

}  // namespace
}  // namespace engine
