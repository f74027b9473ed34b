/*
 * Declares the pause panel, which is opened through the static Show() and answers its buttons
 * through public handlers.
 */
#pragma once

#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PauseUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PauseUI>& fields);
  static inline engine::Ref<PauseUI> instance;

  static void Show();
  void OnClickResume();
  void OnClickBackMenu();
  void OnClickPKTipsSureBtn();
  void OnClickPKTipsCancelBtn();
  // Hides the panel without resuming or leaving; the caller must do one of these next.
  void OnHide();

  engine::Ref<engine::Label> textScore, textGetCoin, textDistance;
  /// Asks before a versus match is given up.
  engine::Ref<engine::SceneObject> objPKTipsPanel;

 private:
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;
  // Rereads the run's figures, so it is needed at each opening.
  void Refresh();
};

}  // namespace tamber
