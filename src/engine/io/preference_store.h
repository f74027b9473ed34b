#pragma once

#include <atomic>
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
  /// Moves the log's writes into the save file as Checkpoint does, but on a thread of the store's own, so
  /// that the caller never waits for the disk: there the disk takes the log, the log's pages are then copied
  /// into the file, the disk takes the file, and then the emptied log. Each step begins only once the disk
  /// holds the last, so that a power cut never leaves the file ahead of the log, the log emptied before the
  /// file is on the disk, nor an old log's frames where SQLite writes the log again; for the same reason Save
  /// must not be called while the move is under way. The first call begins the move, and each later one
  /// returns whether it has ended. Throws the Failure that ended it.
  bool Move();
  bool Moving() const { return moving; }
  /// Takes a move that is under way to its end, waiting for the disk. Throws Failure.
  void FinishMove();
  /// Leaves the save file whole and the log gone, when the save was fit for writing; false when it was and
  /// the disk failed to take the file, whose log then stays.
  bool Close();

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
  enum class Step { LogToDisk, FileToDisk, LogEmptied };
  void StartMove();
  /// The whole move, waiting for the disk at each step. Throws Failure.
  void MoveWaitingForTheDisk();
  void EndMove();
  /// Opens the prepared save again, leaving its log as it is. Throws Failure, and closes the store then.
  void Reopen();

  std::string folder;
  std::vector<int> locks;
  sqlite3* database = nullptr;
  bool prepared = false;
  /// The save file and its log, opened again for the thread that waits for the disk; closed only after
  /// SQLite has let go of them, since closing a file drops every lock that this process holds on it.
  int fileDescriptor = -1, logDescriptor = -1;
  bool moving = false;
  /// How far the move has come, set on the store's thread and read once the move has ended.
  std::atomic<Step> reached = Step::LogToDisk;
  /// The end of the move: nothing, or the Failure that ended it.
  std::future<void> disk;
};

}  // namespace engine
