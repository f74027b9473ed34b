#include "foundation/inhouse/text_form.h"

#include <fmt/core.h>

#include "engine/core/type.h"
#include "engine/scene/component.h"

namespace tamber {
namespace {

std::string Tuple(auto... numbers) { return '(' + engine::Join({engine::FloatText(numbers)...}, ", ") + ')'; }

}  // namespace

std::string TextForm(engine::Vector2 vector) { return Tuple(vector.x, vector.y); }
std::string TextForm(engine::Vector3 vector) { return Tuple(vector.x, vector.y, vector.z); }
std::string TextForm(const engine::Quaternion& rotation) {
  return Tuple(rotation.x, rotation.y, rotation.z, rotation.w);
}
std::string TextForm(const engine::SceneObject& object) { return object.name; }

std::string ComponentText(const engine::Component& component) {
  return fmt::format("{} ({})", component.Object().name, engine::PlainName(typeid(component)));
}

}  // namespace tamber
