/*
 * Decodes and encodes the same arbitrary bytes, expecting valid UTF-8 and a faithful round trip.
 */
#include "engine/io/text.h"
#include "foundation/md5_code.h"
#include "fuzz.h"

void Fuzz(std::string_view input) {
  using tamber::MD5Code;
  const std::string text = MD5Code::Decode(input);
  Require(text == engine::ValidUtf8(text), "decoding gives valid UTF-8");

  const std::string coded = MD5Code::Encode(input);
  Require(MD5Code::Decode(coded) == engine::ValidUtf8(input), "decoding undoes coding");
  // Leaves out spaces, control bytes and the slash that would split a path.
  for (const char c : coded) Require(c > ' ' && c <= '~' && c != '/', "coded text can name a file");
}
