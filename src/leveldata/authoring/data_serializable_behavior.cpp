/*
 * Keeps three forms of one record tree in step while a level is edited: the record in memory, its
 * Base64 text and a tree of child objects. Init decodes the text, CreateProxyObjects spreads the
 * record over child objects, and SaveProxyObjects collects them back into it before encoding. In
 * each editing frame the object's pose goes into the record, then the record class's custom
 * behaviour has its turn, and a change is passed to the editor hook. Child objects are tied to
 * record fields by name alone.
 */
#include "leveldata/authoring/data_serializable_behavior.h"

#include <cctype>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "foundation/string_util.h"
#include "leveldata/authoring/proxy_behaviors.h"
#include "leveldata/data_serializer.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using Array = DataSerializableArrayBehavior;
using Custom = CustomDataSerializableBehavior;
using Proxy = DataSerializableProxyBehavior;

ENGINE_COMPONENT(DataSerializableBehavior)

namespace {

// The child's name is the only link to the field, so a renamed child is no longer found. The
// result is null when the child is missing or lacks the component.
template <class Behavior>
Ref<Behavior> ChildFor(const SceneObject& parent, const DataSerializableArrayInfo& info) {
  const Ref<SceneObject> child = parent.FindChild(info.niceFieldName);
  return child ? child->Find<Behavior>() : nullptr;
}

void CreateArrayObject(SceneObject& parent, const DataSerializableArrayInfo& info) {
  const DataSerializable& attribute = info.field->attribute;
  const bool twoLevels = info.field->shape == RecordField::Shape::Array2;
  const RecordRows rows = info.Get();
  // A flat array arrives as a single row, so it is empty when row 0 is. A two-level array is empty
  // only when it has no rows.
  const bool empty = rows.empty() || (!twoLevels && rows[0].empty());
  // An empty array still gets an object if it is editable, so that the author has somewhere to add
  // the first element.
  if (!attribute.visible || (empty && !attribute.editable)) return;

  Ref<Array> array = ChildFor<Array>(parent, info);
  if (!array)
    array = Array::CreateDataSerializableArray(parent, *attribute.factory, info.niceFieldName, twoLevels);
  // Old rows must go first, because AddEmptyArray below appends a new row each time. A flat array
  // needs no such step: its CreateProxyObjects clears the children itself.
  if (twoLevels) array->RemoveProxyObjects();
  for (const std::vector<RecordPointer>& row : rows)
    (twoLevels ? array->AddEmptyArray() : array)->CreateProxyObjects(row);
}

}  // namespace

// The record is not among the stored fields; after loading it is rebuilt from `encodedData`.
void DataSerializableBehavior::Describe(engine::Fields<DataSerializableBehavior>& fields) {
  fields.RunsInEditMode();
  fields.Add("encodedData", &DataSerializableBehavior::encodedData);
  fields.Add("isShowGizmos", &DataSerializableBehavior::isShowGizmos);
}

// Cheap to repeat, so methods that need the record call it first. While the text is empty nothing
// gets held, and each call tries again.
void DataSerializableBehavior::Init() {
  if (!GetDataSerializable()) UpdateData();
}

// Empty text or an absent factory clears the held record instead of keeping the old one.
void DataSerializableBehavior::LoadEncodedData(const std::string& data) {
  if (data.empty() || !GetFactory()) return SetDataSerializable(nullptr);
  SetDataSerializable(DataSerializer::Deserialize(StringUtil::DecodeFrom64ToByteArray(data), *GetFactory()));
}

// Returns the text without storing it, so the caller must assign it to `encodedData`. Without a
// factory or a record the result is empty.
std::string DataSerializableBehavior::SaveEncodedData() {
  if (!GetFactory() || !GetDataSerializable()) return {};
  SaveProxyObjects(false);
  return StringUtil::EncodeTo64(DataSerializer::Serialize(*GetDataSerializable(), GetFactory()));
}

const RecordField* DataSerializableBehavior::GetField(std::string_view name, const engine::Type& type) {
  Init();
  return ReflectionUtils::GetField(GetDataSerializable().get(), name, type);
}

