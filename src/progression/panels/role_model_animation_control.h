#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// On a role's showcase model: shows the props that go with each pose, and its shoes once they are owned.
class RoleModelAnimationControl : public engine::Component {
 public:
  using Parts = std::vector<engine::Ref<engine::SceneObject>>;

  static void Describe(engine::Fields<RoleModelAnimationControl>& fields);

  void SetWalkAnim();
  void SetIdleAnim() { ShowOnly(m_IdleAnimObjs); }
  void SetSitAnim() { ShowOnly(m_SitDownAnimObjs); }
  void CheckIsShowShoes();
  void IsShowShoes(bool show);

  Parts m_NeedHideALLObjs, m_IdleAnimObjs, m_SitDownAnimObjs;
  engine::Ref<engine::SceneObject> objShoesModel;
  int m_ShoesId = 0;

 private:
  void WhenEnabled() override { CheckIsShowShoes(); }
  void ShowOnly(const Parts& parts);
};

}  // namespace tamber
