#pragma once

// What the challenge and the championship panels both do.

#include <array>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace tamber {

/// From the main menu on to the role panel, with a role that the player owns.
void ChooseRoleForRun();

/// A medal for the first three places and the number for any other.
void ShowPlace(int rank, const std::array<engine::SpritePtr, 3>& medals, engine::Picture& medal,
               engine::Label& number);

/// `prize` is "item_count".
void ShowPrize(std::string_view prize, engine::Ref<engine::Picture> icon, engine::Label& count);

/// Gives the content of a scroll list its height, and shows its top.
void SizeList(engine::UiRect& list, float height);
/// Rank rows take no focus, so the remote turns their list by the page. False at that end of it.
bool PageList(engine::UiRect& list, int direction);
/// A copy of `original` at the place `index` of a list whose rows begin at `start`.
engine::Ref<engine::SceneObject> AddRow(engine::Ref<engine::SceneObject> original, engine::UiRect& list,
                                        engine::Vector3 start, float pitch, int index);

}  // namespace tamber
