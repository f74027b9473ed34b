#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

/// A playable character. Its level is also its number of lives.
class RoleAttr : public UpgradableAttr {
 public:
  static void Describe(engine::Fields<RoleAttr>& fields);
  int getPayConfigIDUpgradeByLevel(int level) const override { return PriceRowAt(upgradePayId, level); }

  int skillId = 0;
  int starNum = 0;
  /// Price rows, indexed by the current level.
  std::string upgradePayId;
  /// "tamber1" and "tamber2" are the two leads, "kvd" is the antagonist.
  std::string roleTag;
  int shoesID = 0;

 private:
  void Unlock(int toLevel) const override;
};

/// The parts that other roles play in the football game.
enum class SPORT_PROFESSION { Audience, Goalkeeper };
ENGINE_ENUM(SPORT_PROFESSION, Audience, Goalkeeper)

/// The roles, which are the items from 100 on without a gap, and which of them the player runs as.
class RoleManager : public engine::Component {
 public:
  static constexpr std::string_view ROLECONFIGNAME = "RoleAttrConfig";
  static inline engine::Ref<RoleManager> instance;
  static bool CreateRoleConfig();

  void Initialize();
  void LoadConfig();

  /// Takes an item id, or a role number (the id less 100). Throws without such a row.
  const RoleAttr& GetRoleAttrsByItemID(int itemId) const;
  const RoleAttr& CurrentRole() const { return GetRoleAttrsByItemID(cur_RoleId()); }
  int RoleCount() const { return roles.Count(); }
  std::vector<const RoleAttr*> GetALLRoleIds() const;

  int cur_RoleId() const;
  /// Outside a trial the backup follows.
  void SetCurRoleId(int itemId);
  /// The role to return to after a trial.
  int RoleIdBackup() const;
  void SetRoleIdBackup(int itemId);

  int GetOwnRoleCount() const;
  /// One that is not owned, or -1.
  int GetRandomUnLockRoleId() const;
  bool IsAllRoleUnLock() const;
  bool isTamber(int roleNumber) const;
  /// The teammate's item id, or the goalkeeper's role number.
  int GetProfession(SPORT_PROFESSION type) const;

  bool Is_OnTrial = false;

 private:
  void WhenCreated() override;
  int FirstTagged(std::string_view tag) const;

  RowTable<RoleAttr> roles{ROLECONFIGNAME, &RoleAttr::itemId, "wrong!"};
  mutable std::optional<int> currentRoleId;
};

}  // namespace tamber
