/*
 * Reads typed members out of JSON objects, falling back to a default or null and logging when a
 * member is present but unsuitable.
 */
#include "platform/sdk_utils.h"

#include <fmt/core.h>

#include "foundation/log.h"

namespace tamber {

using engine::Json;

int SDKUtils::GetVal(const Json& map, std::string_view key, int defaultValue) {
  // An absent key is normal and stays silent; only a present value that does not read as an
  // integer is logged.
  if (map.Has(key) && !map[key].TryInt()) Log::d(fmt::format("从字典中获取{}键值(int)失败", key));
  return map[key].Int(defaultValue);
}

float SDKUtils::GetVal(const Json& map, std::string_view key, float defaultValue) {
  if (map.Has(key) && !map[key].TryFloat()) Log::d(fmt::format("从字典中获取{}键值(float)失败", key));
  return map[key].Float(defaultValue);
}

std::string SDKUtils::GetVal(const Json& map, std::string_view key, const std::string& defaultValue) {
  if (!map.Has(key)) return defaultValue;
  const Json& value = map[key];
  if (value.IsArray() || value.IsObject()) {
    Log::d(fmt::format("从字典中获取{}键值(string)失败", key));
    return defaultValue;
  }
  return value.Text();
}

const Json* SDKUtils::GetVal(const Json& map, std::string_view key, Json::Kind kind) {
  const Json& value = map[key];
  if (value.GetKind() == kind) return &value;
  // An absent or null member is not logged, only one of another kind. The pointer returned above
  // refers into `map`, so it must not outlive it.
  if (!value.IsNull()) Log::d(fmt::format("从字典中获取{}键值(object)失败", key));
  return nullptr;
}

void SDKUtils::Print(const Json& map) {
  for (const Json& member : map.Items()) Log::d(member.Key() + " => " + member.Text());
}

}  // namespace tamber
