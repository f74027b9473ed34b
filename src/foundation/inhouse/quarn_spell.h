#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamber {

/// Spells the common Chinese characters, level 1 of GB2312, in pinyin without tones.
class QuarnSpell {
 public:
  QuarnSpell();

  /// `tag` goes before every syllable but one at the very start. ASCII passes through, and any other
  /// character becomes "+".
  std::string ToSpell(std::string_view txt, std::string_view tag) const;

 private:
  /// Ascending: the code of each syllable's first character, minus 65536.
  std::vector<int> keyList;
  std::vector<std::string_view> spellList;
};

}  // namespace tamber
