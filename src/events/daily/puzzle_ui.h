#pragma once

#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Shows how many pieces of each toy card the boxes have given.
class PuzzleUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PuzzleUI>& fields);
  static inline engine::Ref<PuzzleUI> instance;
  static void Show();

  void Refresh();
  void OnClickCheckBtn();
  void OnClose();

  std::vector<engine::Ref<engine::Label>> puzzleNumLabels;
  /// For each card, the parent of four covers that hide its missing pieces.
  std::vector<engine::Ref<engine::SceneObject>> pieces;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
