#include "foundation/game_event.h"

#include <map>

namespace tamber {
namespace {

struct Subscriptions {
  void Remove(std::string_view tag, const OnGameEvent& listener) {
    if (const auto found = events.find(tag); found != events.end()) std::erase(found->second, listener);
  }

  std::map<std::string, std::vector<OnGameEvent>, std::less<>> events;
  std::vector<std::pair<std::string, OnGameEvent>> cacheRemove;
  /// A flag, not a depth: a nested dispatch clears it for the rest of the outer one.
  bool isDispatching = false;
};

Subscriptions& State() {
  // Never freed: listeners may still leave while statics are being destroyed.
  static Subscriptions& state = *new Subscriptions;
  return state;
}

}  // namespace

void GameEventDispatcher::addListener(std::string_view tag, OnGameEvent evt) {
  std::vector<OnGameEvent>& listeners = State().events[std::string(tag)];
  // A panel that is hidden and shown again within one dispatch must stay subscribed.
  std::erase_if(State().cacheRemove,
                [&](const auto& queued) { return queued.first == tag && queued.second == evt; });
  if (std::ranges::find(listeners, evt) == listeners.end()) listeners.push_back(std::move(evt));
}

void GameEventDispatcher::removeListener(std::string_view tag, OnGameEvent evt) {
  if (State().isDispatching) {
    State().cacheRemove.emplace_back(tag, std::move(evt));
  } else {
    State().Remove(tag, evt);
  }
}

void GameEventDispatcher::dispatcherEvent(const std::any& sender, const GameEvent& evt) {
  Subscriptions& state = State();
  state.isDispatching = true;
  if (const auto found = state.events.find(evt._TAG); found != state.events.end()) {
    const std::vector<OnGameEvent>& listeners = found->second;
    for (size_t i = 0, count = listeners.size(); i < count && i < listeners.size(); ++i)
      listeners[i](sender, evt);
  }
  for (const auto& [tag, listener] : state.cacheRemove) state.Remove(tag, listener);
  state.cacheRemove.clear();
  state.isDispatching = false;
}

}  // namespace tamber
