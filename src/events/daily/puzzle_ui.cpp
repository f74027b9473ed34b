/*
 * Shows the player's toy card collection, read afresh from ItemDropMgr whenever Show opens the
 * panel. Nothing is kept here, so a card gained while the panel is open appears only after another
 * Refresh.
 */
#include "events/daily/puzzle_ui.h"

#include "engine/scene/registry.h"
#include "events/drops/item_drop_mgr.h"
#include "gameflow/menu/side_panels.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(PuzzleUI)

void PuzzleUI::Describe(engine::Fields<PuzzleUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("puzzleNumLabels", &PuzzleUI::puzzleNumLabels);
  fields.Add("pieces", &PuzzleUI::pieces);
  fields.Message("OnClickCheckBtn", &PuzzleUI::OnClickCheckBtn);
  fields.Message("OnClose", &PuzzleUI::OnClose);
}

void PuzzleUI::Show() { GameHelper::ShowPanelCustom<PuzzleUI>(UIPanelNames::PUZZLEUI, 0)->Refresh(); }

void PuzzleUI::Refresh() {
  for (int type = 0; type < ItemDropMgr::card_type_max; ++type) {
    puzzleNumLabels.at(type)->text = std::to_string(ItemDropMgr::GetCardCount(type)) + "张";
    for (int index = 0; index < ItemDropMgr::card_index_max; ++index) {
      // A cover is on while its piece is missing, that is, while the stored value is 0 or less.
      // The covers must be children in the order of the piece index.
      pieces.at(type)->Child(index)->SetActive(ItemDropMgr::GetCard(type, index) <= 0);
    }
  }
}

void PuzzleUI::OnClickCheckBtn() {
  MusicManager::PlayButtonClick();
  ActivityIntroduceUI::Show();
}

void PuzzleUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::PUZZLEUI, false);
}

}  // namespace tamber
