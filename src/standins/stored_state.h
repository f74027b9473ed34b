#pragma once

#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace tamber::standins {

/// The stand-ins' folder in the data folder, without a closing slash.
std::string StateFolder();

/// What a stand-in remembers between starts: a JSON object in "<name>.json". A damaged file reads as empty,
/// and is kept under another name before anything is written in its place; one that cannot be read at all,
/// such as a folder of that name, reads as empty and is never written. Either is told to the player.
class StoredState {
 public:
  explicit StoredState(std::string_view name);

  /// Null when absent.
  const engine::Json& operator[](std::string_view key) const { return values[key]; }
  /// Writes the file without waiting for the disk; a StoredState made after it reads the new value.
  void Set(std::string_view key, engine::Json value);

 private:
  std::string path;
  engine::Json values;
  bool writable = true;
};

}  // namespace tamber::standins
