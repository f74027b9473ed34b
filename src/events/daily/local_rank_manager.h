#pragma once

#include <array>
#include <string_view>

#include "engine/scene/component.h"

namespace tamber {

/// The ten best scores since the game started, and the best distance. The rows are stored, but only ReadData
/// brings them back.
class LocalRankManager : public engine::Component {
 public:
  static constexpr int MaxRankCount = 10;

  static inline engine::Ref<LocalRankManager> instance;

  /// A score goes after those that it ties with.
  void AddRankData(std::string_view roleId, std::string_view petId, int score);
  /// A tie counts.
  bool isHighScore(int score) const { return score >= m_RankScore.front(); }
  /// Stores the run's distance when it is the best.
  void saveDistance();
  bool isHighDistance(int distance) const;
  /// Loads today's rows and clears the others.
  void ReadData();

  /// Best first.
  std::array<int, MaxRankCount> m_RankScore{};
  int highDistance = 0;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
