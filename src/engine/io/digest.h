#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256(std::string_view bytes);

/// 32 hexadecimal digits: the first half of the SHA-256.
std::string ShortDigest(std::string_view bytes);

/// At the root of the baked content: the SHA-256 of every other file there, one line each, as
/// "<digest>  <path>" sorted by path, the form that `sha256sum -c` checks.
inline constexpr std::string_view kDigestListFile = "digests.sha256";

/// Digests by path under the content folder, with extension.
using DigestList = std::map<std::string, std::string>;

/// Throws std::invalid_argument for a path that the form cannot hold as it is (a line break or a backslash).
std::string FormatDigestList(const DigestList& digests);
/// Throws ContentError, naming the file and the line, for a line that is not a digest and a path.
DigestList ParseDigestList(std::string_view text);

}  // namespace engine
