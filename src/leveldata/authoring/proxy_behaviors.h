#pragma once

// While a record tree is edited, a tree of objects mirrors it. The number before the first "-" of a child's
// name is its place in its array.

#include "leveldata/authoring/data_serializable_behavior.h"

namespace tamber {

/// Stands for one record.
class DataSerializableProxyBehavior : public DataSerializableBehavior {
 public:
  static void Describe(engine::Fields<DataSerializableProxyBehavior>& fields);
  /// A scheme also gets its editor component.
  static engine::Ref<DataSerializableProxyBehavior> CreateDataSerializableProxy(
      engine::SceneObject& parent, const RecordPointer& record, const IDataSerializableFactory& factory,
      std::string name);
  static engine::Ref<DataSerializableProxyBehavior> CreateDataSerializableProxy(
      engine::SceneObject& parent, const RecordPointer& record, const IDataSerializableFactory& factory,
      int arrayPosition) {
    return CreateDataSerializableProxy(parent, record, factory, std::to_string(arrayPosition));
  }

  const IDataSerializableFactory* GetFactory() override;
  RecordPointer GetDataSerializable() const override { return dataSerializable; }
  void SetDataSerializable(RecordPointer record) override { dataSerializable = std::move(record); }
  /// Also in play, it holds neutral those parts of the pose that stand for nothing.
  void Update() override;

  bool IsInsideArray() const;
  void UpdateName();

  std::string factoryReflectionType;

 private:
  const IDataSerializableFactory* factory = nullptr;
  RecordPointer dataSerializable;
};

/// Stands for one array of records, for an array of such arrays, or for one row of that.
class DataSerializableArrayBehavior : public engine::Component {
 public:
  using Proxy = DataSerializableProxyBehavior;

  static void Describe(engine::Fields<DataSerializableArrayBehavior>& fields);
  static engine::Ref<DataSerializableArrayBehavior> CreateDataSerializableArray(
      engine::SceneObject& parent, const IDataSerializableFactory& factory, std::string name, bool isArray2);
  /// -1, 0 or 1, by the numbers that the names start with.
  static int ProxyObjectNameSorter(const Proxy& a, const Proxy& b);

  /// Finds the factory again after loading.
  void UpdateFactory();
  void UpdateData() { UpdateFactory(); }

  std::vector<engine::Ref<Proxy>> GetSortedProxies() const;
  void RenameProxyObjects() const;
  /// Its slot stays empty where the factory offers a choice. None without a factory.
  engine::Ref<Proxy> AddEmptyProxy();
  engine::Ref<DataSerializableArrayBehavior> AddEmptyArray();
  void CreateProxyObjects(const std::vector<RecordPointer>& records);
  void RemoveProxyObjects() const { DataSerializableBehavior::RemoveChildren(Object()); }
  std::vector<RecordPointer> SaveProxyObjects(bool isSaveButton) const;
  engine::Ref<DataSerializableBehavior> GetParentDataSerializableBehavior() const {
    return DataSerializableBehavior::FindRootAbove(Object());
  }

  std::string factoryReflectionType;
  bool isArray2 = false;

 private:
  /// While editing, a child that comes or goes reaches the root's encoded data in the same frame.
  void Step() override;
  bool TakeNoteOfChildren();

  const IDataSerializableFactory* factory = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> knownChilds;
};

}  // namespace tamber
