#include "engine/io/preferences.h"

#include <fmt/core.h>

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/preference_store.h"
#include "engine/scene/frame.h"

namespace engine {

namespace {
/// A write lives only in the log beside the save file for this many frames before the log moves into the
/// file.
constexpr int kFramesBeforeMoving = int(1 / kStepSeconds);
/// The longest that a write may live only in the log, as the player's clock tells it: the disk takes the rest
/// of it to take the log into the file before a frame waits for it.
constexpr auto kMostUnfiled = std::chrono::seconds(2);
}  // namespace

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

template <class Kind>
const Kind* Preferences::Find(std::string_view key) const {
  const auto entry = entries.find(key);
  return entry == entries.end() ? nullptr : std::get_if<Kind>(&entry->second);
}

int Preferences::Int(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float Preferences::Float(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Preferences::Text(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool Preferences::Has(std::string_view key) const { return entries.contains(key); }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetText(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, added] = entries.try_emplace(std::string(key));
  if (!added && entry->second == value) return;
  entry->second = std::move(value);
  MarkPending(entry->first);
}

void Preferences::Remove(std::string_view key) {
  const auto entry = entries.find(key);
  if (entry == entries.end()) return;
  MarkPending(entry->first);
  entries.erase(entry);
}

void Preferences::RemoveAll() {
  for (const auto& entry : entries) MarkPending(entry.first);
  entries.clear();
}

void Preferences::MarkPending(const std::string& key) {
  if (pending.empty()) pendingSince = FrameCount();
  pending.insert(key);
}

void Preferences::Lock(const std::string& folder) {
  if (store && store->Folder() == folder) return;
  store.reset();
  store = std::make_unique<Store>(folder);
}

void Preferences::Open(const std::string& folder) {
  Lock(folder);
  store->Close();
  pending.clear();
  pendingAt.reset();
  unfiledSince.reset();
  unfiledAt.reset();
  unsavedReported = false;
  try {
    entries = LoadOrStartAfresh();
  } catch (const Store::Failure& failure) {
    entries = LoadWithoutWriting(failure.what());
  }
}

Preferences::EntryMap Preferences::LoadOrStartAfresh() {
  switch (store->Examine()) {
    case Store::Found::Nothing:
      break;
    case Store::Found::LogAlone:
      return StartAfresh(
          fmt::format("The log {} lies without the saved game that it belongs to", store->LogFile()),
          "damaged", "-wal");
    case Store::Found::NotAFile:
      return StartAfresh(
          fmt::format("In place of the saved game {} or its log there is a folder or device", store->File()),
          "other");
    case Store::Found::Empty:
      return StartAfresh(fmt::format("The saved game {} is empty", store->File()), "empty");
    case Store::Found::File:
      return LoadFound();
  }
  store->Create();
  EntryMap none = store->Read();
  store->Prepare();
  return none;
}

Preferences::EntryMap Preferences::LoadFound() {
  constexpr const char* kLogDamaged = "Part of the saved game's log is damaged";
  const bool logDamaged = store->LogDamaged();
  EntryMap found;
  try {
    found = store->Read();
  } catch (const Store::Failure& failure) {
    if (failure.problem == Store::Problem::Damaged)
      return StartAfresh("The saved game is damaged", "damaged");
    if (failure.problem == Store::Problem::NotASave) {
      return StartAfresh(fmt::format("{} is not a saved game but another program's data", store->File()),
                         "other");
    }
    if (logDamaged) troubleFound = kLogDamaged;
    throw;
  }
  try {
    if (logDamaged) {
      troubleFound = kLogDamaged;
      const std::string copy = store->KeepCopy();
      Notify(
          fmt::format("{}, so the last moments of the previous game may be lost. The save and its log have "
                      "been kept as {}, and the game goes on from what could be read.",
                      std::exchange(troubleFound, {}), copy));
      // Reading the files for the copy let go of SQLite's locks on them, which opening them again takes anew.
      found = store->Read();
    }
    store->Prepare();
  } catch (const Store::Failure& failure) {
    // What was read stands; the files stay as they were.
    store->Close();
    if (troubleFound.empty()) {
      ReportUnsaved(failure.what());
    } else {
      LoadWithoutWriting(failure.what());
    }
  }
  return found;
}

Preferences::EntryMap Preferences::StartAfresh(std::string found, std::string_view kind,
                                               std::string_view side) {
  troubleFound = std::move(found);
  const std::string aside = store->SetAside(kind);
  Notify(fmt::format("{}. It has been kept as {}{}, and a new game begins.", std::exchange(troubleFound, {}),
                     aside, side));
  return LoadOrStartAfresh();
}

Preferences::EntryMap Preferences::LoadWithoutWriting(const std::string& reason) {
  std::string trouble = std::exchange(troubleFound, {});
  EntryMap loaded;
  try {
    loaded = store->LoadReadOnly();
  } catch (const Store::Failure& failure) {
    if (trouble.empty() && failure.problem == Store::Problem::Damaged) trouble = "The saved game is damaged";
    if (trouble.empty() && failure.problem == Store::Problem::NotASave) {
      trouble = fmt::format("{} is not a saved game but another program's data", store->File());
    }
  }
  if (trouble.empty()) {
    ReportUnsaved(reason);
  } else if (!std::exchange(unsavedReported, true)) {
    Notify(fmt::format(
        "{}, and it cannot be kept aside ({}), so progress cannot be saved in {}. Is the disk full "
        "or read-only?",
        trouble, reason, store->Folder()));
  }
  return loaded;
}

bool Preferences::WriteOut() {
  if (!store) {
    pending.clear();
    return true;
  }
  // A write's time in the log alone counts from the end of its frame, since the writes made before the first
  // frame wait for the start and not for the disk.
  if (!pending.empty() && !pendingAt) pendingAt = clock();
  try {
    if (store->Moving()) {
      // Until the move ends, the writes wait here; the file then holds all that came before them. Only a disk
      // that has kept the file behind for the whole of its time holds a frame. A pause steps no frame until
      // it ends, and may never end, so the writes that wait go to the disk now.
      const bool pausing = IsPaused() && !pending.empty();
      if (pausing || (unfiledAt && clock() - *unfiledAt >= kMostUnfiled)) {
        framesWaited += !pausing;
        store->FinishMove();
      } else if (!store->Move()) {
        return true;
      }
      unfiledSince.reset();
      unfiledAt.reset();
    }
    if (!pending.empty()) {
      store->Save(pending, entries);
      pending.clear();
      if (!unfiledSince) {
        unfiledSince = pendingSince;
        unfiledAt = pendingAt;
      }
      pendingAt.reset();
    }
  } catch (const Store::Failure& failure) {
    ReportUnsaved(failure.what());
    if (unfiledSince) {
      unfiledSince = FrameCount();
      unfiledAt = clock();
    }
    return false;
  }
  // A paused game may be ended without a word, and a copy of the save file alone must hold the progress.
  if (unfiledSince && (IsPaused() || FrameCount() - *unfiledSince >= kFramesBeforeMoving)) {
    try {
      store->Move();
    } catch (const Store::Failure& failure) {
      ReportUnsaved(failure.what());
      unfiledSince = FrameCount();
      unfiledAt = clock();
    }
  }
  return true;
}

bool Preferences::Waiting() const { return store && store->Moving() && !pending.empty(); }

bool Preferences::Moving() const { return store && store->Moving(); }

void Preferences::UseClock(std::function<Clock::time_point()> now) { clock = std::move(now); }

void Preferences::Close() {
  if (store) {
    try {
      store->FinishMove();
    } catch (const Store::Failure& failure) {
      ReportUnsaved(failure.what());
    }
  }
  WriteOut();
  // Closing the store waits for the disk, and moves what the log holds into the file; a log left behind holds
  // what the file lacks, which the next start takes in.
  if (store && !store->Close()) {
    ReportUnsaved(fmt::format("the disk failed to take {}, whose log keeps the rest", store->File()));
  }
  store.reset();
  unfiledSince.reset();
  unfiledAt.reset();
}

std::vector<std::string> Preferences::TakeNotices() { return std::exchange(notices, {}); }

void Preferences::Notify(std::string notice) {
  notices.push_back(notice);
  LogError(notice);
}

void Preferences::ReportUnsaved(const std::string& reason) {
  if (std::exchange(unsavedReported, true)) return;
  Notify(fmt::format("Progress cannot be saved in {} ({}). Is the disk full or read-only?", store->Folder(),
                     reason));
}

Preferences& Prefs() {
  // Never freed: components may still write while statics are being destroyed.
  static Preferences& preferences = *[] {
    AddFrameHook(Phase::Commit, [] { Prefs().WriteOut(); });
    return new Preferences;
  }();
  return preferences;
}

namespace {

std::string& ChosenDeviceId() {
  static std::string id;
  return id;
}

}  // namespace

const std::string& DeviceId() {
  std::string& id = ChosenDeviceId();
  if (id.empty()) {
    const std::string machine =
        ReadFile("/etc/machine-id").value_or("") + ReadFile("/etc/hostname").value_or("");
    id = ShortDigest("device id\n" + machine);
  }
  return id;
}

void SetDeviceId(std::string id) { ChosenDeviceId() = std::move(id); }

}  // namespace engine
