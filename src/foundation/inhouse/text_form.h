#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/io/text.h"
#include "engine/math/quaternion.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace tamber {

std::string TextForm(engine::Vector2 vector);
std::string TextForm(engine::Vector3 vector);
std::string TextForm(const engine::Quaternion& rotation);
std::string TextForm(const engine::SceneObject& object);
/// "Door (SteamVent)"
std::string ComponentText(const engine::Component& component);

/// How a value reads in a message. A class of our own offers ToString.
template <class T>
std::string TextForm(const T& value) {
  if constexpr (std::convertible_to<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::same_as<T, bool>) {
    return engine::BoolText(value);
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::same_as<T, float>) {
    return engine::FloatText(value);
  } else if constexpr (std::same_as<T, double>) {
    return engine::DoubleText(value);
  } else if constexpr (std::integral<T>) {
    return std::to_string(value);
  } else if constexpr (requires { EnumTableOf(value); }) {
    return engine::EnumName(value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else {
    return ComponentText(value);
  }
}

}  // namespace tamber
