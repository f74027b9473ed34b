#pragma once

#include <deque>

#include "leveldata/data_object.h"

namespace tamber {

/// Nodes that are handed out in order and taken back all at once.
class DataObjectPool {
 public:
  explicit DataObjectPool(int startingSize);

  DataObject& GetNew();
  /// Empties the nodes that were out.
  void ReturnAllAllocatedObjects();
  void Clear();
  int AllocatedCount() const { return static_cast<int>(allocated.size()); }

 private:
  std::deque<DataObject> allocated;
  size_t allocatedIndex = 0;
};

/// The same for arrays of one length, which keep their values from one use to the next.
template <class T>
class GenericDataSerializerArrayPool {
 public:
  GenericDataSerializerArrayPool() = default;
  GenericDataSerializerArrayPool(int startingSize, size_t arraySize) {
    while (AllocatedCount() < startingSize) Grow(arraySize);
  }

  DataObject::Array<T> GetNew(size_t size) {
    if (allocatedIndex == allocated.size()) Grow(size);
    return allocated[allocatedIndex++];
  }
  void ReturnAllAllocatedObjects() { allocatedIndex = 0; }
  void Clear() { *this = {}; }
  int AllocatedCount() const { return static_cast<int>(allocated.size()); }

 private:
  void Grow(size_t size) { allocated.push_back(std::make_shared<std::vector<T>>(size)); }

  std::vector<DataObject::Array<T>> allocated;
  size_t allocatedIndex = 0;
};

/// The serializer's nodes and short arrays. What it hands out is valid until the next return.
class DataSerializerPool {
 public:
  static DataObject& GetDataObject();
  static DataObject::Array<float> GetFloatArray(size_t size);
  static DataObject::Array<int32_t> GetIntArray(size_t size);
  static DataObject::Array<std::string> GetStringArray(size_t size);
  static DataObject::Array<const DataObject*> GetDataObjectArray(size_t size);

  static void ReturnAllAllocatedObjects();
  static void EmptyAllPools();
  static void LogStats();

 private:
  static DataSerializerPool& Pools();

  DataObjectPool dataObjectPool{1024};
  GenericDataSerializerArrayPool<float> float2Pool{256, 2};
  GenericDataSerializerArrayPool<float> float3Pool{2048, 3};
  GenericDataSerializerArrayPool<float> float4Pool{1024, 4};
  GenericDataSerializerArrayPool<int32_t> int4Pool{128, 4};
};

}  // namespace tamber
