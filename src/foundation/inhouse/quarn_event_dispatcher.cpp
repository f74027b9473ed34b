/*
 * Calls listeners by event name, from a scene map and a global one, and turns events into readable
 * text. Both maps sit in one hub made on first use, along with the removals put off during a
 * dispatch. Dispatch raises a flag, tells the scene's listeners and then the global ones, and
 * afterwards carries out those removals, because erasing during a walk would shift the listeners
 * behind the gap. The hub has no lock, so calls from different threads must not overlap.
 */
#include "foundation/inhouse/quarn_event_dispatcher.h"

#include <fmt/core.h>

#include <map>

#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {
namespace {

using Listeners = std::vector<QuarnEventDelegate>;
/// The lists are shared, so that a dispatch can walk one to its end although the scope is cleared.
using Scope = std::map<std::string, std::shared_ptr<Listeners>, std::less<>>;

struct Hub {
  // Unknown names are skipped. A list that becomes empty stays in its map.
  void Remove(std::string_view name, const QuarnEventDelegate& listener) {
    for (Scope* scope : {&sceneEventCallbacks, &globalEventCallbacks}) {
      if (const auto found = scope->find(name); found != scope->end()) std::erase(*found->second, listener);
    }
  }

  Scope sceneEventCallbacks;
  Scope globalEventCallbacks;
  /// A flag, not a depth: a nested dispatch clears it for the rest of the outer one.
  bool dispatching = false;
  // Holds its own copy of each name, since the caller's view may not last until the dispatch ends.
  std::vector<std::pair<std::string, QuarnEventDelegate>> purge;
};

Hub& TheHub() {
  // Never freed: listeners may still leave while statics are being destroyed.
  static Hub& hub = *new Hub;
  return hub;
}

void Tell(const Scope& scope, const QuarnEvent& evt) {
  const auto found = scope.find(evt.name);
  if (found == scope.end()) return;
  const std::shared_ptr<Listeners> listeners = found->second;
  // Index and size are read afresh on each turn, because a callback may lengthen the list, which
  // could invalidate iterators.
  for (size_t i = 0; i < listeners->size(); ++i) (*listeners)[i](evt);
}

// Tries the kinds in order, and any_cast accepts only the exact type. An int fails as std::string
// and const char* and then prints as a number; a double matches none of the kinds used below and
// shows its type name.
template <class Kind, class... Others>
std::string PlainPayloadText(const std::any& obj) {
  if (const Kind* value = std::any_cast<Kind>(&obj)) return TextForm(*value);
  if constexpr (sizeof...(Others) > 0) return PlainPayloadText<Others...>(obj);
  return engine::PlainName(obj.type());
}

std::string PayloadText(const std::any& obj) {
  if (const auto* object = std::any_cast<engine::Ref<engine::SceneObject>>(&obj)) {
    // A reference may point to no object, so it is tested before it is followed.
    return *object ? TextForm(**object) : "null";
  }
  return obj.has_value() ? PlainPayloadText<std::string, const char*, int, float, bool>(obj) : "null";
}

}  // namespace

std::string QuarnEvent::ToString() const {
  return fmt::format("{} i1:{} i2:{} f1:{} f2:{} s1:{} s2:{} o:{}", name, int1, int2, TextForm(float1),
                     TextForm(float2), string1, string2, PayloadText(obj));
}

void QuarnEventDispatcher::AddListener(std::string_view evt, QuarnEventDelegate callback, bool scopeGlobal) {
  Scope& scope = scopeGlobal ? TheHub().globalEventCallbacks : TheHub().sceneEventCallbacks;
  std::shared_ptr<Listeners>& listeners = scope[std::string(evt)];
  if (!listeners) listeners = std::make_shared<Listeners>();
  // Only the chosen scope is searched for duplicates: a callback added to both scopes is called
  // twice for each event.
  if (std::ranges::count(*listeners, callback) == 0) listeners->push_back(std::move(callback));
}

void QuarnEventDispatcher::RemoveListener(std::string_view evtName, QuarnEventDelegate callback, bool isNow) {
  if (isNow || !TheHub().dispatching) {
    TheHub().Remove(evtName, callback);
  } else {
    // Until the removal is carried out, the listener can still be called.
    TheHub().purge.emplace_back(evtName, std::move(callback));
  }
}

void QuarnEventDispatcher::ClearSceneListeners() { TheHub().sceneEventCallbacks.clear(); }

void QuarnEventDispatcher::Dispatch(QuarnEvent evt) {
  Hub& hub = TheHub();
  hub.dispatching = true;
  Tell(hub.sceneEventCallbacks, evt);
  Tell(hub.globalEventCallbacks, evt);
  for (const auto& [name, listener] : hub.purge) hub.Remove(name, listener);
  hub.purge.clear();
  hub.dispatching = false;
}

}  // namespace tamber
