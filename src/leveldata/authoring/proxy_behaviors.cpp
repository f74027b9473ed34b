/*
 * Implements the child objects that stand for parts of a record tree: a proxy holds one record,
 * and an array object holds proxies or, when two-level, further array objects. An element's place
 * is the number at the front of its object's name, which sorting, renaming and saving all rely on.
 * When an array notices that its set of children changed, it renumbers them, has the root collect
 * the whole tree and asks for the root's text to be brought up to date. Factories are stored by
 * name and looked up when first needed.
 */
#include "leveldata/authoring/proxy_behaviors.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "leveldata/records/build_records.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using Array = DataSerializableArrayBehavior;
using Proxy = DataSerializableProxyBehavior;

ENGINE_COMPONENT(DataSerializableProxyBehavior)
ENGINE_COMPONENT(DataSerializableArrayBehavior)

namespace {

/// 0 for a name that does not start with one.
int LeadingNumber(std::string_view name) {
  // "12-Tree" and "12" give 12, while "12a" gives 0 because the digits must reach the dash or the
  // end. A number too large for int leaves `number` at 0.
  int number = 0;
  name = name.substr(0, name.find('-'));
  return std::from_chars(name.begin(), name.end(), number).ptr == name.end() ? number : 0;
}

// Compares before writing, so an object already at rest is not touched each frame.
void ResetPose(SceneObject& object, bool position, bool rotation, bool scale) {
  if (position && object.LocalPosition() != Vector3::kZero) object.SetLocalPosition({});
  if (rotation && object.LocalRotation() != Quaternion::kIdentity) object.SetLocalRotation({});
  if (scale && object.LocalScale() != Vector3::kOne) object.SetLocalScale(Vector3::kOne);
}

/// The scheme editors belong to the run, so they are reached by name.
void AddSchemeEditor(SceneObject& object, std::string_view component, std::string_view message) {
  // Where the component class is not registered, the object simply goes without an editor.
  if (!engine::FindComponentClass(component)) return;
  object.Add(component);
  object.Send(message);
}

}  // namespace

void Proxy::Describe(engine::Fields<Proxy>& fields) {
  fields.Extends<DataSerializableBehavior>();
  fields.Add("factoryReflectionType", &Proxy::factoryReflectionType);
}

Ref<Proxy> Proxy::CreateDataSerializableProxy(SceneObject& parent, const RecordPointer& record,
                                              const IDataSerializableFactory& factory, std::string name) {
  SceneObject& object = *SceneObject::Create(std::move(name), parent);
  // The pose must start from the record, because from now on Update copies the pose over the
  // record's fields. Fields the record lacks fall back to the resting pose.
  object.SetLocalPosition(ReflectionUtils::GetFieldValue(record.get(), "position", Vector3::kZero));
  object.SetLocalRotation(ReflectionUtils::GetFieldValue(record.get(), "rotation", Quaternion::kIdentity));
  object.SetLocalScale(ReflectionUtils::GetFieldValue(record.get(), "scale", Vector3::kOne));
  const Ref<Proxy> proxy = object.Add<Proxy>();
  proxy->factory = &factory;
  proxy->factoryReflectionType = factory.Name();
  proxy->dataSerializable = record;
  // Needs the factory and record set above, or the text would be empty. No child objects exist
  // yet, so the record is encoded just as it was given.
  proxy->encodedData = proxy->SaveEncodedData();
  proxy->UpdateName();
  if (record) CreateProxyObjects(object, record);
  // Comes last, so that the group's child objects already exist when its editor receives the
  // message.
  if (dynamic_cast<const ObstacleGroupFactory*>(&factory))
    AddSchemeEditor(object, "ObstacleGroup", "TransObstacleGroup");
  if (dynamic_cast<const BuildGroupFactory*>(&factory))
    AddSchemeEditor(object, "BuildGroupNew", "TransBuildGroup");
  return proxy;
}

