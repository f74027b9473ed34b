#include "engine/io/preferences.h"

#include <fmt/core.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/preference_store.h"
#include "engine/scene/frame.h"

namespace engine {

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
  pending.insert(entry->first);
}

void Preferences::Remove(std::string_view key) {
  const auto entry = entries.find(key);
  if (entry == entries.end()) return;
  pending.insert(entry->first);
  entries.erase(entry);
}

void Preferences::RemoveAll() {
  for (const auto& entry : entries) pending.insert(entry.first);
  entries.clear();
}

void Preferences::Open(const std::string& folder) {
  store.reset();
  store = std::make_unique<Store>(folder);
  pending.clear();
  unsavedReported = false;
  try {
    entries = LoadOrStartAfresh();
  } catch (const Store::Failure& failure) {
    entries = store->LoadReadOnly();
    ReportUnsaved(failure.what());
  }
}

Preferences::EntryMap Preferences::LoadOrStartAfresh() {
  try {
    return store->Load();
  } catch (const Store::Failure& failure) {
    if (!failure.damaged) throw;
  }
  Notify(fmt::format("The saved game is damaged. It has been kept as {}, and a new one begins.",
                     store->SetAside()));
  return store->Load();
}

bool Preferences::WriteOut() {
  try {
    if (store && !pending.empty()) store->Save(pending, entries);
  } catch (const Store::Failure& failure) {
    ReportUnsaved(failure.what());
    return false;
  }
  pending.clear();
  return true;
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
