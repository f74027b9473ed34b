// Deep copies of object trees, made from the components' field lists.

#include <algorithm>
#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

using CopyTable = std::vector<std::pair<const Entity*, Entity*>>;

// Tells whether a walk through a value of this type could meet a reference. The answer is
// remembered per type, and a needless true costs only a wasted walk.
bool MayHoldReferences(const Type& type) {
  static auto& known = *new std::unordered_map<const Type*, bool>;
  // A type that contains itself counts as holding references while it is being examined.
  if (const auto [entry, isNew] = known.emplace(&type, true); !isNew) return entry->second;
  const bool holds =
      type.kind == Type::Kind::Reference || (type.element && MayHoldReferences(type.element())) ||
      std::ranges::any_of(type.fields, [](const Field& f) { return MayHoldReferences(f.type()); });
  // Looked up afresh because the recursive calls may have added entries and invalidated the
  // iterator.
  return known[&type] = holds;
}

/// Points each reference whose target was copied at the copy. `copies` is sorted by original.
void Redirect(const Type& type, void* value, const CopyTable& copies) {
  if (!MayHoldReferences(type)) return;
  if (type.kind == Type::Kind::Reference) {
    const Entity* target = type.target(value);
    // A target outside the copied tree is not found and stays as it was. If a component points at
    // a child and at an object elsewhere, its copy points at the child's copy and at that same
    // outside object.
    const auto found = std::ranges::lower_bound(copies, target, {}, &CopyTable::value_type::first);
    if (found != copies.end() && found->first == target) type.point(value, found->second);
  } else if (type.element) {
    // Resizing also gives the copy a record of its own where it shared the original's.
    type.resize(value, type.size(value));
    for (size_t i = 0; i < type.size(value); ++i) Redirect(type.element(), type.at(value, i), copies);
  } else {
    for (const Field& field : type.fields) Redirect(field.type(), field.In(value), copies);
  }
}

// Copies the listed fields, so references still point at the originals until Redirect runs. On
// null the caller leaves this component out and goes on.
std::unique_ptr<Component> CopyFields(Component& original) {
  const ComponentClass* componentClass = FindComponentClass(typeid(original));
  if (!componentClass) {
    ReportFault("cannot copy the unregistered component " + PlainName(typeid(original)));
    return nullptr;
  }
  std::unique_ptr<Component> copy = componentClass->make();
  for (const Field& field : componentClass->type().fields) {
    field.type().copy(field.In(RecordOf(*copy)), field.In(RecordOf(original)));
  }
  // Comes before Attach, while the copy has no object, so that no callback is made.
  copy->SetEnabled(original.IsEnabled());
  return copy;
}

}  // namespace

SceneObject& Lifecycle::CopyTree(const SceneObject& original, Copies& copies) {
  SceneObject& copy = NewDormantObject(original.name);
  copies.emplace_back(&original, &copy);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf = original.activeSelf;
  copy.localPosition = original.localPosition;
  copy.localRotation = original.localRotation;
  copy.localScale = original.localScale;

  for (const auto& component : original.components) {
    if (std::unique_ptr<Component> twin = CopyFields(*component)) {
      // Recorded before the move below empties `twin`; the component itself keeps its address.
      copies.emplace_back(component.get(), twin.get());
      copy.Attach(std::move(twin));
    }
  }
  for (const SceneObject* child : original.children) {
    // Link ends the child's dormancy, yet the child stays inactive because its flag follows a
    // parent that is not active.
    if (!child->dying) Link(CopyTree(*child, copies), &copy);
  }
  return copy;
}

// Works in passes: the whole tree is built, then references are redirected, since one may point at
// something copied later, and last WhenCopied runs on finished copies. The caller still has to
// link and refresh the result.
SceneObject& Lifecycle::Copy(const SceneObject& original) {
  Copies inTreeOrder;
  SceneObject& root = CopyTree(original, inTreeOrder);
  // Redirect's binary search needs the order by original, while the callbacks keep tree order.
  Copies sorted = inTreeOrder;
  std::ranges::sort(sorted);

  // Leaves components only, which the casts below rely on. `sorted` keeps the objects, so
  // references to them are redirected too.
  std::erase_if(inTreeOrder, [](const auto& pair) { return typeid(*pair.second) == typeid(SceneObject); });
  for (const auto& [_, entity] : inTreeOrder) {
    auto& component = static_cast<Component&>(*entity);
    Redirect(component.GetType(), RecordOf(component), sorted);
  }
  for (const auto& [source, entity] : inTreeOrder) {
    static_cast<Component*>(entity)->WhenCopied(static_cast<const Component&>(*source));
  }
  return root;
}

}  // namespace engine
