/*
 * Registers the Master component; the run state itself is static.
 */
#include "gameflow/master.h"

#include "engine/scene/registry.h"

namespace tamber {

ENGINE_COMPONENT(Master)

}  // namespace tamber
