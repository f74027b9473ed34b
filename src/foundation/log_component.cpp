// Apart from log.cpp, so that the file readers can log without the scene being linked in.

#include "engine/scene/registry.h"
#include "foundation/log.h"

namespace tamber {

ENGINE_COMPONENT(Log)

}  // namespace tamber
