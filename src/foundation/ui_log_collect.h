#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Listens to the engine's log: forwards what looks fatal to the platform, and on the test channel and in the
/// editor files errors in "log.txt".
class UILogCollect : public engine::Component {
 public:
  void SetSender(CallBack_Void_S sender) { Send = std::move(sender); }
  void ParseLog(std::string_view condition, std::string_view stackTrace, engine::LogLevel type);
  void WriteToFile(std::string_view message);

  static inline engine::Ref<UILogCollect> Instance;
  /// Both are fixed when the collector starts.
  std::string channel;
  bool needCollect = false;
  CallBack_Void_S Send;
  /// Lower-case words that mark a message as fatal.
  std::array<std::string, 4> listeners{"stackoverflowexception", "outofmemoryexception",
                                       "platformnotsupportedexception", "androidjavaexception"};

 private:
  void WhenCreated() override { Instance = this; }
  void WhenStarted() override;
  void WhenDestroyed() override;

  std::optional<int> subscription;
};

}  // namespace tamber
