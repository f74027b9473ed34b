#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Each role's experience and experience level, which is apart from its upgrade level. A role is named by
/// its item id or its number.
class ExpManager : public engine::Component {
 public:
  static constexpr int kTopLevel = 69;
  static void Describe(engine::Fields<ExpManager>& fields);
  static inline engine::Ref<ExpManager> instance;

  // Of the current role.
  int curExp() const;
  int curLevel() const;
  void SetCurExp(int exp);
  void SetCurLevel(int level);
  void AddExp(float exp);
  void ReadData();

  /// What was gathered within the role's level.
  int GetRoleExp(int roleId) const;
  int GetRoleExpLevel(int roleId) const;
  void SaveRoleExp(int roleId, int exp);
  void SaveRoleExpLevel(int roleId, int level);
  /// 0..1.
  float GetCurLevelPercent(int roleId) const;

  /// What it takes to leave each level.
  std::vector<int> expConfig;
  int startGameLevel = 0;

 private:
  void WhenCreated() override { instance = this; }
  void WhenStarted() override { ReadData(); }
  int NeededAt(int level) const { return expConfig.at(engine::Clamp(level, 0, kTopLevel)); }
};

}  // namespace tamber
