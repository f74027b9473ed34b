#include "engine/core/environment.h"

namespace engine {

Environment& Env() {
  static Environment& environment = *new Environment;
  return environment;
}

}  // namespace engine
