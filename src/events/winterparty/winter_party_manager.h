#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Decides, piece by piece, whether an endless run lays a snowman, water or fertiliser during the party. The
/// HUD raises the run's counters and the result screen banks them.
class WinterPartyManager : public engine::Component {
 public:
  static void Describe(engine::Fields<WinterPartyManager>& fields);
  static inline engine::Ref<WinterPartyManager> instance;

  void InitStartGame();
  bool IsShowSnowMan();
  bool IsShowWater();
  bool IsShowFertilize();
  void ADDSnowMan();

  bool showSnowMan = false;
  /// Percent. The second is for a player who owns more than `m_SnowManCountToSecondRate`.
  int m_ShowSnowManRate = 50, m_ShowSnowManSecondRate = 10;
  int m_SnowManCountToSecondRate = 0;
  int m_ShowWaterRate = 50, m_ShowFertilizeRate = 50;
  int m_MaxSnowManInGame = 10, m_MaxWaterCountInGame = 10, m_MaxFertilizeCountInGame = 10;
  /// Of water and fertiliser together, counting only what has been banked.
  int maxPlantingItemOneDay = 25;

  // This run's.
  int cur_ShowSnowManRate = 0;
  int m_GetSnowManCountInGame = 0, m_GetWaterCountInGame = 0, m_GetFertilizeCountInGame = 0;
  /// The last roll.
  int m_RandomValue = 0;

 private:
  void WhenCreated() override;
  bool Roll(int rate);
  bool HasRoomToday() const;
};

}  // namespace tamber
