#pragma once

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// The versus card before a world-cup match. It starts the match when its time is up. On a TV it holds the
/// remote, which has nothing to press on it, so that no panel under the card can start a run of its own.
class LoadingWCUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<LoadingWCUI>& fields);
  static inline engine::Ref<LoadingWCUI> instance;

  static void Show();
  /// Coins, then diamonds; a "0" is hidden.
  void SetAward(const std::vector<std::string>& award);

  float durationTime = 3.5f;
  /// "coins_diamonds" for each of the three stages.
  std::vector<std::string> m_award;
  engine::Ref<engine::Label> hardLevel, m_Coin, m_Diamond, txtPlayer1, txtPlayer2;
  engine::Ref<engine::Picture> imgPlayer2;
  engine::Ref<engine::SceneObject> objCoin, objDiamond;

 private:
  void WhenCreated() override { instance = this; }
  void StartWorldCupGame();
  engine::Routine ShowLoadingWCUI();

  std::vector<std::string> m_awardRound, playerName;
};

}  // namespace tamber
