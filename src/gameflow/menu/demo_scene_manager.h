#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
class Renderer;
}  // namespace engine

namespace tamber {

class RoleAttr;
class RoleModelAnimationControl;
class UIModelHelper;

/// The showcase: the stage behind the home screen and the role panel, with a camera of its own. A role is
/// named by its item id or its number.
class DemoSceneManager : public engine::Component {
 public:
  static void Describe(engine::Fields<DemoSceneManager>& fields);
  /// Made on first use.
  static engine::Ref<DemoSceneManager> instance();

  void ShowRoleModel(int roleId);
  void IsShowTamber2(bool isShow);
  /// The second lead stands by unless he is the role on show.
  void IsShowTamber2(const RoleAttr& roleAttr);
  void PlaySit(int roleId);
  void PlayIdle(int roleId);
  /// For the antagonist, who does not sit.
  void PlaySpecialIdle(int roleId);

  void CameraMoveNear();
  void CameraMoveFar();
  void IsShowUICamera(bool isShow);
  void IsShowLight(bool isShow);
  /// The role takes fright, and the intro begins.
  void StartGameAnim();

  engine::Ref<UIModelHelper> m_UIModelHelper;
  engine::Ref<engine::SceneObject> m_Tamber2Model, m_Camera;
  engine::Ref<engine::ClipPlayer> m_CameraAnimation;
  engine::Ref<engine::Renderer> m_FloorMesh;

  /// Of the model on show.
  engine::Ref<engine::ClipPlayer> m_RoleAnimation;
  engine::Ref<RoleModelAnimationControl> m_RoleModelControl;

 private:
  engine::Routine PlayRoleScareAnim();

  static inline engine::Ref<DemoSceneManager> made;
};

}  // namespace tamber
