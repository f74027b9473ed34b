#include "standins/stored_state.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

namespace tamber::standins {

std::string StateFolder() { return engine::Env().dataFolder + "/standins"; }

StoredState::StoredState(std::string_view name) : path(fmt::format("{}/{}.json", StateFolder(), name)) {
  std::string unread;
  const std::optional<std::string> text = engine::ReadFile(path, &unread);
  if (!text && (engine::FileExists(path) || engine::FolderExists(path))) {
    // A folder in its place, or a file that may not be read: nothing can be kept aside or written over.
    engine::Prefs().Notify(fmt::format(
        "The stand-ins' file {} cannot be read ({}), so they start afresh and what they do is not saved.",
        path, unread));
    writable = false;
    return;
  }
  if (!text) return;
  if (std::optional<engine::Json> parsed = engine::Json::TryParse(*text); parsed && parsed->IsObject()) {
    values = std::move(*parsed);
    return;
  }
  // Written whole or not at all, so the file was damaged by something else; it is kept for whoever wants it.
  std::string error;
  if (const std::optional<std::string> aside = engine::MoveAside(path, "damaged", &error)) {
    engine::Prefs().Notify(fmt::format(
        "The stand-ins' file {} is damaged. It has been kept as {}, and they start afresh.", path, *aside));
  } else {
    engine::Prefs().Notify(fmt::format(
        "The stand-ins' file {} is damaged and cannot be kept aside ({}), so what they do is not saved.",
        path, error));
    writable = false;
  }
}

void StoredState::Set(std::string_view key, engine::Json value) {
  values.Set(key, std::move(value));
  if (!writable) return;
  std::string error;
  if (!engine::WriteFileSoon(path, values.Write(), &error)) {
    engine::LogWarning(fmt::format("cannot write {}: {}", path, error));
  }
}

}  // namespace tamber::standins
