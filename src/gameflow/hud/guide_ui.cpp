/*
 * Puts up the tutorial overlay with the page for one gesture and takes it down again. Show()
 * raises the panel, lets Refresh() switch the pages, and then stores the gesture, which
 * IsAskingToHold() reads later.
 */
#include "gameflow/hud/guide_ui.h"

#include "engine/scene/registry.h"
#include "player/gesture.h"
#include "ui/game_helper.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(GuideUI)
ENGINE_COMPONENT(UIGuideManager)

void GuideUI::Describe(Fields<GuideUI>& fields) {
  fields.Add("upPanel", &GuideUI::upPanel);
  fields.Add("downPanel", &GuideUI::downPanel);
  fields.Add("leftPanel", &GuideUI::leftPanel);
  fields.Add("rightPanel", &GuideUI::rightPanel);
  fields.Add("clickPanel", &GuideUI::clickPanel);
  fields.Add("pressPanel", &GuideUI::pressPanel);
}

void GuideUI::Show(Gesture id) {
  const Ref<GuideUI> guide = GameHelper::ShowPanelCustom<GuideUI>(UIPanelNames::GUIDEUI, 0);
  guide->Refresh(id);
  guide->SetGestureID(id);
}

bool GuideUI::IsAskingToHold() {
  // The active check matters: HidePage() leaves currentGuideGuide as it was, so it can still say
  // Press after the overlay has gone.
  return instance && instance->Object().IsActiveSelf() && instance->currentGuideGuide == Gesture::Press;
}

void GuideUI::Refresh(Gesture id) {
  const std::pair<Gesture, Ref<SceneObject>> pages[] = {
      {Gesture::up, upPanel},       {Gesture::down, downPanel},   {Gesture::left, leftPanel},
      {Gesture::right, rightPanel}, {Gesture::click, clickPanel}, {Gesture::Press, pressPanel}};
  for (const auto& [gesture, page] : pages) {
    // A gesture without a page, such as `none`, turns all six off and leaves `cur` at the last
    // page shown.
    page->SetActive(gesture == id);
    if (gesture == id) cur = page;
  }
}

void GuideUI::HidePage() {
  Refresh(Gesture::none);
  GameHelper::HidePanelCustom(UIPanelNames::GUIDEUI, false);
}

void GuideUI::SetData(int guideType, int targetPath) {
  type = guideType;
  path = targetPath;
}

}  // namespace tamber
