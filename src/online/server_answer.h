#pragma once

// What the answers of the rank servers have in common.

#include <optional>
#include <vector>

#include "engine/io/json.h"
#include "foundation/log.h"

namespace tamber {

inline bool IsAccepted(const engine::Json& answer) { return answer["status"].Text() == "1"; }

/// A server sends false in place of a record that it does not have.
inline bool IsRecord(const engine::Json& value) { return value.IsObject() && value.Count() > 0; }

/// The player's entry from a "myrank" record; nothing when a field is missing.
template <class Entry>
std::optional<Entry> ReadOwnEntry(const engine::Json& record) {
  if (record["score"].IsNull() || !record["rank"].TryInt()) return std::nullopt;
  Entry entry;
  entry.score = record["score"].Text();
  entry.rank = record["rank"].Int();
  entry.mySelf = true;
  return entry;
}

/// The entries of a "rank" list, up to the first that is malformed or that `isSound` rejects.
template <class Entry>
std::vector<Entry> ReadRankEntries(const engine::Json& list, bool (*isSound)(const engine::Json&) = nullptr) {
  std::vector<Entry> entries;
  if (!list.IsArray()) return entries;
  for (const engine::Json& record : list.Items()) {
    std::optional<Entry> entry = ReadOwnEntry<Entry>(record);
    if (!entry || record["uid"].IsNull() || record["nickname"].IsNull() || (isSound && !isSound(record))) {
      Log::d("allRankJson error.");
      break;
    }
    entry->userId = record["uid"].Text();
    entry->nickName = record["nickname"].Text();
    entry->mySelf = false;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace tamber
