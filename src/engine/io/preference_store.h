#pragma once

#include <future>

#include "engine/io/preferences.h"

struct sqlite3;

namespace engine {

/// The file behind Preferences: one SQLite table in WAL mode, in a folder that this process holds locked.
/// Nothing here writes to a file that it has not first found to be a whole save of the game.
class Preferences::Store {
 public:
  enum class Problem {
    Unwritable,  ///< the disk is full or read-only, or the file cannot be opened
    Damaged,
    NotASave,  ///< some other program's database
  };

  struct Failure : std::runtime_error {
    Failure(const std::string& reason, Problem problem) : std::runtime_error(reason), problem(problem) {}

    Problem problem;
  };

  /// What lies where the save belongs, before anything opens it.
  enum class Found { Nothing, LogAlone, NotAFile, Empty, File };

  /// Throws StoreInUseError, and std::runtime_error when the folder can be neither read nor written.
  explicit Store(const std::string& folder);
  ~Store();

  Found Examine() const;
  /// Whether the log holds writes that SQLite cannot read back, which a killed game never leaves.
  bool LogDamaged() const;
  /// Opens the save and reads it, writing nothing. Throws Failure; until Prepare, Save refuses too.
  EntryMap Read();
  /// Makes the opened save ready for writes, and moves its log into it. Throws Failure.
  void Prepare();
  /// A new, empty save in place of none. Throws Failure.
  void Create();
  /// What can still be read from a disk that takes no writes. Throws Failure when even that fails.
  EntryMap LoadReadOnly();
  /// Moves what lies in the save's place (with its side files) to a new name, which it gives. Throws Failure.
  std::string SetAside(std::string_view kind);
  /// Copies the save and its log to a new name, which it gives. Throws Failure.
  std::string KeepCopy();
  /// One transaction, which deletes the keys that `entries` lacks. Throws Failure.
  void Save(const std::set<std::string>& keys, const EntryMap& entries);
  /// Moves the log's writes into the save file as Checkpoint does, but never waits for the disk: the disk
  /// takes the log on a thread of the store's own, the log's pages are then copied into the file, the disk
  /// takes the file on that thread again, and then the emptied log. Each step begins only once the disk holds
  /// the last, so that a power cut never leaves the file ahead of the log, the log emptied before the file is
  /// on the disk, nor an old log's frames where SQLite writes the log again;
  /// for the same reason Save must not be called while the move is under way. Each call takes the move as
  /// far as the disk allows, and returns whether it has ended. Throws Failure, which ends the move.
  bool Move();
  bool Moving() const { return step != Step::None; }
  /// Takes a move that is under way to its end, waiting for the disk. Throws Failure.
  void FinishMove();
  /// Leaves the save file whole and the log gone, when the save was fit for writing.
  void Close();

  const std::string& Folder() const { return folder; }
  std::string File() const { return folder + "/preferences.db"; }
  std::string LogFile() const { return File() + "-wal"; }

 private:
  class Statement;

  /// Moves the log's writes into the save file, waiting for the disk. Throws Failure.
  void Checkpoint();
  void Connect(const std::string& name, int flags);
  void Execute(const char* sql);
  EntryMap ReadAll();
  std::string FreeName(std::string_view kind) const;
  enum class Step { None, LogToDisk, FileToDisk, LogEmptied };
  void StartSync(Step next, int descriptor);
  /// Opens the prepared save again, leaving its log as it is. Throws Failure, and closes the store then.
  void Reopen();
  bool Synced();

  std::string folder;
  std::vector<int> locks;
  sqlite3* database = nullptr;
  bool prepared = false;
  /// The save file and its log, opened again for the thread that waits for the disk; closed only after
  /// SQLite has let go of them, since closing a file drops every lock that this process holds on it.
  int fileDescriptor = -1, logDescriptor = -1;
  Step step = Step::None;
  /// The disk's answer to the last sync asked for: 0, or an errno.
  std::future<int> disk;
};

}  // namespace engine
