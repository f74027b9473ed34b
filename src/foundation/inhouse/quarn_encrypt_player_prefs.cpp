/*
 * Alters integers, floats and text before they go into the engine's preferences and reverses that
 * on loading; a missing entry gives the caller's default untouched.
 */
#include "foundation/inhouse/quarn_encrypt_player_prefs.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"

namespace tamber {

using engine::Prefs;

void QuarnEncryptPlayerPrefs::Save(std::string_view key, int value) {
  // XOR undoes itself, so Load applies the same mask: 5 is stored as 94, and 94 ^ 91 is 5 again.
  Prefs().SetInt(key, value ^ FIXED_KEY);
}
void QuarnEncryptPlayerPrefs::Save(std::string_view key, float value) {
  Prefs().SetFloat(key, value + FIXED_KEY);
}

void QuarnEncryptPlayerPrefs::Save(std::string_view key, std::string_view value) {
  Prefs().SetText(key, QuarnMD5Code::Encode(value));
}

int QuarnEncryptPlayerPrefs::Load(std::string_view key, int defValue) {
  return Prefs().Has(key) ? Prefs().Int(key) ^ FIXED_KEY : defValue;
}

float QuarnEncryptPlayerPrefs::Load(std::string_view key, float defValue) {
  return Prefs().Has(key) ? Prefs().Float(key) - FIXED_KEY : defValue;
}

std::string QuarnEncryptPlayerPrefs::Load(std::string_view key, std::string_view defValue) {
  return Prefs().Has(key) ? QuarnMD5Code::Decode(Prefs().Text(key)) : std::string(defValue);
}

// Elements share the key space with single values: "best" at index 2 is the entry "best_2".
std::string QuarnEncryptPlayerPrefs::ElementKey(std::string_view key, size_t index) {
  return fmt::format("{}_{}", key, index);
}

}  // namespace tamber
