#pragma once

#include "engine/core/fields.h"
#include "engine/scene/component.h"

namespace engine {

/// A component class that content can name.
struct ComponentClass {
  std::string_view name;
  const std::type_info* cppType;
  const Type& (*type)();
  std::unique_ptr<Component> (*make)();
};

bool RegisterComponent(const ComponentClass& componentClass);
const ComponentClass* FindComponentClass(std::string_view name);
const ComponentClass* FindComponentClass(const std::type_info& cppType);

/// The record that the offsets of `component.GetType().fields` count from.
inline void* RecordOf(Component& component) { return dynamic_cast<void*>(&component); }

}  // namespace engine

/// Makes a component class loadable, cloneable and able to take messages. In its .cpp, inside its namespace.
#define ENGINE_COMPONENT(Class)                                                          \
  [[maybe_unused]] static const bool k##Class##Registered = ::engine::RegisterComponent( \
      {#Class, &typeid(Class), &::engine::TypeOf<Class>,                                 \
       []() -> std::unique_ptr<::engine::Component> { return std::make_unique<Class>(); }});
