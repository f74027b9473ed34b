#pragma once

#include "playtest/playtest.h"

namespace tamber {

/// It needs three tickets and a few hundred diamonds.
/// From the main menu or the role panel: plays a new cup to the trophy, losing the semi-final once and buying
/// the revive. It ends on the role panel.
void PlayWorldCup(Playtest& test);

}  // namespace tamber
