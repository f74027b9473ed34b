/*
 * Decides a death exactly once, either by reviving the runner or by showing the results. Both ways
 * settle it and close the offer panels first, so answers that come later find nothing to revive.
 */
#include "gameflow/revive/death.h"

#include "gameflow/flow_steps.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/panels/competition_ui.h"
#include "ui/game_helper.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

void Death::Begin() {
  // A new number makes answers to earlier deaths stale, even while this one is undecided.
  ++number;
  undecided = true;
}

bool Death::Revive(int death) {
  if (!IsUndecided(death)) return false;
  CloseOffers();
  RunInf()->SurrectionPlayer();
  return true;
}

void Death::ShowResults() {
  CloseOffers();
  InChampionship() ? CompetitionResultUI::Show() : ResultUI::Show();
}

void Death::CloseOffers() {
  // Settled before any panel is hidden, so code run by the hiding already sees a decided death.
  Settle();
  if (ClickResurrectionUI::instance) GameHelper::HidePanelCustom(UIPanelNames::CLICKRESURRECTIONUI, true);
  // The gift panel may have hidden itself already this frame, before it is gone.
  if (ResurrenctionGiftPanel::instance && ResurrenctionGiftPanel::instance->Object().IsActiveSelf())
    UIManager::instance->HidePanel(UIPanelNames::RESURRECTIONGIFTUI, true);
  if (ResurrectionUI::instance) ResurrectionUI::Hide();
}

}  // namespace tamber
