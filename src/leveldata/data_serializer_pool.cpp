/*
 * Keeps the serializer's tree nodes and short number arrays for reuse, all in one process-wide
 * object behind Pools(). A pool hands its items out in order behind an index and grows once they
 * run out. A return sets the index back to zero, so the next run gets the same items again. No
 * lock guards the pools, so only one thread at a time may use them.
 */
#include "leveldata/data_serializer_pool.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/log.h"

namespace tamber {

DataObjectPool::DataObjectPool(int startingSize) : allocated(std::max(startingSize, 0)) {}

DataObject& DataObjectPool::GetNew() {
  // A deque that grows at its end leaves its elements in place, so references handed out earlier
  // stay valid.
  if (allocatedIndex == allocated.size()) allocated.emplace_back();
  return allocated[allocatedIndex++];
}

void DataObjectPool::ReturnAllAllocatedObjects() {
  while (allocatedIndex > 0) allocated[--allocatedIndex].Clear();
}

void DataObjectPool::Clear() {
  allocated.clear();
  // The index has to fall with the list, or GetNew would miss its equality test and read past the
  // end.
  allocatedIndex = 0;
}

DataSerializerPool& DataSerializerPool::Pools() {
  static DataSerializerPool pools;
  return pools;
}

DataObject& DataSerializerPool::GetDataObject() { return Pools().dataObjectPool.GetNew(); }

// Pooled arrays (2, 3 or 4 floats) still hold old values, so the caller must fill every element;
// other lengths come new and zeroed.
DataObject::Array<float> DataSerializerPool::GetFloatArray(size_t size) {
  if (size == 2) return Pools().float2Pool.GetNew(size);
  if (size == 3) return Pools().float3Pool.GetNew(size);
  if (size == 4) return Pools().float4Pool.GetNew(size);
  return std::make_shared<std::vector<float>>(size);
}

DataObject::Array<int32_t> DataSerializerPool::GetIntArray(size_t size) {
  return size == 4 ? Pools().int4Pool.GetNew(size) : std::make_shared<std::vector<int32_t>>(size);
}

DataObject::Array<std::string> DataSerializerPool::GetStringArray(size_t size) {
  return std::make_shared<std::vector<std::string>>(size);
}

DataObject::Array<const DataObject*> DataSerializerPool::GetDataObjectArray(size_t size) {
  return std::make_shared<DataObject::Row>(size);
}

void DataSerializerPool::ReturnAllAllocatedObjects() {
  DataSerializerPool& pools = Pools();
  pools.dataObjectPool.ReturnAllAllocatedObjects();
  pools.float2Pool.ReturnAllAllocatedObjects();
  pools.float3Pool.ReturnAllAllocatedObjects();
  pools.float4Pool.ReturnAllAllocatedObjects();
  pools.int4Pool.ReturnAllAllocatedObjects();
}

void DataSerializerPool::EmptyAllPools() {
  DataSerializerPool& pools = Pools();
  pools.dataObjectPool.Clear();
  pools.float2Pool.Clear();
  pools.float3Pool.Clear();
  pools.float4Pool.Clear();
  pools.int4Pool.Clear();
}

void DataSerializerPool::LogStats() {
  // The counts are of items held, whether handed out or not.
  const auto log = [](std::string_view what, const auto& pool) {
    engine::LogInfo(fmt::format("Allocated {}: {}", what, pool.AllocatedCount()));
  };
  log("DataObject", Pools().dataObjectPool);
  log("float[2]", Pools().float2Pool);
  log("float[3]", Pools().float3Pool);
  log("float[4]", Pools().float4Pool);
  log("int[4]", Pools().int4Pool);
}

}  // namespace tamber
