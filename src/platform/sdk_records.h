#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/game_event.h"

namespace tamber {

struct Constants {
  /// What the names of the maker's Android classes begin with.
  static constexpr std::string_view PKG_PATH = "com.tovr.";
};

/// One entry of a server's rank list.
struct TovarinUserInfo {
  void LogShow() const;

  std::string nickName = "--";
  std::string userId;
  std::string score = "0";
  int rank = 0;
  bool mySelf = false;
};

struct OnMailCountChangeEvent : GameEvent {
  static constexpr std::string_view TAG = "OnMailCountChangeEvent";
  explicit OnMailCountChangeEvent(int count) : GameEvent(TAG), curCount(count) {}

  int curCount;
};

/// What a panel's handler of a deep link takes.
using LinkArguments = std::map<std::string, std::string>;

}  // namespace tamber
