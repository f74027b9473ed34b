#pragma once

#include "engine/io/preferences.h"

struct sqlite3;

namespace engine {

/// The file behind Preferences: one SQLite table in WAL mode, in a folder that this process holds locked.
class Preferences::Store {
 public:
  struct Failure : std::runtime_error {
    Failure(const std::string& reason, bool damaged) : std::runtime_error(reason), damaged(damaged) {}

    bool damaged;
  };

  /// Throws StoreInUseError.
  explicit Store(const std::string& folder);
  ~Store();

  /// Throws Failure, and then Save refuses too: a save that could not be read must not be written over.
  EntryMap Load();
  /// What can still be read from a disk that takes no writes.
  EntryMap LoadReadOnly();
  /// Gives the file's new path. Throws Failure.
  std::string SetAside();
  /// One transaction, which deletes the keys that `entries` lacks. Throws Failure.
  void Save(const std::set<std::string>& keys, const EntryMap& entries);

  const std::string& Folder() const { return folder; }

 private:
  class Statement;

  std::string File() const { return folder + "/preferences.db"; }
  void Connect(const std::string& name, int flags);
  void Disconnect();
  void Execute(const char* sql);
  EntryMap ReadAll();

  std::string folder;
  int lock = -1;
  sqlite3* database = nullptr;
};

}  // namespace engine