// The search begins at the parent, so the object's own component is never the answer.
Ref<DataSerializableBehavior> DataSerializableBehavior::FindAbove(
    const SceneObject& object, bool (*accepts)(DataSerializableBehavior&)) {
  for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    const Ref<DataSerializableBehavior> holder = above->Find<DataSerializableBehavior>();
    if (holder && accepts(*holder)) return holder;
  }
  return nullptr;
}

Ref<DataSerializableBehavior> DataSerializableBehavior::FindRootAbove(const SceneObject& object) {
  return FindAbove(object, [](DataSerializableBehavior& above) { return !dynamic_cast<Proxy*>(&above); });
}

Ref<DataSerializableBehavior> DataSerializableBehavior::GetParentDataSerializableBehavior() const {
  return dynamic_cast<const Proxy*>(this) ? FindRootAbove(Object()) : nullptr;
}

std::string DataSerializableBehavior::NiceFieldName(std::string_view name) {
  std::string nice;
  // Each capital after the first letter gets its own space, so "useURL" gives "Use U R L". The
  // unsigned type matters because isupper and toupper are undefined for negative values.
  for (const unsigned char letter : name) {
    if (!nice.empty() && std::isupper(letter)) nice += ' ';
    nice += static_cast<char>(nice.empty() ? std::toupper(letter) : letter);
  }
  return nice;
}

void DataSerializableBehavior::Step() {
  Update();
  DrawInterface();
}

void DataSerializableBehavior::Update() {
  if (engine::Env().playing) return;
  // This comes before the record is read because it runs Init, which may decode the record.
  Custom* custom = GetCustomDataSerializableBehavior();
  RecordPointer record = GetDataSerializable();
  if (!record) return;
  bool dirty = false;
  UpdateDataFromPose(*record, dirty);
  // The behaviour sees the pose already copied in. A different record returned here is kept only
  // if `dirty` is set.
  if (custom) record = custom->Update(*this, record, dirty);
  if (!dirty) return;
  SetDataSerializable(record);
  UpdateEncodedDataThroughSerializedObject();
  // A proxy's record is a part of the root's tree, so the root's text is out of date too.
  if (const auto root = GetParentDataSerializableBehavior()) root->UpdateEncodedDataThroughSerializedObject();
}

// Fields the record lacks are skipped. `dirty` is raised only on a real difference, so an object
// at rest is not encoded again each frame, and it is never lowered here.
void DataSerializableBehavior::UpdateDataFromPose(IDataSerializable& record, bool& dirty) const {
  const auto follow = [&]<class Value>(std::string_view name, const Value& master) {
    Value* value = ReflectionUtils::FindValue<Value>(&record, name);
    if (!value || *value == master) return;
    *value = master;
    dirty = true;
  };
  follow("position", Object().LocalPosition());
  follow("scale", Object().LocalScale());
  // An object made from an unset rotation stands unturned.
  follow("rotation", Object().LocalRotation().Normalized());
}

void DataSerializableBehavior::UpdateEncodedDataThroughSerializedObject() {
  if (!editorEvent) return engine::LogError("Editor event is not exist!!");
  editorEvent(*this);
}

Custom* DataSerializableBehavior::GetCustomDataSerializableBehavior() {
  UpdateCustomDataSerializableBehavior();
  return lastCustomDataSerializableBehavior.get();
}

void DataSerializableBehavior::UpdateCustomDataSerializableBehavior() {
  Init();
  const RecordPointer record = GetDataSerializable();
  const std::type_info* recordClass = record ? &typeid(*record) : nullptr;
  // The behaviour is cached by record class: another record of the same class keeps it, and its
  // Init does not run again. A null record drops it.
  if (recordClass == lastRecordClass) return;
  // Noted before the behaviour's Init runs, so a call back into this method from there returns at
  // once.
  lastRecordClass = recordClass;
  lastCustomDataSerializableBehavior = CustomDataSerializableBehaviorFactory::GetCustomBehavior(record.get());
  if (lastCustomDataSerializableBehavior) lastCustomDataSerializableBehavior->Init(*this, *record);
}

void DataSerializableBehavior::Draw(bool wanted,
                                    void (Custom::*draw)(DataSerializableBehavior&, IDataSerializable&)) {
  if (engine::Env().playing) return;
  Custom* custom = GetCustomDataSerializableBehavior();
  // A behaviour exists only when a cast of the held record succeeded, so the record is not null
  // here.
  if (wanted && custom) (custom->*draw)(*this, *GetDataSerializable());
}

