#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/environment.h"
#include "engine/io/native.h"
#include "foundation/callbacks.h"

// An operation of an iOS bridge is a constant that is called like a function, so a bridge is a table. Off the
// iPhone each does nothing and gives "", false or 0.

namespace tamber {

using OnServerCallback = CallBack_Void_S;
using OnSendWeChatResult = CallBack_Void;

namespace ios {

using Text = const std::string&;

/// A request without a callback leaves the earlier one to take its answer.
template <class Slot>
void Keep(Slot& slot, Slot callback) {
  if (callback && engine::Env().IsIPhone()) slot = std::move(callback);
}

template <class Signature>
struct Call;

/// An entry that is done when it returns.
template <class Result, class... Arguments>
struct Call<Result(Arguments...)> {
  Result operator()(Arguments... arguments) const {
    const engine::NativeValue result = engine::CallNativeEntry(entry, arguments...);
    if constexpr (std::is_same_v<Result, std::string>) return result.Text();
    if constexpr (std::is_same_v<Result, bool>) return result.Bool();
    if constexpr (std::is_same_v<Result, int>) return result.Int();
  }

  std::string_view entry;
};

/// An entry whose answer comes later, to whatever callback its slot then holds.
template <class... Arguments>
struct Request {
  void operator()(Arguments... arguments, OnServerCallback callback = {}) const {
    Keep(*slot, std::move(callback));
    engine::CallNativeEntry(entry, arguments...);
  }

  std::string_view entry;
  OnServerCallback* slot;
};

/// An entry that later either succeeds or fails.
template <class... Arguments>
struct Share {
  void operator()(Arguments... arguments, OnSendWeChatResult success = {},
                  OnSendWeChatResult fail = {}) const {
    Keep(*successSlot, std::move(success));
    Keep(*failSlot, std::move(fail));
    engine::CallNativeEntry(entry, arguments...);
  }

  std::string_view entry;
  OnSendWeChatResult* successSlot;
  OnSendWeChatResult* failSlot;
};

}  // namespace ios
}  // namespace tamber
