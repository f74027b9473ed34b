/*
 * Hashes bytes to hexadecimal text, and writes and reads the list that pairs each path with its
 * digest. Both digest lengths come from one helper, which cuts the hash to the length asked for.
 */
#include "engine/io/digest.h"

#include <fmt/core.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <stdexcept>

#include "engine/io/document.h"

namespace engine {
namespace {

std::string Digest(std::string_view bytes, size_t length) {
  sha256_ctx context;
  sha256_init(&context);
  // The data pointer of an empty view may be null, and the hash of nothing needs no update.
  if (!bytes.empty()) sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, length, digest);
  std::string text;
  for (size_t i = 0; i < length; ++i) text += fmt::format("{:02x}", digest[i]);
  return text;
}

}  // namespace

std::string Sha256(std::string_view bytes) { return Digest(bytes, SHA256_DIGEST_SIZE); }

std::string ShortDigest(std::string_view bytes) { return Digest(bytes, SHA256_DIGEST_SIZE / 2); }

std::string FormatDigestList(const DigestList& digests) {
  std::string text;
  for (const auto& [path, digest] : digests) {
    // sha256sum would read such a name as escaped.
    if (path.find_first_of("\\\n") != std::string::npos)
      throw std::invalid_argument(fmt::format("\"{}\" cannot be listed with its digest", path));
    text += fmt::format("{}  {}\n", digest, path);
  }
  return text;
}

DigestList ParseDigestList(std::string_view text) {
  constexpr size_t kDigits = 2 * SHA256_DIGEST_SIZE;
  DigestList digests;
  for (int line = 1; !text.empty(); ++line) {
    const std::string_view entry = text.substr(0, text.find('\n'));
    // The last line may lack its line break, so the step past it is capped at what is left.
    text.remove_prefix(std::min(text.size(), entry.size() + 1));
    // 64 digits, two spaces and at least one character of path. The size is tested first because
    // substr throws when it starts past the end.
    const bool wellFormed =
        entry.size() > kDigits + 2 && entry.substr(kDigits, 2) == "  " &&
        entry.substr(0, kDigits).find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!wellFormed) throw ContentError(fmt::format("{}:{}: not a digest and a path", kDigestListFile, line));
    // emplace keeps the first digest of a path that is listed twice.
    digests.emplace(entry.substr(kDigits + 2), entry.substr(0, kDigits));
  }
  return digests;
}

}  // namespace engine
