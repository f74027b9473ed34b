#pragma once

#include <string>

#include "engine/io/preferences.h"
#include "foundation/md5_code.h"
#include "progression/inventory/item.h"

namespace tamber {

/// A number stored under a plain key with a coded value, as the drops and the jewels keep theirs.
struct CodedCount {
  int operator()() const { return ReadOldCodedNumber(key, fallback); }
  void Set(int value) const { engine::Prefs().SetText(key, MD5Code::Encode(std::to_string(value))); }

  std::string key;
  int fallback = 0;
};

}  // namespace tamber
