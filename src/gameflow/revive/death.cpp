#include "gameflow/revive/death.h"

#include "gameflow/result/result_ui.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "ui/game_helper.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"

namespace tamber {

using namespace engine;

void Death::Begin() {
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
  ResultUI::Show();
}

void Death::CloseOffers() {
  Settle();
  if (ClickResurrectionUI::instance) GameHelper::HidePanelCustom(UIPanelNames::CLICKRESURRECTIONUI, true);
  if (ResurrenctionGiftPanel::instance)
    UIManager::instance->HidePanel(UIPanelNames::RESURRECTIONGIFTUI, true);
  if (ResurrectionUI::instance) ResurrectionUI::Hide();
}

}  // namespace tamber
