#pragma once

#include <any>
#include <string>
#include <string_view>

#include "foundation/callbacks.h"

namespace tamber {

/// Something that happened, known to listeners by its tag. Subclasses add their data.
class GameEvent {
 public:
  explicit GameEvent(std::string_view tag) : _TAG(tag) {}
  virtual ~GameEvent() = default;

  /// Null when the event is of another class.
  template <class Event>
  const Event* As() const {
    return dynamic_cast<const Event*>(this);
  }

  std::string _TAG;
};

/// `{this, &Hud::OnCoins}` for a `void OnCoins(const std::any& sender, const GameEvent& evt)`.
using OnGameEvent = Callback<const std::any&, const GameEvent&>;

/// Calls a tag's listeners in the order they subscribed. One added during a dispatch is first called by the
/// next; one removed during a dispatch is still called by it, unless it has been destroyed.
class GameEventDispatcher {
 public:
  /// Adding a listener twice keeps one entry.
  static void addListener(std::string_view tag, OnGameEvent evt);
  static void removeListener(std::string_view tag, OnGameEvent evt);
  /// The sender is free-form, and `{}` for none. What a listener throws ends the dispatch.
  static void dispatcherEvent(const std::any& sender, const GameEvent& evt);
};

}  // namespace tamber
