/*
 * Reads document nodes into typed values described at run time. ReadValueIn picks a way by the
 * type's kind and calls itself through ReadRecord, ReadList and ReadField for nested values,
 * passing along the object from which references are looked up by name. What does not fit is
 * refused at the node in question.
 */
#include "engine/scene/value_reader.h"

#include <fmt/core.h>

#include "engine/core/type.h"
#include "engine/io/document.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Searches outward: below the scope, then the scope itself, then the same from its parent, so the
// nearest match wins. Running out of parents gives null. A leading "@" names a template and needs
// no scope.
Ref<SceneObject> FindNamed(Ref<SceneObject> scope, std::string_view name) {
  if (name.starts_with('@')) return FindTemplate(name.substr(1));
  if (!scope || name == ".") return scope;
  if (name == "..") return scope->Parent();
  if (name.starts_with("../")) return FindNamed(scope->Parent(), name.substr(3));
  if (const auto below = scope->FindDescendant(name)) return below;
  return scope->name == name ? scope : FindNamed(scope->Parent(), name);
}

/// Takes the named object, or else the first fitting component on it or below it.
void ReadReference(SceneObject* scope, const Type& type, void* value, const Document& node) {
  if (node.IsNull()) {
    type.point(value, nullptr);
    return;
  }
  const Ref<SceneObject> object = FindNamed(scope, node.Text());
  if (!object) node.Fail(fmt::format("nothing is named \"{}\"", node.Text()));
  if (type.point(value, object.Get())) return;
  for (const Ref<Component>& component : object->FindAllInChildren<Component>(Search::IncludeInactive)) {
    if (type.point(value, component.Get())) return;
  }
  node.Fail(fmt::format("\"{}\" has no {}", node.Text(), type.name));
}

void ReadRecord(SceneObject* scope, const Type& type, void* record, const Document& node) {
  const std::vector<Document>& items = node.Items();
  // A list gives fields by position: two values for a record of three set the first two and leave
  // the third as it was.
  if (node.IsList() && items.size() > type.fields.size()) node.Fail("too many values for a " + type.name);
  for (size_t i = 0; i < items.size(); ++i) {
    if (node.IsList()) {
      ReadValueIn(scope, type.fields[i].type(), type.fields[i].In(record), items[i]);
    } else {
      ReadField(scope, type, record, items[i]);
    }
  }
}

/// A lone value stands for a list of one.
void ReadList(SceneObject* scope, const Type& type, void* list, const Document& node) {
  const std::span<const Document> items = node.IsList() || node.IsNull() ? node.Items() : std::span(&node, 1);
  // Emptied first, so that new elements do not start from the values of old ones.
  type.resize(list, 0);
  type.resize(list, items.size());
  // A list of fixed capacity stops short at the resize; its size is then its limit.
  if (type.size(list) < items.size()) node.Fail(fmt::format("at most {} values fit", type.size(list)));
  for (size_t i = 0; i < items.size(); ++i) ReadValueIn(scope, type.element(), type.at(list, i), items[i]);
}

}  // namespace

void ReadField(SceneObject* scope, const Type& recordType, void* record, const Document& entry) {
  const Field* field = recordType.FindField(entry.Key());
  if (!field) entry.Fail(recordType.name + " has no such field");
  ReadValueIn(scope, field->type(), field->In(record), entry);
}

void ReadValueIn(SceneObject* scope, const Type& type, void* value, const Document& node) {
  // Comes before type.read: an empty entry resets an asset to a newly made value.
  if (type.kind == Type::Kind::Asset && node.IsNull()) return type.copy(value, type.make().get());
  if (type.read && type.read(value, node)) return;
  switch (type.kind) {
    case Type::Kind::Record:
      return ReadRecord(scope, type, value, node);
    case Type::Kind::List:
      return ReadList(scope, type, value, node);
    case Type::Kind::Optional:
      type.resize(value, node.IsNull() ? 0 : 1);
      if (!node.IsNull()) ReadValueIn(scope, type.element(), type.at(value, 0), node);
      return;
    case Type::Kind::Reference:
      return ReadReference(scope, type, value, node);
    default:
      const std::string text = node.IsNull() ? "" : node.Text();
      if (!type.parse(type, value, text)) node.Fail(fmt::format("\"{}\" is not a {}", text, type.name));
  }
}

void ReadValue(const Type& type, void* value, const Document& node) {
  // Without a scope a reference can be read only when it is null or starts with "@".
  ReadValueIn(nullptr, type, value, node);
}

}  // namespace engine
