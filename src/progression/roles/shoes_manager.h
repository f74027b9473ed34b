#pragma once

#include "engine/scene/component.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

/// One role's shoes, which give a bonus once they are owned.
class ShoesAttr : public UpgradableAttr {
 public:
  static void Describe(engine::Fields<ShoesAttr>& fields);
  int getPayConfigIDUpgradeByLevel(int level) const override { return PriceRowAt(upgradePayId, level); }
  float GetAdditionNum(int level) const;

  std::string unlockAttributeDesc;
  /// Price rows, indexed by the current level.
  std::string upgradePayId;
  int roleId = 0;
  std::string roleImageName;

 private:
  void Unlock(int toLevel) const override;
};

/// The shoes, which are the items from 1500 on without a gap, and when a run shows off a pair not yet owned.
class ShoesManager : public engine::Component {
 public:
  static constexpr std::string_view SHOESCONFIGNAME = "ShoesConfig";
  static constexpr std::string_view Prefs_ShoesShowOnce = "shoes_show_once_";
  /// Metres into the run.
  static constexpr int shoesShowOnceDistance = 10;
  static void Describe(engine::Fields<ShoesManager>& fields);
  static inline engine::Ref<ShoesManager> instance;

  void Initialize() { LoadConfig(); }
  void LoadConfig();

  const ShoesAttr* GetShoesAttr(int itemId) const;
  /// The current role's shoes, or -1 while they are not owned.
  int cur_ShoesId() const;
  int m_ShoesConut() const { return shoes.Count(); }
  bool IsAllShoesUnLock() const;
  /// A new copy. Takes an item id or a position.
  engine::Ref<engine::SceneObject> GetShoesEffect(int shoesId) const;

  /// Asked during a run. A yes is given once for each role.
  bool IsShoeCanShowOnce();
  bool isShoesNeedFirstShow() const;
  void SetShoesNeedFirstShow(bool due);
  bool IsCurRoleShoesShowed() const;
  void SetCurRoleShoesShowed(bool shown);
  void SetShoesShowed();

  /// Templates, in the order of the ids.
  std::vector<engine::Ref<engine::SceneObject>> objShoesEffects;

 private:
  void WhenCreated() override;

  RowTable<ShoesAttr> shoes{SHOESCONFIGNAME, &ShoesAttr::itemId};
};

}  // namespace tamber
