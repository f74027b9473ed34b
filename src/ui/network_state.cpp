/*
 * Reports a connection unless the engine's environment is marked offline.
 */
#include "ui/network_state.h"

#include "engine/core/environment.h"

namespace tamber {

bool HasInternet() { return !engine::Env().offline; }

}  // namespace tamber
