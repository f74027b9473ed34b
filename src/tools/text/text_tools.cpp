/*
 * Holds three independent helpers: a list of resource paths, texts for timestamps, and DES
 * encryption of short texts. The path queries all start from DefaultPath, so they follow whichever
 * path currently counts as the default. Both timestamp texts go through LocalTimeOf, which rejects
 * malformed input. Encrypt and Decrypt mirror each other and build a fresh DesChain for each call.
 */
#include "tools/text/text_tools.h"

#include <fmt/core.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/text.h"
#include "engine/math/scalar.h"

namespace tamber {

namespace {

// Adds the seconds and the zone's offset to 1970-01-01. The offset is the one that the local zone
// had at the epoch, the same for every timestamp: at eight hours ahead, "0" gives 08:00 on that
// day.
engine::DateTime LocalTimeOf(std::string_view timestamp) {
  const std::optional<int64_t> seconds = engine::ParseLong(timestamp);
  if (!seconds) throw std::invalid_argument(fmt::format("\"{}\" is not a timestamp", timestamp));
  const std::time_t epoch = 0;
  std::tm local{};
  localtime_r(&epoch, &local);
  return engine::DateTime::From(1970, 1, 1) +
         engine::TimeSpan::FromSeconds(double(*seconds) + local.tm_gmtoff);
}

// Nettle's CBC macros expect members called ctx and iv and take the block size from sizeof iv, so
// iv has to remain an array under that name. Running the cipher overwrites iv, so a chain serves
// for one text only.
struct DesChain {
  explicit DesChain(std::string_view key) {
    if (key.size() != DES_KEY_SIZE) throw std::invalid_argument("a DES key has eight characters");
    const auto* bytes = reinterpret_cast<const uint8_t*>(key.data());
    des_set_key(&ctx, bytes);
    std::copy_n(bytes, DES_BLOCK_SIZE, iv);
  }

  des_ctx ctx;
  uint8_t iv[DES_BLOCK_SIZE];
};

uint8_t* BytesOf(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

}  // namespace

void ResourceViewGroupData::AddPath(std::string_view path) {
  const std::string stored = engine::Replace(path, "\\", "/");
  // Compared after the slashes are unified. With "Assets/ui/icon.png" stored, "ui/icon.png" is
  // refused, but a longer path that contains a stored one is accepted.
  if (HasPath(stored)) return engine::LogInfo("已存在：" + stored);
  // The first path accepted while no default is set becomes the default.
  if (defaultPath.empty()) defaultPath = stored;
  paths.push_back(stored);
}

bool ResourceViewGroupData::HasPath(std::string_view part) const {
  return std::ranges::any_of(paths, [&](const std::string& path) { return engine::Contains(path, part); });
}

std::string ResourceViewGroupData::GetPath(int index) const {
  return index >= 0 && index < Count() ? paths[index] : "";
}

void ResourceViewGroupData::RemoveAt(int index) {
  if (index >= 0 && index < Count()) paths.erase(paths.begin() + index);
}

std::string ResourceViewGroupData::DefaultPath() const {
  // Finds the first path that is not empty. It is used only while defaultPath is empty; if there
  // is none either, the result is empty.
  const auto first = std::ranges::find(paths, false, &std::string::empty);
  return defaultPath.empty() && first != paths.end() ? *first : defaultPath;
}

std::string ResourceViewGroupData::FileName() const {
  return std::filesystem::path(DefaultPath()).filename();
}

std::string ResourceViewGroupData::FileNameWithoutExtend() const {
  // Cuts at the last dot, so "a.b.png" gives "a.b". Without a dot rfind returns npos, and substr
  // keeps the whole name.
  return FileName().substr(0, FileName().rfind('.'));
}

std::string ResourceViewGroupData::PathWithoutExtend() const {
  return std::filesystem::path(DefaultPath()).parent_path().string() + "/" + FileNameWithoutExtend();
}

std::string ResourceViewGroupData::ProjectPath() const {
  const std::string path = DefaultPath();
  // Cuts off what precedes the first "Assets": "D:/work/Assets/ui/icon.png" gives
  // "Assets/ui/icon.png". Other paths are returned whole.
  return engine::Contains(path, "Assets") ? path.substr(path.find("Assets")) : path;
}

int ResourceViewGroupData::CompareTo(const ResourceViewGroupData& other) const {
  return engine::Collate(FileNameWithoutExtend(), other.FileNameWithoutExtend());
}

std::string TimestapUtil::getTime(std::string_view timestamp) {
  return LocalTimeOf(timestamp).Format("M月d日 H时mm分");
}

std::string TimestapUtil::DateStringFromNow(std::string_view timestamp) {
  // Has to run from the longest span to the shortest, since the first match wins: 20 days exceed
  // 14 but not 30 and give "2周前".
  constexpr std::pair<int, const char*> kBeyondDays[] = {
      {90, "3个月前"}, {60, "2个月前"}, {30, "1个月前"}, {14, "2周前"}, {7, "1周前"}};
  const engine::TimeSpan span = engine::DateTime::Now() - LocalTimeOf(timestamp);
  for (const auto& [days, text] : kBeyondDays) {
    if (span.TotalDays() > days) return text;
  }
  // The comparisons are strict, so exactly one day falls through to "24小时前". A timestamp in the
  // future passes none of them and ends as "1秒前".
  if (span.TotalDays() > 1) return fmt::format("{0}天前", span.Days());
  if (span.TotalHours() > 1) return fmt::format("{0}小时前", engine::FloorToInt(span.TotalHours()));
  if (span.TotalMinutes() > 1) return fmt::format("{0}分钟前", engine::FloorToInt(span.TotalMinutes()));
  return span.TotalSeconds() >= 1 ? fmt::format("{0}秒前", engine::FloorToInt(span.TotalSeconds())) : "1秒前";
}

std::string Common::Encrypt(std::string_view text, std::string_view key) {
  DesChain chain(key);
  // Ranges from 1 to 8, and each added byte holds that number: five bytes get three bytes of value
  // 3. A text of eight bytes gets a whole extra block, so that Decrypt always finds padding to
  // remove.
  const char padding = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
  std::string bytes = std::string(text) + std::string(padding, padding);
  CBC_ENCRYPT(&chain, des_encrypt, bytes.size(), BytesOf(bytes), BytesOf(bytes));
  return engine::EncodeBase64(bytes);
}

std::optional<std::string> Common::Decrypt(std::string_view base64, std::string_view key) {
  DesChain chain(key);
  std::string bytes = engine::DecodeBase64(base64).value_or("");
  // Text that is not Base64 has become empty and stops here as well. The cipher needs whole
  // blocks, and back() below needs at least one byte.
  if (bytes.empty() || bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  CBC_DECRYPT(&chain, des_decrypt, bytes.size(), BytesOf(bytes), BytesOf(bytes));
  const size_t padding = static_cast<uint8_t>(bytes.back());
  // Accepts only what Encrypt appends: a last byte from 1 to 8, repeated that many times at the
  // end. Checking the range first keeps the subtraction below from going past the start.
  if (padding < 1 || padding > DES_BLOCK_SIZE || !bytes.ends_with(std::string(padding, bytes.back())))
    return std::nullopt;
  return bytes.substr(0, bytes.size() - padding);
}

}  // namespace tamber
