/*
 * Gives the online panels their shared steps: the way to the role choice before a run, the display
 * of places and prizes, and the sizing, paging and filling of lists. A list that is sized or paged
 * must lie under a ScrollList.
 */
#include "online/panels/panel_steps.h"

#include "engine/scene/scene.h"
#include "engine/ui/containers.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/roles/role_manager.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"

namespace tamber {

using namespace engine;

void ChooseRoleForRun() {
  // A selected role that is not owned gives way to Role1, in the selection and in the model on
  // show.
  if (!ItemManager::Owns(RoleManager::instance->cur_RoleId())) {
    RoleManager::instance->SetCurRoleId(ItemID::Role1);
    DemoSceneManager::instance()->ShowRoleModel(ItemID::Role1);
  }
  GameHelper::HidePanelCustom(UIPanelNames::MAINUI, false);
  RoleUI::Show(-1);
}

void ShowPlace(int rank, const std::array<SpritePtr, 3>& medals, Picture& medal, Label& number) {
  // Rank 2 takes medals[1]; 0 or 4 shows the number instead.
  const bool hasMedal = rank >= 1 && rank <= std::ssize(medals);
  if (hasMedal) medal.sprite = medals[rank - 1];
  number.text = std::to_string(rank);
  medal.Object().SetActive(hasMedal);
  number.Object().SetActive(!hasMedal);
}

void ShowPrize(std::string_view prize, Ref<Picture> icon, Label& count) {
  // All amounts write to the same slot, so the last one stays.
  for (const ItemAmount& amount : ParseItemAmounts(prize)) {
    ImageUtil::SetSprite(icon, ItemManager::instance->GetItem(amount.itemID)->spriteName);
    count.text = "x" + std::to_string(amount.count);
  }
}

void SizeList(UiRect& list, float height) {
  list.SetSize({list.Size().x, height});
  // Back to the top, since the old offset may lie beyond a shorter list.
  list.Object().FindInParents<ScrollList>()->ScrollTo(0);
}

bool PageList(UiRect& list, int direction) {
  constexpr float kPageShare = 0.8f;
  ScrollList& view = *list.Object().FindInParents<ScrollList>();
  // A view 500 high at offset 300 pages down to 700, or to MaxOffset if that is less. At either
  // end nothing moves and the result is false.
  const float to =
      Clamp(view.Offset() + float(direction) * kPageShare * view.GetRect().Size().y, 0.f, view.MaxOffset());
  if (std::abs(to - view.Offset()) < 1) return false;
  view.ScrollTo(to);
  return true;
}

Ref<SceneObject> AddRow(Ref<SceneObject> original, UiRect& list, Vector3 start, float pitch, int index) {
  const Ref<SceneObject> row = Instantiate(original, list.Object());
  row->SetActive(true);
  // Rows run downwards: start -90, pitch 130 and index 2 give -350.
  row->SetLocalPosition(start.WithY(start.y - pitch * float(index)));
  return row;
}

}  // namespace tamber
