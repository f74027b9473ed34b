/*
 * Carries the player from start-up to the main menu, and also holds the panel that covers the
 * screen during a platform request. The loading screen registers itself, picks a backdrop, then
 * runs loadScene(). That routine ends once the scene is there; the change to the menu is a
 * separate step in OnLoadComplete().
 */
#include "gameflow/loading/loading_ui.h"

#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "engine/render/movie.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "gameflow/data_controller.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/popups/decorations.h"
#include "online/logs/step_logs.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LoadingUI)
ENGINE_COMPONENT(LoadWaitUI)

void LoadingUI::Describe(Fields<LoadingUI>& fields) {
  fields.Add("m_Slider", &LoadingUI::m_Slider);
  fields.Add("imgBG", &LoadingUI::imgBG);
  fields.Add("m_AdrLoading", &LoadingUI::m_AdrLoading);
  fields.Add("m_IosLoading", &LoadingUI::m_IosLoading);
  fields.Add("m_AdrLoadingSpring", &LoadingUI::m_AdrLoadingSpring);
  fields.Add("m_IosLoadingSpring", &LoadingUI::m_IosLoadingSpring);
}

void LoadingUI::WhenCreated() {
  instance = this;
  // Step 3 follows in OnLoadComplete(), so a log that stops at 2 belongs to a start that did not
  // get that far.
  StepLoggerManager::Instance()->SendStep(2);
}

void LoadingUI::WhenEnabled() {
  const bool spring = DataController::instance->isOpenNewYearParty;
  SpritePtr backdrop;
  // Width over height: 2048 by 1536 gives about 1.33, and 1920 by 1080 about 1.78. The party flag
  // then picks between the two backdrops of that shape.
  if (IsTabletAspect(Env().screenSize.x / Env().screenSize.y)) {
    backdrop = spring ? m_IosLoadingSpring : m_IosLoading;
  } else {
    backdrop = spring ? m_AdrLoadingSpring : m_AdrLoading;
  }
  // The backdrops' atlas holds all four, and the screen shows one.
  imgBG->sprite = ShownAlone(backdrop);
}

void LoadingUI::WhenStarted() {
  SetProgressValue(0.01f);
  Run(loadScene());
}

Routine LoadingUI::loadScene() {
  constexpr int kGameScene = 1;
  // The splash asks for the same scene when its movie ends.
  while (IsMoviePlaying()) co_await NextFrame();
  // Asked after the wait, because the scene may have been entered while the movie played; loading
  // it again would start it afresh.
  if (CurrentSceneIndex() == kGameScene) co_return;
  async = LoadScene(kGameScene);
  while (!async->done) co_await NextFrame();
}

// The callback is taken by value, so the coroutine keeps its own while suspended and does not
// depend on the caller's object.
Routine LoadingUI::LoadImages(CallBack_Void callBack) {
  co_await ImageUtil::LoadAllAync();
  callBack();
}

void LoadingUI::OnLoadComplete() {
  StepLoggerManager::Instance()->SendStep(3);
  GameHelper::HidePanelCustom(UIPanelNames::LOADINGUI, true);
  MainUI::Show(true);
  // The run's camera is stored before it is switched off, so that it can be found again later. The
  // menu is seen through the showcase's camera, which MainUI turns on.
  const Ref<Camera> runCamera = DataController::instance->m_MainCamera = Camera::Main();
  if (runCamera) runCamera->Object().SetActive(false);
  DemoSceneManager::instance()->CameraMoveFar();
}

void LoadWaitUI::Describe(Fields<LoadWaitUI>& fields) { fields.Message("OnClose", &LoadWaitUI::OnClose); }

void LoadWaitUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::LOADWAITUI, GameHelper::Above(1000)); }

void LoadWaitUI::Hide() { GameHelper::HidePanelCustom(UIPanelNames::LOADWAITUI, false); }

}  // namespace tamber
