#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

/// What this process asks of the disk, in the order asked, while a test watches: every write at an offset
/// (as SQLite writes), every sync and every rename of the files that the watch is given. Each test program
/// reaches the disk through it.
class DiskWatch {
 public:
  /// The two files of the save, which the watch sees by default.
  enum class File { Save, Log, Other };
  struct Event {
    enum Kind { Write, SyncStart, SyncEnd, Rename } kind;
    File file;
    bool onFramesThread;
    int sync = 0;  ///< which sync a start or end belongs to
    /// The file written or synced, or the name that a rename gives.
    std::string path;
    /// What a rename takes the name from, and the bytes that it puts at `path`.
    std::string from, bytes;
  };

  /// Watches the files whose path `watched` takes; by default those of the save. The thread that makes the
  /// watch is the frames' thread.
  explicit DiskWatch(std::function<bool(std::string_view path)> watched = IsSaveFile);
  DiskWatch(const DiskWatch&) = delete;
  ~DiskWatch();

  /// From here on, tells `pipe` when the log begins to be copied into the save file (kCopying) and when the
  /// copy is over (kCopied), before either happens.
  void TellCopies(int pipe);
  static constexpr int kCopying = -1, kCopied = -2;

  /// Until Release, a sync made on another thread waits, as on a disk that is busy for a long time.
  void Hold();
  void Release();

  /// From here on, calls `opening` with each watched file that the frames' thread opens, before it is
  /// opened: what the disk does meanwhile happens between a look and what follows from it.
  void WhenOpening(std::function<void(std::string_view path)> opening);

  std::vector<Event> Events();

  static bool IsSaveFile(std::string_view path);

  static void Write(int descriptor);
  static int Sync(int descriptor, bool dataOnly);
  static int Rename(const char* from, const char* to);
  static void Open(const char* path);

 private:
  int Add(Event::Kind kind, std::string path, int sync = 0);

  static inline std::mutex mutex;
  static inline std::condition_variable released;
  static inline DiskWatch* watching = nullptr;
  const std::function<bool(std::string_view)> watched;
  std::function<void(std::string_view)> opening;
  const std::thread::id framesThread = std::this_thread::get_id();
  bool held = false;
  int syncs = 0, copiesPipe = -1;
  std::vector<Event> events;
};

}  // namespace engine
