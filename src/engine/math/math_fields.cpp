// The field lists and short authored forms of the math types.

#include <charconv>

#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/shapes.h"

namespace engine {

namespace {

Color32 ReadHex(const Document& node) {
  // Six digits get an opaque alpha: "#ff8800" becomes "#ff8800ff" and gives 255, 136, 0, 255.
  const std::string digits = node.Text() + (node.Text().size() == 7 ? "ff" : "");
  const char* end = digits.data() + digits.size();
  uint32_t rgba = 0;
  if (digits.size() != 9 || digits[0] != '#' ||
      std::from_chars(digits.data() + 1, end, rgba, 16).ptr != end) {
    node.Fail("expected a colour such as \"#ff8800\"");
  }
  return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
}

// Shared by both colour types, so that their fields have the same names and order.
template <class AnyColor>
void AddChannels(Fields<AnyColor>& fields) {
  fields.Add("r", &AnyColor::r);
  fields.Add("g", &AnyColor::g);
  fields.Add("b", &AnyColor::b);
  fields.Add("a", &AnyColor::a);
}

template <class AnyVector>
void AddAxes(Fields<AnyVector>& fields) {
  fields.Add("x", &AnyVector::x);
  fields.Add("y", &AnyVector::y);
  // Tested at compile time, so one helper serves types with two, three or four axes.
  if constexpr (requires { &AnyVector::z; }) fields.Add("z", &AnyVector::z);
  if constexpr (requires { &AnyVector::w; }) fields.Add("w", &AnyVector::w);
}

}  // namespace

void Vector2::Describe(Fields<Vector2>& fields) {
  AddAxes(fields);
  // The reader returns true when it has taken the node itself. For any other node it returns false
  // and leaves the value untouched. A single number 2 gives (2, 2).
  fields.ReadWith([](void* value, const Document& node) {
    if (node.IsScalar()) *static_cast<Vector2*>(value) = {node.Float(), node.Float()};
    return node.IsScalar();
  });
}

void Vector3::Describe(Fields<Vector3>& fields) {
  AddAxes(fields);
  fields.ReadWith([](void* value, const Document& node) {
    if (node.IsScalar()) *static_cast<Vector3*>(value) = kOne * node.Float();
    return node.IsScalar();
  });
}

void Vector4::Describe(Fields<Vector4>& fields) { AddAxes(fields); }

void Quaternion::Describe(Fields<Quaternion>& fields) {
  AddAxes(fields);
  fields.ReadWith([](void* value, const Document& node) {
    // Three items are Euler angles, read as a Vector3. A list of four is declined here, as it has
    // one item for each of x, y, z and w.
    const bool isEuler = node.IsList() && node.Items().size() == 3;
    if (isEuler) *static_cast<Quaternion*>(value) = Euler(ReadValue<Vector3>(node));
    return isEuler;
  });
}

void Color::Describe(Fields<Color>& fields) {
  AddChannels(fields);
  fields.ReadWith([](void* value, const Document& node) {
    // The bytes become fractions of 255, so "88" gives 136 / 255, about 0.533.
    if (node.IsScalar()) *static_cast<Color*>(value) = ReadHex(node).ToColor();
    return node.IsScalar();
  });
}

void Color32::Describe(Fields<Color32>& fields) {
  AddChannels(fields);
  fields.ReadWith([](void* value, const Document& node) {
    // Keeps the parsed bytes as they are, with no detour through float.
    if (node.IsScalar()) *static_cast<Color32*>(value) = ReadHex(node);
    return node.IsScalar();
  });
}

void Bounds::Describe(Fields<Bounds>& fields) {
  fields.Add("center", &Bounds::center);
  fields.Add("size", &Bounds::size);
}

void Rect::Describe(Fields<Rect>& fields) {
  // Adds x and y, so the order is x, y, width, height.
  AddAxes(fields);
  fields.Add("width", &Rect::width);
  fields.Add("height", &Rect::height);
}

void Keyframe::Describe(Fields<Keyframe>& fields) {
  fields.Add("time", &Keyframe::time);
  fields.Add("value", &Keyframe::value);
  fields.Add("inTangent", &Keyframe::inTangent);
  fields.Add("outTangent", &Keyframe::outTangent);
}

void Curve::Describe(Fields<Curve>& fields) {
  fields.Add("keys", &Curve::keys);
  fields.Add("preWrap", &Curve::preWrap);
  fields.Add("postWrap", &Curve::postWrap);
  fields.ReadWith([](void* value, const Document& node) {
    // A bare list sets the keys alone and leaves both wrap modes as they were. The keys are stored
    // in the order given, so they must be listed by ascending time for Evaluate to find its span.
    if (node.IsList()) static_cast<Curve*>(value)->keys = ReadValue<std::vector<Keyframe>>(node);
    return node.IsList();
  });
}

}  // namespace engine
