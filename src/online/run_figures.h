#pragma once

#include "engine/math/scalar.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"

namespace tamber {

/// The live figure while there is one, else what the result screen left on the blackboard.
inline int RunDistanceForReports() {
  return engine::ToInt(DynamicData::RunDistance > 0 ? DynamicData::RunDistance
                                                    : GameDataManager::getValf(G_DataType::Distance_Game));
}

}  // namespace tamber
