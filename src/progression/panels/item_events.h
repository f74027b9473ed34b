#pragma once

#include "progression/inventory/item.h"

namespace tamber {

/// For a panel that follows both the counts and the levels of items with one listener.
inline void ListenToItems(const OnGameEvent& listener, bool listen) {
  const auto change = listen ? GameEventDispatcher::addListener : GameEventDispatcher::removeListener;
  change(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG, listener);
  change(ItemUpgradeEvent::ITEM_UPGRADE_EVENT_TAG, listener);
}

/// The item whose count changed, or None for another kind of event.
inline int RecountedItem(const GameEvent& event) {
  const auto* change = event.As<ItemCountChangeEvent>();
  return change ? change->itemId : ItemID::None;
}

inline int UpgradedItem(const GameEvent& event) {
  const auto* change = event.As<ItemUpgradeEvent>();
  return change ? change->itemId : ItemID::None;
}

}  // namespace tamber
