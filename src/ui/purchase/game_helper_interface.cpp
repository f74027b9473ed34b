/*
 * Gives callers the registered game interface, or one shared default object while there is no
 * manager or nothing is registered.
 */
#include "ui/purchase/game_helper_interface.h"

#include "engine/scene/registry.h"

namespace tamber {

ENGINE_COMPONENT(GameHelperManager)

void GameHelperManager::Describe(engine::Fields<GameHelperManager>& fields) { fields.Order(-100); }

GameHelperInterface& GameHelperManager::Services() {
  static GameHelperInterface defaults;
  return instance && instance->tamberUIInf ? *instance->tamberUIInf : defaults;
}

}  // namespace tamber
