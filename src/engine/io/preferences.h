#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Another process has the store open.
class StoreInUseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The player's stored values. A write is readable at once, and all writes of a frame reach the disk together
/// at its end, so game code never commits. Until Open the values live in memory only.
///
/// A key holds one value; reading it as another kind gives the fallback.
class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;
  using EntryMap = std::map<std::string, Value, std::less<>>;

  Preferences();
  ~Preferences();

  int Int(std::string_view key, int fallback = 0) const;
  float Float(std::string_view key, float fallback = 0) const;
  std::string Text(std::string_view key, std::string_view fallback = {}) const;
  bool Has(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetText(std::string_view key, std::string_view value);
  void Remove(std::string_view key);
  void RemoveAll();

  /// Claims `folder` for this process alone, before anything else there is touched. Throws StoreInUseError,
  /// and std::runtime_error when the folder can be neither read nor written.
  void Lock(const std::string& folder);
  /// Replaces the values by those stored in `folder`, locking it first. Throws as Lock does; any other
  /// trouble becomes a notice and the game goes on. Whatever is found in the save's place and cannot be used
  /// is kept under a new name.
  void Open(const std::string& folder);
  /// What the end of a frame does. After a failure the writes stay pending and are tried again later. Writes
  /// reach the save file itself within two seconds, and at once while the game is paused. While the disk
  /// takes the log into the save file, writes wait in memory (Waiting); a frame waits for the disk only when
  /// the file has lacked a write for two seconds of the player's time (FramesWaited).
  bool WriteOut();
  /// Whether writes wait in memory until the disk has taken the log into the save file.
  bool Waiting() const;
  /// Whether the log is being taken into the save file.
  bool Moving() const;
  /// The frames that have waited for the disk.
  int FramesWaited() const { return framesWaited; }
  using Clock = std::chrono::steady_clock;
  /// The player's clock, which tells how far the disk is behind; a test's own, too. It decides only when a
  /// frame waits, never what is stored, so the game stays the same for a seed whatever the disk does.
  void UseClock(std::function<Clock::time_point()> now);
  /// Writes out, leaves the save file whole with no log beside it, and unlocks the folder. Later writes stay
  /// in memory.
  void Close();
  /// What the player must be told, each thing once: a damaged store, a full or read-only disk.
  std::vector<std::string> TakeNotices();
  /// Tells the player, through TakeNotices and the log, about another file that the game keeps.
  void Notify(std::string notice);

  const EntryMap& Entries() const { return entries; }

 private:
  class Store;

  template <class Kind>
  const Kind* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  EntryMap LoadOrStartAfresh();
  EntryMap LoadFound();
  EntryMap LoadWithoutWriting(const std::string& reason);
  EntryMap StartAfresh(std::string found, std::string_view kind, std::string_view side = {});
  void ReportUnsaved(const std::string& reason);
  void MarkPending(const std::string& key);

  EntryMap entries;
  std::set<std::string> pending;
  std::unique_ptr<Store> store;
  std::vector<std::string> notices;
  /// What was found in the save's place and is being set aside, for the notice if that fails.
  std::string troubleFound;
  /// The frame of the first change that the save file alone lacks, and of the first change not yet written.
  std::optional<int> unfiledSince;
  int pendingSince = 0;
  /// On the player's clock, the end of those changes' frames.
  std::optional<Clock::time_point> unfiledAt, pendingAt;
  std::function<Clock::time_point()> clock = Clock::now;
  int framesWaited = 0;
  bool unsavedReported = false;
};

/// The game's store, which the frame writes out.
Preferences& Prefs();

/// 32 hexadecimal digits that stay the same for this machine and reveal nothing about it.
const std::string& DeviceId();
/// For tests and replays, before anything reads it.
void SetDeviceId(std::string id);

}  // namespace engine