// Only the name survives storing, so the pointer is looked up on first use.
const IDataSerializableFactory* Proxy::GetFactory() {
  if (!factory) factory = FindFactory(factoryReflectionType);
  return factory;
}

void Proxy::Update() {
  DataSerializableBehavior::Update();
  if (!dataSerializable) return;
  const CustomDataSerializableBehavior* custom = GetCustomDataSerializableBehavior();
  // The second parameter only supplies the type to look for; its value is ignored.
  const auto lacks = [this]<class Value>(std::string_view name, const Value&) {
    return !GetField(name, engine::TypeOf<Value>());
  };
  // Parts of the pose that may not be changed snap back to rest. A custom behaviour decides this
  // alone; without one, the record's fields do. A record with a position but no scale can be
  // moved, yet scaling it springs back to 1.
  ResetPose(Object(), custom ? !custom->UsePosePosition() : lacks("position", Vector3()),
            custom ? !custom->UsePoseRotation() : lacks("rotation", Quaternion()),
            custom ? !custom->UsePoseScale() : lacks("scale", Vector3()));
}

bool Proxy::IsInsideArray() const { return Object().Parent() && Object().Parent()->Find<Array>(); }

void Proxy::UpdateName() {
  // Outside an array the name is how the parent finds this field's object, so it must stay as it
  // is.
  if (!IsInsideArray()) return;
  Init();
  // Keeps the number and renews the class: "3-Old" holding a record of class Tree becomes
  // "3-Tree".
  Object().name = fmt::format("{}-{}", LeadingNumber(Object().name),
                              dataSerializable ? engine::PlainName(typeid(*dataSerializable)) : "null");
}

// The list of known children is not stored, so after loading every child counts as new and the
// first Step does a full refresh.
void Array::Describe(engine::Fields<Array>& fields) {
  fields.RunsInEditMode();
  fields.Add("factoryReflectionType", &Array::factoryReflectionType);
  fields.Add("isArray2", &Array::isArray2);
}

Ref<Array> Array::CreateDataSerializableArray(SceneObject& parent, const IDataSerializableFactory& factory,
                                              std::string name, bool isArray2) {
  const Ref<Array> array = SceneObject::Create(std::move(name), parent)->Add<Array>();
  array->factory = &factory;
  array->factoryReflectionType = factory.Name();
  array->isArray2 = isArray2;
  return array;
}

// Compares numbers, not text, so 10 comes after 9.
int Array::ProxyObjectNameSorter(const Proxy& a, const Proxy& b) {
  const int first = LeadingNumber(a.Object().name), second = LeadingNumber(b.Object().name);
  return (first > second) - (first < second);
}

void Array::UpdateFactory() {
  if (!factory) factory = FindFactory(factoryReflectionType);
}

std::vector<Ref<Proxy>> Array::GetSortedProxies() const {
  std::vector<Ref<Proxy>> proxies;
  for (const SceneObject* child : Object().ChildList()) {
    if (const Ref<Proxy> proxy = child->Find<Proxy>()) proxies.push_back(proxy);
  }
  // Stable, so proxies with the same number, or with none, keep their order among the children.
  std::ranges::stable_sort(proxies,
                           [](Ref<Proxy> a, Ref<Proxy> b) { return ProxyObjectNameSorter(*a, *b) < 0; });
  return proxies;
}

// Closes gaps without changing the order: "2-A" and "5-B" become "0-A" and "1-B". The sorted list
// is taken once, so renaming during the loop cannot disturb it.
void Array::RenameProxyObjects() const {
  int position = 0;
  for (const Ref<Proxy>& proxy : GetSortedProxies()) {
    proxy->Object().name = std::to_string(position++);
    proxy->UpdateName();
  }
}

