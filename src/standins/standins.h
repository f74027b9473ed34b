#pragma once

// Local stand-ins for everything that a phone and the maker's servers would provide. They speak the real
// calls and wire formats, so the game cannot tell, and nothing leaves the machine.

namespace tamber::standins {

/// Reads the settings file and puts the stand-ins behind the native calls and the addresses without a host.
/// After the data folder is known and before the first scene.
void Install();

}  // namespace tamber::standins