void DataSerializableBehavior::DrawInterface() { Draw(true, &Custom::DrawInterface); }
void DataSerializableBehavior::DrawAids() { Draw(isShowGizmos, &Custom::DrawAids); }
void DataSerializableBehavior::DrawSelectedAids() { Draw(isShowGizmos, &Custom::DrawSelectedAids); }

// The children are destroyed without being collected, so edits held only in them must be saved
// beforehand.
void DataSerializableBehavior::CreateProxyObjects() {
  RemoveProxyObjects();
  if (const RecordPointer record = GetDataSerializable()) CreateProxyObjects(Object(), record);
}

void DataSerializableBehavior::CreateProxyObjects(SceneObject& parent, const RecordPointer& record) {
  for (const DataSerializableArrayInfo& info : ReflectionUtils::GetArrayFields(record))
    CreateArrayObject(parent, info);
  for (const DataSerializableNonInlineInfo& info : ReflectionUtils::GetNonInlineFields(record)) {
    // A nested record is presented as one row with one element, hence [0][0].
    const RecordPointer nested = info.Get()[0][0];
    // An existing proxy is refreshed in place and its subtree visited here; a new one builds its
    // own subtree as it is created.
    if (const Ref<Proxy> proxy = ChildFor<Proxy>(parent, info)) {
      proxy->SetDataSerializable(nested);
      CreateProxyObjects(proxy->Object(), nested);
    } else {
      Proxy::CreateDataSerializableProxy(parent, nested, *info.field->attribute.factory, info.niceFieldName);
    }
  }
}

void DataSerializableBehavior::RemoveChildren(SceneObject& parent) {
  // Counting down keeps the remaining indexes right while children disappear.
  for (int i = parent.ChildCount() - 1; i >= 0; --i) parent.Child(i)->DestroyNow();
}

void DataSerializableBehavior::SaveProxyObjects(bool isSaveButton) {
  if (const RecordPointer record = GetDataSerializable()) SaveProxyObjects(Object(), record, isSaveButton);
}

void DataSerializableBehavior::SaveProxyObjects(SceneObject& parent, const RecordPointer& record,
                                                bool isSaveButton) {
  for (const DataSerializableArrayInfo& info : ReflectionUtils::GetArrayFields(record)) {
    const Ref<Array> array = ChildFor<Array>(parent, info);
    // A field without a child object keeps its value, so arrays that were hidden or skipped on
    // creation are not wiped by saving.
    if (!array) continue;
    RecordRows rows;
    // In a two-level array each child is a row; in a flat one the array object is itself the only
    // row. Two child rows of three records give 2 x 3, and a flat array of three gives 1 x 3.
    for (const Ref<SceneObject>& holder :
         array->isArray2 ? array->Object().Children() : std::vector<Ref<SceneObject>>{array->Object()}) {
      if (const Ref<Array> row = holder->Find<Array>()) rows.push_back(row->SaveProxyObjects(isSaveButton));
    }
    info.Set(rows);
  }
  for (const DataSerializableNonInlineInfo& info : ReflectionUtils::GetNonInlineFields(record)) {
    const Ref<Proxy> proxy = ChildFor<Proxy>(parent, info);
    if (!proxy) continue;
    // Decodes the proxy's own text into a new record, which then collects the proxy's children.
    // The text must therefore be current by this point.
    proxy->UpdateData();
    if (!proxy->GetDataSerializable()) continue;
    proxy->SaveProxyObjects(isSaveButton);
    info.Set({{proxy->GetDataSerializable()}});
  }
}

// Takes the field's name as declared, not the spaced form used for the child object. The answer is
// null without a record, such an array field or its child.
Ref<Array> DataSerializableBehavior::GetArrayBehavior(std::string_view fieldName) const {
  const RecordPointer record = GetDataSerializable();
  if (!record) return nullptr;
  for (const DataSerializableArrayInfo& info : ReflectionUtils::GetArrayFields(record)) {
    if (info.field->name == fieldName) return ChildFor<Array>(Object(), info);
  }
  return nullptr;
}

}  // namespace tamber
