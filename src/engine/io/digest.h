#pragma once

#include <string>
#include <string_view>

namespace engine {

/// 32 hexadecimal digits: the first half of the SHA-256.
std::string ShortDigest(std::string_view bytes);

}  // namespace engine
