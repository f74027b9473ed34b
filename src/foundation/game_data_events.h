/*
 * Each struct passes a fixed tag to the GameEvent constructor, and that tag is the key under which
 * GameEventDispatcher finds listeners. The blackboard holds one instance of each and sends it
 * again for every announcement, so a listener should not keep one as a record of the moment it was
 * sent.
 */
#pragma once

#include "foundation/game_event.h"

// What the blackboard announces. The events of its slots carry no value: listeners read the slot.

namespace tamber {

struct G_GameStatusEvent : GameEvent {
  static constexpr std::string_view Tag = "G_GameStatusEvent";
  G_GameStatusEvent() : GameEvent(Tag) {}
};

struct G_HealthEvent : GameEvent {
  static constexpr std::string_view Tag = "G_HealthEvent";
  G_HealthEvent() : GameEvent(Tag) {}
};

struct G_CollectionCoinEvent : GameEvent {
  static constexpr std::string_view Tag = "G_CollectionCoinEvent";
  G_CollectionCoinEvent() : GameEvent(Tag) {}
};

struct G_KillNpcEvent : GameEvent {
  static constexpr std::string_view Tag = "G_KillNpcEvent";
  G_KillNpcEvent() : GameEvent(Tag) {}
};

struct G_TaskProgressChangeEvent : GameEvent {
  static constexpr std::string_view Tag = "G_TaskProgressChangeEvent";
  G_TaskProgressChangeEvent() : GameEvent(Tag) {}
};

struct G_TimeRemainChangeEvent : GameEvent {
  // The text differs from the type's name, so subscribe through the constant.
  static constexpr std::string_view Tag = "TimeRemainChangeEvent";
  G_TimeRemainChangeEvent() : GameEvent(Tag) {}
};

struct G_ConsumeEvent : GameEvent {
  static constexpr std::string_view Tag = "G_ConsumeEvent";
  explicit G_ConsumeEvent(int itemId) : GameEvent(Tag), itemId(itemId) {}

  int itemId;
};

struct G_StartGameEvent : GameEvent {
  static constexpr std::string_view EVT_TAG = "G_StartGameEvent";
  explicit G_StartGameEvent(int curLevelId) : GameEvent(EVT_TAG), curLevelId(curLevelId) {}

  // Refilled from Game_Level before each dispatch in ResetInGame.
  int curLevelId;
};

}  // namespace tamber
