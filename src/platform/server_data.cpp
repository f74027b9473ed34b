/*
 * Typed lookups in one shared map of texts: the number getters parse what GetStringParam finds,
 * and GetBoolParam goes through GetIntParam.
 */
#include "platform/server_data.h"

#include "engine/io/text.h"

namespace tamber {

int ServerData::GetIntParam(std::string_view key, int defaultValue) {
  return engine::ParseInt(GetStringParam(key, "")).value_or(defaultValue);
}

float ServerData::GetFloatParam(std::string_view key, float defaultValue) {
  return engine::ParseFloat(GetStringParam(key, "")).value_or(defaultValue);
}

std::string ServerData::GetStringParam(std::string_view key, std::string_view defaultValue) {
  const auto found = Dynamicparams.find(key);
  return found == Dynamicparams.end() ? std::string(defaultValue) : found->second;
}

// The default travels as 1 or 0, so true passes the test above 0 when the key is absent.
bool ServerData::GetBoolParam(std::string_view key, bool defaultValue) {
  return GetIntParam(key, defaultValue) > 0;
}

}  // namespace tamber
