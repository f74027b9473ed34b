#pragma once

// The steps that scenarios share. Each works by taps on a phone and by the remote's keys on a TV.

#include <string_view>

#include "engine/scene/scene_object.h"
#include "player/gesture.h"
#include "playtest/playtest.h"

namespace tamber {

/// A panel by its phone path (UIPanelNames), or none while it is not on show.
engine::Ref<engine::SceneObject> ShownPanel(std::string_view panel);
engine::Ref<engine::SceneObject> WaitForPanel(Playtest& test, std::string_view panel, float seconds = 30);

/// Taps a control, or walks the remote's focus to it and confirms.
void Operate(Playtest& test, engine::Ref<engine::SceneObject> control);
/// The visible control of that panel which has the name, or which sends the message.
void Operate(Playtest& test, std::string_view panel, std::string_view control);
/// The back key, until the panel is on top: it gets rid of offers and prizes that have popped up.
void CloseAllOver(Playtest& test, std::string_view panel);
/// A swipe or an arrow key; `click` is a double tap or the confirm key.
void MakeGesture(Playtest& test, Gesture gesture);

/// Before Start: a save whose owner has done the first run's guide and the revive guide.
void SkipGuides(Playtest& test);
/// Starts the game, and waits until the main menu is on top.
void StartToMainMenu(Playtest& test);
/// From the main menu or the role panel, until the runner runs.
void StartRun(Playtest& test);
/// Declines the revive offers until the result screen is on top.
void DeclineRevive(Playtest& test);

}  // namespace tamber
