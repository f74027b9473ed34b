/*
 * Ties a callback to the item count event through a helper component on the owner's object, which
 * listens from its creation until its destruction.
 */
#include "events/item_watcher.h"

#include "engine/scene/registry.h"
#include "progression/inventory/item.h"

namespace tamber {

namespace {

class ItemWatcher : public engine::Component {
 public:
  std::function<void()> refresh;

 private:
  static constexpr std::string_view kTag = ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG;

  void WhenCreated() override { GameEventDispatcher::addListener(kTag, {this, &ItemWatcher::OnChange}); }
  // Removal must name the same tag and method as the registration above, so change the two
  // together.
  void WhenDestroyed() override { GameEventDispatcher::removeListener(kTag, {this, &ItemWatcher::OnChange}); }
  void OnChange(const std::any&, const GameEvent&) { refresh(); }
};
ENGINE_COMPONENT(ItemWatcher)

}  // namespace

void WatchItems(engine::Component& owner, std::function<void()> refresh) {
  owner.Object().Add<ItemWatcher>()->refresh = owner.WhileAlive(std::move(refresh));
}

}  // namespace tamber