Ref<Proxy> Array::AddEmptyProxy() {
  UpdateFactory();
  // Renumbering first leaves the existing proxies at 0 upwards, so the child count is the next
  // free number.
  RenameProxyObjects();
  if (!factory) return nullptr;
  const IDataSerializableFactory::TypeNames types = factory->GetTypes();
  // With a single possible type the record is made at once; otherwise the proxy starts unset.
  const RecordPointer record = types.size() == 1 ? factory->GetInstance(types[0].first) : nullptr;
  return Proxy::CreateDataSerializableProxy(Object(), record, *factory, Object().ChildCount());
}

Ref<Array> Array::AddEmptyArray() {
  UpdateFactory();
  if (!factory) return nullptr;
  return CreateDataSerializableArray(Object(), *factory,
                                     fmt::format("{}-{}", Object().ChildCount(), Object().name), false);
}

void Array::CreateProxyObjects(const std::vector<RecordPointer>& records) {
  UpdateFactory();
  // Checked before anything is removed, so children that could not be rebuilt are left standing.
  if (!factory) return;
  RemoveProxyObjects();
  for (int i = 0; i < std::ssize(records); ++i) {
    // A null record gets no object but still uses up its number: {a, null, b} gives objects 0 and
    // 2.
    if (records[i]) Proxy::CreateDataSerializableProxy(Object(), records[i], *factory, i);
  }
}

std::vector<RecordPointer> Array::SaveProxyObjects(bool isSaveButton) const {
  std::vector<RecordPointer> records;
  for (const Ref<Proxy>& proxy : GetSortedProxies()) {
    proxy->Init();
    const IDataSerializable* record = proxy->GetDataSerializable().get();
    // Unset proxies are left out, so the saved list can be shorter than the row of objects.
    if (!record) continue;
    // The scheme editors write back before the proxy's children are collected below, so that the
    // collection includes their edits.
    if (isSaveButton && proxy->Object().ChildCount() > 0) {
      if (dynamic_cast<const ObstacleGroupData*>(record)) proxy->Object().Send("SerializeObstacles");
      if (dynamic_cast<const BuildGroupData*>(record)) proxy->Object().Send("SerializeBuilds");
    }
    proxy->SaveProxyObjects(isSaveButton);
    // Asks for the record again instead of reusing `record`, so one replaced during the steps
    // above is the one kept.
    records.push_back(proxy->GetDataSerializable());
  }
  return records;
}

// Answers whether the set of children changed since the last call. Reordering or renaming them
// alone does not count.
bool Array::TakeNoteOfChildren() {
  const auto standsForSomething = [](const SceneObject& child) {
    return child.Find<Proxy>() || child.Find<Array>();
  };
  // Forgets children that were destroyed, moved to another parent or stripped of their component.
  // The null test must come first.
  bool changed = std::erase_if(knownChilds, [&](Ref<SceneObject> child) {
                   return !child || child->Parent().Get() != &Object() || !standsForSomething(*child);
                 }) > 0;
  for (const Ref<SceneObject>& child : Object().Children()) {
    if (!standsForSomething(*child) || std::ranges::count(knownChilds, child)) continue;
    knownChilds.push_back(child);
    changed = true;
  }
  return changed;
}

void Array::Step() {
  if (engine::Env().playing) return;
  // Records store only their own local pose, so any offset on the array object would be lost on
  // saving.
  ResetPose(Object(), true, true, true);
  if (!TakeNoteOfChildren()) return;
  if (const Ref<DataSerializableBehavior> root = GetParentDataSerializableBehavior()) {
    // Numbers are settled before the root collects, as they decide the order of the saved records.
    RenameProxyObjects();
    root->SaveProxyObjects(false);
    root->UpdateEncodedDataThroughSerializedObject();
  }
  for (size_t i = 0; i < knownChilds.size(); ++i) {
    if (const auto holder = knownChilds[i]->Find<DataSerializableBehavior>()) {
      holder->Update();
    } else {
      // Rows hold no record and are named by their place here: with row 0 gone, "1-Rows" becomes
      // "0-Rows".
      knownChilds[i]->name = fmt::format("{}-{}", i, Object().name);
    }
  }
}

}  // namespace tamber
