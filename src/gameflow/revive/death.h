#pragma once

#include "engine/scene/scene_object.h"

namespace tamber {

/// The death that the revive offers are about. A payment or a video may answer long after the player has
/// moved on, so whoever waits for one notes the death's number, and revives only while that one is undecided.
class Death {
 public:
  static void Begin();
  static int Current() { return number; }
  static bool IsUndecided(int death) { return undecided && death == number; }
  /// False, and nothing happens, when that death has been decided.
  static bool Revive(int death);
  /// Ends the run with the result screen, or the championship's.
  static void ShowResults();
  static void Settle() { undecided = false; }

 private:
  static void CloseOffers();

  static inline int number = 0;
  static inline bool undecided = false;
};

/// A second role that takes over after a death.
struct DeathRelayData {
  bool isCanRelay = false;
  int relayRoleId = 0;
  engine::Ref<engine::SceneObject> relayModel;
};

}  // namespace tamber
