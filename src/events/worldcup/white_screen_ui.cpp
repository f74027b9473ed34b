/*
 * Covers the screen with a timed fade and runs a callback at its midpoint. Show() opens the panel
 * and hands the callback to OnEnablef(), which starts Flash() to wait, call back, refresh the
 * HUD's shot count and close.
 */
#include "events/worldcup/white_screen_ui.h"

#include "engine/scene/registry.h"
#include "gameflow/hud/game_ui.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(WhiteScreenUI)

void WhiteScreenUI::Describe(engine::Fields<WhiteScreenUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_animation", &WhiteScreenUI::m_animation);
}

void WhiteScreenUI::Show(CallBack_Void callback) {
  GameHelper::ShowPanelCustom<WhiteScreenUI>(UIPanelNames::WHITESCREENUI, 0)->OnEnablef(std::move(callback));
}

void WhiteScreenUI::Cover(CallBack_Void callback) {
  if (!GameHelper::isGame()) return callback();
  Show(std::move(callback));
}

// A repeated call replaces the waiting callback and restarts the fade. The earlier routine has to
// stop, or its close() would cut the new flash short.
void WhiteScreenUI::OnEnablef(CallBack_Void callback) {
  m_callbackBlack = std::move(callback);
  m_animation->Object().SetActive(true);
  m_animation->Restart();
  StopAllRoutines();
  Run(Flash());
}

engine::Routine WhiteScreenUI::Flash() {
  // The fade runs in real time, and so must these waits.
  const float half = m_animation->seconds * float(m_animation->loops) / 2;
  co_await engine::RealSeconds(m_animation->delay + half);
  // A failed callback must not leave the screen covered.
  engine::Guarded("WhiteScreenUI", std::exchange(m_callbackBlack, {}));
  // Comes after the callback, so the count reflects its changes while the screen is still covered.
  if (GameUI::instnce) GameUI::instnce->UpdateShootTimes();
  co_await engine::RealSeconds(half);
  close();
}

void WhiteScreenUI::close() {
  m_animation->Object().SetActive(false);
  GameHelper::HidePanelCustom(UIPanelNames::WHITESCREENUI, false);
}

}  // namespace tamber
