/*
 * Starts the interface that the tests run on, as a TV or as a phone.
 */
#pragma once

#include "engine/core/environment.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "support/input_steps.h"
#include "ui/game_helper.h"

namespace tamber {

/// The shipped interface root, inventory and price table.
inline void StartInterface(bool tv = false) {
  // Set before the root is instantiated, so that it comes up in the right mode.
  engine::Env().tv = tv;
  engine::Env().screenSize = tv ? engine::Vector2{1280, 720} : engine::Vector2{720, 1280};
  engine::Spawn("ItemManager: {}");
  engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
  PayConfigManager::Initialize();
}

}  // namespace tamber
