#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/callbacks.h"

namespace tamber {

/// The rows of one configuration table by key. A reload replaces rows where they lie and adds new ones, so a
/// pointer to a row stays good for the life of its manager. Load is in row_table_loading.h.
template <class Row>
class RowTable {
 public:
  /// How loudly a load that finds no rows says so: in the game's debug chatter, or as an error.
  enum class Loudness { Debug, Error };

  /// Without a `key` member, rows are keyed by their position. `complaint` is logged for an empty table.
  RowTable(std::string_view name, int Row::*key, std::string_view complaint = "wrong",
           Loudness emptyLoad = Loudness::Debug)
      : name(name), key(key), complaint(complaint), emptyLoad(emptyLoad) {}

  /// Loads now, and again whenever a remote update replaces the table.
  void Load();
  /// The rows of the last load.
  int Count() const { return count; }
  const Row* Find(int id) const {
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : &found->second;
  }
  /// Logs the complaint when it gives null.
  const Row* FindOrComplain(int id) const;
  /// Throws when there is no such row.
  const Row& At(int id) const {
    if (!Find(id)) throw std::out_of_range(std::string(name) + " has no row " + std::to_string(id));
    return *Find(id);
  }

 private:
  std::string_view name;
  int Row::*key;
  std::string_view complaint;
  Loudness emptyLoad;
  std::map<int, Row> rows;
  int count = 0;
  /// Lets the reload callback notice that the table is gone.
  engine::Entity life;
};

}  // namespace tamber
