#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/preferences.h"
#include "foundation/player_utils.h"

namespace tamber {

/// One entry of the plain preferences, declared once with its key and default: `count()` reads it and
/// `count.Set(3)` writes it. A bool is stored as 1 or 0.
template <class T>
struct PlainValue {
  using Given = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

  T operator()() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return engine::Prefs().Text(key, fallback);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::Prefs().Float(key, fallback);
    } else if constexpr (std::is_same_v<T, bool>) {
      return engine::Prefs().Int(key, fallback) == 1;
    } else {
      return engine::Prefs().Int(key, fallback);
    }
  }

  void Set(Given value) const {
    if constexpr (std::is_same_v<T, std::string>) {
      engine::Prefs().SetText(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      engine::Prefs().SetFloat(key, value);
    } else {
      engine::Prefs().SetInt(key, value);
    }
  }

  void Add(Given amount) const { Set((*this)() + amount); }

  std::string_view key;
  Given fallback{};
};

/// The same for an entry of the coded store, which is 0 or empty at first.
template <class T>
struct CodedValue {
  using Given = typename PlainValue<T>::Given;

  T operator()() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return PlayerUtils::GetString(key);
    } else if constexpr (std::is_same_v<T, float>) {
      return PlayerUtils::GetFloat(key);
    } else {
      return PlayerUtils::GetInt(key);
    }
  }

  void Set(Given value) const { PlayerUtils::Save(key, value); }
  void Add(Given amount) const { Set((*this)() + amount); }

  std::string_view key;
};

}  // namespace tamber
