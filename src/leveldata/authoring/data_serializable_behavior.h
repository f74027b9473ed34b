#pragma once

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "leveldata/authoring/custom_data_serializable_behavior.h"
#include "leveldata/authoring/reflection_utils.h"

namespace tamber {

class DataSerializableArrayBehavior;

/// The base of the authoring components. It holds one record tree and keeps it, while it is not being edited,
/// as Base64 text. In play it only decodes that; while editing, its record follows the object's pose, and
/// child objects stand for the record's arrays and nested records.
class DataSerializableBehavior : public engine::Component, public engine::AidDrawer {
 public:
  using EditorEvent = std::function<void(DataSerializableBehavior& changed)>;

  static void Describe(engine::Fields<DataSerializableBehavior>& fields);

  // A subclass holds the record and knows its factory.
  virtual const IDataSerializableFactory* GetFactory() { return nullptr; }
  virtual RecordPointer GetDataSerializable() const { return nullptr; }
  virtual void SetDataSerializable(RecordPointer /*record*/) {}

  /// Decodes unless a record is held.
  void Init();
  void UpdateData() { LoadEncodedData(encodedData); }
  /// Damaged text throws and leaves the held record as it was.
  void LoadEncodedData(const std::string& data);
  /// Collects the child objects first.
  std::string SaveEncodedData();

  /// Null unless the record has an attributed field of that name and type.
  const RecordField* GetField(std::string_view name, const engine::Type& type);
  template <class Value>
  Value GetFieldValue(std::string_view name, const Value& fallback) {
    Init();
    return ReflectionUtils::GetFieldValue(GetDataSerializable().get(), name, fallback);
  }

  /// The nearest component above `object` that holds a T.
  template <class T>
  static engine::Ref<DataSerializableBehavior> FindParentWithDataOfType(const engine::SceneObject& object) {
    return FindAbove(object, [](DataSerializableBehavior& above) {
      return dynamic_cast<T*>(above.GetDataSerializable().get()) != nullptr;
    });
  }
  template <class T>
  engine::Ref<DataSerializableBehavior> FindParentWithDataOfType() const {
    return FindParentWithDataOfType<T>(Object());
  }
  template <class T>
  static std::shared_ptr<T> FindParentDataWithDataOfType(const engine::SceneObject& object) {
    const engine::Ref<DataSerializableBehavior> holder = FindParentWithDataOfType<T>(object);
    return holder ? std::dynamic_pointer_cast<T>(holder->GetDataSerializable()) : nullptr;
  }
  /// This one starts at the grandparent.
  template <class T>
  std::shared_ptr<T> FindParentDataWithDataOfType() const {
    return Object().Parent() ? FindParentDataWithDataOfType<T>(*Object().Parent()) : nullptr;
  }
  /// The nearest component above `object` that is no proxy.
  static engine::Ref<DataSerializableBehavior> FindRootAbove(const engine::SceneObject& object);
  /// That, for a proxy; none for any other component.
  engine::Ref<DataSerializableBehavior> GetParentDataSerializableBehavior() const;

  /// "localPosition" gives "Local Position".
  static std::string NiceFieldName(std::string_view name);

  // While editing.
  /// The work of one frame.
  virtual void Update();
  virtual void DrawInterface();
  void DrawAids() override;
  void DrawSelectedAids() override;
  /// The object's pose is the master copy of the record's "position", "scale" and "rotation".
  void UpdateDataFromPose(IDataSerializable& record, bool& dirty) const;
  void UpdateEncodedDataThroughSerializedObject();
  /// For the held record's class, or null.
  CustomDataSerializableBehavior* GetCustomDataSerializableBehavior();
  void UpdateCustomDataSerializableBehavior();

  // The child objects.
  void CreateProxyObjects();
  static void CreateProxyObjects(engine::SceneObject& parent, const RecordPointer& record);
  void RemoveProxyObjects() const { RemoveChildren(Object()); }
  static void RemoveChildren(engine::SceneObject& parent);
  /// The save button also has the scheme editors write their edits back.
  void SaveProxyObjects(bool isSaveButton);
  static void SaveProxyObjects(engine::SceneObject& parent, const RecordPointer& record, bool isSaveButton);
  engine::Ref<DataSerializableArrayBehavior> GetArrayBehavior(std::string_view fieldName) const;

  /// The authoring tool's hook, which brings a changed component's `encodedData` up to date.
  static inline EditorEvent editorEvent;

  std::string encodedData;
  bool isShowGizmos = false;

 protected:
  void WhenCreated() override { Init(); }

 private:
  static engine::Ref<DataSerializableBehavior> FindAbove(const engine::SceneObject& object,
                                                         bool (*accepts)(DataSerializableBehavior&));

  void Step() override;
  void Draw(bool wanted,
            void (CustomDataSerializableBehavior::*draw)(DataSerializableBehavior&, IDataSerializable&));

  const std::type_info* lastRecordClass = nullptr;
  std::unique_ptr<CustomDataSerializableBehavior> lastCustomDataSerializableBehavior;
};

}  // namespace tamber
