#pragma once

// For the .cpp of the manager that owns a RowTable.

#include "engine/core/log.h"
#include "foundation/file_util.h"
#include "foundation/log.h"
#include "progression/row_table.h"

namespace tamber {

template <class Row>
void RowTable<Row>::Load() {
  std::vector<Row> loaded;
  FileUtil::loadConfig(name, loaded, [this, id = life.GetId()](const std::string& updated) {
    if (engine::Entity::Lookup(id) && updated == name) Load();
  });
  if (loaded.empty() && emptyLoad == Loudness::Error) return engine::LogError(complaint);
  if (loaded.empty()) return Log::d(complaint);

  count = static_cast<int>(loaded.size());
  for (int position = 0; position < count; ++position) {
    Row& row = loaded[position];
    if constexpr (requires { row.Init(); }) row.Init();
    rows[key ? row.*key : position] = row;
  }
}

template <class Row>
const Row* RowTable<Row>::FindOrComplain(int id) const {
  if (!Find(id)) Log::d(complaint);
  return Find(id);
}

/// Writes a sample table as plain XML into the persistent folder.
template <class Row>
bool WriteSampleTable(std::string_view name, const std::vector<Row>& rows) {
  return FileUtil::writeConfigToFile(name, rows, /*encrypt=*/false);
}

}  // namespace tamber
