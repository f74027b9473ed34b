#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

/// A list of listeners, called in the order in which they were added. A listener may add and remove
/// listeners, or destroy the signal's owner: a raise always reaches those that were there when it began.
template <class... Arguments>
class Signal {
 public:
  using Listener = std::function<void(Arguments...)>;

  /// The result is for Remove, and is never 0.
  int Add(Listener listener) {
    entries.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void Remove(int id) {
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
  }
  /// Replaces all listeners, so it is safe in code that runs at every showing.
  void Set(Listener listener) {
    Clear();
    Add(std::move(listener));
  }
  void Clear() { entries.clear(); }
  bool IsEmpty() const { return entries.empty(); }

  void Raise(Arguments... arguments) const {
    for (const Entry& entry : std::vector(entries)) entry.listener(arguments...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };

  std::vector<Entry> entries;
  int lastId = 0;
};

}  // namespace engine
