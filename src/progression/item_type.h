#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The kinds of things that a player collects, meets or upgrades.
enum class ItemType {
  Helmet = 1,
  Magnet,
  DoubleCoin,
  FlyerItem,
  Monkey,
  Coin,
  Diamond,
  Apple,
  Lottery,
  Role,
  Boss,
  StartFlyer,
  PlaytimeDoubleCoin,
  PlayTime,
  JumpObstacle,
  SlideObstacle,
  RescusiveProp,
  Daijinjuan15,
  Melcon,
  Peach,
  Shoes,
  Pet,
};
ENGINE_ENUM(ItemType, Helmet, Magnet, DoubleCoin, FlyerItem, Monkey, Coin, Diamond, Apple, Lottery, Role,
            Boss, StartFlyer, PlaytimeDoubleCoin, PlayTime, JumpObstacle, SlideObstacle, RescusiveProp,
            Daijinjuan15, Melcon, Peach, Shoes, Pet)

}  // namespace tamber
