#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tamber {

/// The stages of the knockout, as DataController::WorldCupPromotionLevel stores them.
namespace WorldCupStage {
enum Stage : int { QuarterFinal, SemiFinal, Final, Champion };
}

/// Draws the eight teams of a cup. The cup itself is stored, in DataController's values, so it outlasts the
/// program. The player's team is the first of every list.
class WorldCupManager : public engine::Component {
 public:
  static constexpr int kTeamCount = 8;
  /// The roles that enter without a ticket and shoot better.
  static constexpr int kFirstRole = 112, kRoleCount = 3;

  static void Describe(engine::Fields<WorldCupManager>& fields);
  static inline engine::Ref<WorldCupManager> instance;

  static bool IsWorldCupRole(int itemId) { return itemId >= kFirstRole && itemId < kFirstRole + kRoleCount; }
  static int OwnedRoleCount();
  /// Forgets the stored cup and draws a new one.
  static void StartNewCup();

  /// Draws a cup unless one that can be played is stored.
  void Initialize();
  void ReSetPlayerTeam();
  void CheckPlayerTeam();
  void PlayerTeamsName();
  /// A blank shield for a name that is no team's.
  std::string_view CrestOf(std::string_view team) const;

  /// At least eight, the player's first. A name holds no "_".
  std::vector<std::string> AllWorldCupTeam;
  /// A sprite for each of them.
  std::vector<std::string> crests;
  /// Those not drawn.
  std::vector<std::string> AllWorldCupTeamUnlock;
  /// In bracket order.
  std::vector<std::string> PlayInGameTeam;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
