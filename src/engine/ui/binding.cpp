// A reference field of an interface object that its template leaves unset takes the descendant of its own
// name. One that finds none, and that is not marked optional, is a template that lacks what its component
// needs, as a file cut short leaves it: it is refused rather than failing at its first use.

#include "engine/scene/registry.h"
#include "engine/scene/template_hooks.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

bool HoldsReferences(const Type& type) {
  if (type.kind == Type::Kind::List)
    return type.element().kind != Type::Kind::List && HoldsReferences(type.element());
  if (type.kind != Type::Kind::Record) return type.kind == Type::Kind::Reference;
  return std::ranges::any_of(type.fields,
                             [](const Field& field) { return field.type().kind == Type::Kind::Reference; });
}

/// At the object, else at the first fitting component on or under it.
bool Point(const Type& type, void* reference, SceneObject& object) {
  return type.point(reference, &object) ||
         std::ranges::any_of(object.ComponentList(),
                             [&](const auto& own) { return type.point(reference, own.get()); }) ||
         std::ranges::any_of(object.ChildList(),
                             [&](SceneObject* child) { return Point(type, reference, *child); });
}

/// Hears a needed reference that stays unset.
using Lacking = std::function<void(const Field& field)>;

void BindFields(const Type& type, void* record, SceneObject& scope, const Lacking& lacking);

void Bind(const Type& type, void* value, SceneObject& object) {
  if (type.kind == Type::Kind::Record) return BindFields(type, value, object, nullptr);
  if (type.kind == Type::Kind::Reference) {
    if (!type.target(value)) Point(type, value, object);
    return;
  }
  const std::vector<SceneObject*>& children = object.ChildList();
  if (type.size(value) == 0) type.resize(value, children.size());
  for (size_t i = 0; i < std::min(type.size(value), children.size()); ++i) {
    Bind(type.element(), type.at(value, i), *children[i]);
  }
}

void BindFields(const Type& type, void* record, SceneObject& scope, const Lacking& lacking) {
  for (const Field& field : type.fields) {
    if (!HoldsReferences(field.type())) continue;
    if (const Ref<SceneObject> named = scope.FindDescendant(field.name)) {
      Bind(field.type(), field.In(record), *named);
    } else if (lacking && field.type().kind == Type::Kind::Reference && !field.FindMark("optional") &&
               !field.type().target(field.In(record))) {
      lacking(field);
    }
  }
}

void BindTree(SceneObject& object, const TemplateFail& fail) {
  if (object.Find<UiRect>()) {
    for (const auto& component : object.ComponentList()) {
      BindFields(component->GetType(), RecordOf(*component), object, [&](const Field& field) {
        fail(*component,
             fmt::format("{} is unset, and nothing under {} is named so", field.name, object.Path()));
      });
    }
  }
  for (SceneObject* child : object.ChildList()) BindTree(*child, fail);
}

[[maybe_unused]] const bool kRegistered = RegisterTemplateFinisher(BindTree);

}  // namespace
}  // namespace engine
