#pragma once

#include "engine/ui/controls.h"
#include "foundation/callbacks.h"

namespace tamber {

class Item;

enum class EggState { Hatched, Egg, BrokenEgg, Hatching };
ENGINE_ENUM(EggState, Hatched, Egg, BrokenEgg, Hatching)

/// A local pose. Authored as `[size, [x, y, z], [angles]]` or as a map.
struct PosInfo {
  static void Describe(engine::Fields<PosInfo>& fields);

  void ApplyTo(engine::SceneObject& object) const;

  float size = 1;
  engine::Vector3 pos;
  engine::Vector3 rotate;
};

/// Shows an item in a panel as a live model, which it owns, or as a picture with a download button while the
/// model is missing. Every authored part is optional.
class UIModelHelper : public engine::Component {
 public:
  /// The value of `isEquipedRiderState` for a model that is only on show.
  static constexpr int kShowcase = -100;

  static void Describe(engine::Fields<UIModelHelper>& fields);

  void init(int itemID, bool isTouch = false, bool isNextLevel = false, bool withAnimation = true,
            int isEquipedRiderState = kShowcase);
  void InitPet(int itmeID, EggState state, bool isNextLevel = false);
  /// Builds the model anew only when the item, the egg state or the parent changed.
  void Refresh();
  void RefreshAnim();
  void hide();
  void DownloadCurModel();

  // The gift box.
  void RefreshPackage();
  void PlayTreasureAnimation(CallBack_Void callback);
  void StopTreasureAnimation();

  // Messages to the model.
  void PlayIdleAni();
  void playUpgradeAnimation();
  void PlayPetSelectAni();
  void PlayRoleResurrectionUIAni();

  void PlayRoleUpgradeEffect() { PlayUpgradeEffect(roleUpgradeEffect, roleUpgradePosInfo); }
  void PlayPetUpgradeEffect() { PlayUpgradeEffect(petUpgradeEffect, petUpgradePosInfo); }
  void PlayRiderUpgradeEffect() { PlayUpgradeEffect(riderUpgradeEffect, riderUpgradePosInfo); }
  void PlayWeaponUpgradeEffect() { PlayUpgradeEffect(weaponUpgradeEffect, weaponUpgradePosInfo); }
  void PlayHatchEffect();

  engine::Ref<engine::SceneObject> m_model;
  /// The component's own object when unset.
  engine::Ref<engine::SceneObject> m_modelParent;
  engine::Ref<engine::SceneObject> giftParent, downloadButton;
  engine::Ref<engine::Button> Download;
  engine::Ref<engine::Picture> defaultSprite, PackageImage, m_spriteItem, m_spriteGrade, m_textureBackground;
  engine::Ref<engine::Label> m_labelDescription, m_labelName;
  std::vector<engine::SpritePtr> PackageSprites;
  /// Of the models, and of the pictures that stand in for them.
  PosInfo rolePos, petPos, riderPos, shoesPos;
  PosInfo defaultRolePos, defaultPetPos, defaultRiderPos, defaultshoesPos;
  // Older showcases place weapons, packages and a picture too; nothing reads these.
  PosInfo weaponPos, defaultWeaponPos, packagePos, texturePos;
  bool Menu_TextHatch = false;
  engine::SpritePtr m_backgroundRole, m_backgroundEquipment, m_backgroundHat, m_backgroundBackpack,
      m_backgroundPet;
  engine::Vector3 m_vec3Role, m_vec3Equipment, m_vec3Hat, m_vec3Backpck, m_vec3Pet;
  engine::Ref<engine::SceneObject> roleUpgradeEffect, petUpgradeEffect, riderUpgradeEffect,
      weaponUpgradeEffect, petHatchEffect;
  PosInfo roleUpgradePosInfo, petUpgradePosInfo, riderUpgradePosInfo, weaponUpgradePosInfo, petHatchPosInfo;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void SetItem(int itemID, bool isNextLevel);
  bool Is(std::string_view tag) const;
  engine::SceneObject& ModelParent();
  void DropModel();
  void RefreshModel();
  void ShowFromLoader(int category, int itemID, int variant, const PosInfo& modelPos,
                      const PosInfo& picturePos);
  void SetModelInfo(engine::Ref<engine::SceneObject> model, const PosInfo& placement);
  void SetModelInfo(engine::SpritePtr sprite, const PosInfo& placement);
  void ShowPackagePicture();
  void ShowFallback(bool show);
  void RefreshInfo();
  void RefreshGrade();
  void RefreshBackGround();
  void RefreshAnimation();
  void Tell(std::string_view message, const std::any& argument = {});
  engine::Ref<engine::SceneObject> SpawnEffect(engine::Ref<engine::SceneObject> effect,
                                               const PosInfo& placement);
  void PlayUpgradeEffect(engine::Ref<engine::SceneObject> effect, const PosInfo& placement);
  void getPackage();

  /// Item ids; the items themselves are looked up afresh.
  std::optional<int> m_item, m_itemOld;
  EggState m_EggState = EggState::Hatched, m_EggStateBackup = EggState::Hatched;
  engine::Ref<engine::SceneObject> m_modelParentBackup;
  bool m_withAni = true;
  int m_isWithEquip = kShowcase;
  bool m_isTouch = false;
  bool m_isNextLevel = false;
  bool isDisabled = false;
  int downloadListener = 0;
  CallBack_Void m_callback;
};

}  // namespace tamber
