/*
 * Runs the stage behind the menus: it shows a role's model, plays its clips, moves the showcase
 * camera and plays the short scene before a run. ShowRoleModel() comes first, because it finds the
 * clip player and the model control that the Play methods use. Either can be absent, so those
 * methods check each one separately. StartGameAnim() ends the showcase's turn by switching its
 * camera off and starting the intro video.
 */
#include "gameflow/menu/demo_scene_manager.h"

#include <fmt/format.h>

#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/flow_steps.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_id.h"
#include "progression/panels/role_model_animation_control.h"
#include "progression/roles/role_manager.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(DemoSceneManager)

namespace {

constexpr float kAntagonistScale = 24;
constexpr float kLitAngle = 44.6f;

// Accepts an item id or a plain number: Role1 + 4 and 4 both give 4. This relies on plain numbers
// being smaller than Role1.
int RoleNumber(int roleId) { return roleId >= ItemID::Role1 ? roleId - ItemID::Role1 : roleId; }

}  // namespace

void DemoSceneManager::Describe(Fields<DemoSceneManager>& fields) {
  fields.Add("m_UIModelHelper", &DemoSceneManager::m_UIModelHelper);
  fields.Add("m_Tamber2Model", &DemoSceneManager::m_Tamber2Model);
  fields.Add("m_Camera", &DemoSceneManager::m_Camera);
  fields.Add("m_CameraAnimation", &DemoSceneManager::m_CameraAnimation);
  fields.Add("m_FloorMesh", &DemoSceneManager::m_FloorMesh);
}

// Creates the stage on the first call and returns the kept one afterwards. TVs use a template of
// their own.
Ref<DemoSceneManager> DemoSceneManager::instance() {
  if (!made) {
    const char* path = GameHelper::IsIptv() ? "UI/iptvUI/DemoSceneManager" : "UI/currentUI/DemoSceneManager";
    made = Instantiate(LoadTemplate(path))->Find<DemoSceneManager>();
  }
  return made;
}

void DemoSceneManager::ShowRoleModel(int roleId) {
  const int itemId = ItemID::Role1 + RoleNumber(roleId);
  // m_model is read from the helper after this call, so the order matters.
  m_UIModelHelper->init(itemId);
  const Ref<SceneObject> model = m_UIModelHelper->m_model;
  if (!model) return;
  // Puts the model on the showcase's own layer, as a camera that draws by layer could otherwise
  // leave it out.
  GameHelper::SetLayer(*model, Object().layer);
  m_RoleAnimation = model->FindInChildren<ClipPlayer>();
  m_RoleModelControl = model->FindInChildren<RoleModelAnimationControl>();
  // These three ids get a scale of 24 on each axis; other models keep the scale they came with.
  if (itemId == 105 || itemId == 108 || itemId == 114) model->SetLocalScale(Vector3::kOne * kAntagonistScale);
}

void DemoSceneManager::IsShowTamber2(bool isShow) { m_Tamber2Model->SetActive(isShow); }

void DemoSceneManager::IsShowTamber2(const RoleAttr& roleAttr) {
  IsShowTamber2(roleAttr.roleTag != "tamber2");
}

void DemoSceneManager::PlaySit(int roleId) {
  if (m_RoleModelControl) m_RoleModelControl->SetSitAnim();
  if (!m_RoleAnimation) return;
  // Clip names count from 1 and role numbers from 0, so Role1 plays "Sit1" and Role1 + 4 plays
  // "Sit5". A missing clip is logged and nothing is faded in.
  const std::string clip = fmt::format("Sit{}", RoleNumber(roleId) + 1);
  m_RoleAnimation->Has(clip) ? m_RoleAnimation->CrossFade(clip) : LogError("待机动画设置不正确;" + clip);
}

void DemoSceneManager::PlayIdle(int roleId) {
  if (m_RoleModelControl) m_RoleModelControl->SetIdleAnim();
  if (!m_RoleAnimation) return;
  const std::string clip = fmt::format("Idle{}", RoleNumber(roleId) + 1);
  // The role's own idle is optional. The common "Idle" is queued behind it and carries on when it
  // ends.
  if (m_RoleAnimation->Has(clip)) m_RoleAnimation->CrossFade(clip);
  m_RoleAnimation->CrossFadeQueued("Idle");
}

void DemoSceneManager::PlaySpecialIdle(int roleId) {
  // Number 5 takes the sitting state of its model control and number 8 the idle state, yet both
  // play the common "Idle" clip.
  if (m_RoleModelControl && RoleNumber(roleId) == 5) m_RoleModelControl->SetSitAnim();
  if (m_RoleModelControl && RoleNumber(roleId) == 8) m_RoleModelControl->SetIdleAnim();
  if (m_RoleAnimation) m_RoleAnimation->CrossFade("Idle");
}

void DemoSceneManager::CameraMoveNear() { m_CameraAnimation->Play("MoveNear"); }

void DemoSceneManager::CameraMoveFar() { m_CameraAnimation->Play("MoveFar"); }

void DemoSceneManager::IsShowUICamera(bool isShow) { m_Camera->SetActive(isShow); }

void DemoSceneManager::IsShowLight(bool isShow) {
  m_FloorMesh->OwnMaterial().SetFloat("_LightAngle", isShow ? kLitAngle : 0);
}

void DemoSceneManager::StartGameAnim() {
  // A second call starts the scene over; two routines side by side would both reach StartVideo().
  StopAllRoutines();
  Run(PlayRoleScareAnim());
}

Routine DemoSceneManager::PlayRoleScareAnim() {
  // The fright begins at 0.4 seconds and the video at 1.6, which leaves 1.2 seconds for the look
  // and the camera's pull back.
  co_await Seconds(0.4f);
  if (m_RoleModelControl) m_RoleModelControl->SetWalkAnim();
  if (m_RoleAnimation) m_RoleAnimation->CrossFade("LookLeft");
  CameraMoveFar();
  co_await Seconds(1.2f);
  // Only an endless run changes the music here; other kinds keep what is playing.
  if (ChosenRunKind() == GAME_TYPE::EndLess) {
    MusicManager::PauseBackMusic();
    MusicManager::PlayShulinBGM();
  }
  IsShowUICamera(false);
  RunInf()->StartVideo();
}

}  // namespace tamber
