#include "standins/stored_state.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace tamber::standins {

std::string StateFolder() { return engine::Env().dataFolder + "/standins"; }

StoredState::StoredState(std::string_view name)
    : path(fmt::format("{}/{}.json", StateFolder(), name)),
      values(engine::Json::Parse(engine::ReadFile(path).value_or(""))) {}

void StoredState::Set(std::string_view key, engine::Json value) {
  values.Set(key, std::move(value));
  std::string error;
  if (!engine::WriteFile(path, values.Write(), &error)) {
    engine::LogWarning(fmt::format("cannot write {}: {}", path, error));
  }
}

}  // namespace tamber::standins
