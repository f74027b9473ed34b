#pragma once

#include "engine/scene/component.h"
#include "progression/row_table.h"

namespace tamber {

/// What a role or a pet adds to the fight value.
struct FightValueData {
  static void Describe(engine::Fields<FightValueData>& fields);

  int itemid = 0;
  std::string name;
  int baseCombatValue = 0;
  int addLevelValue = 0;
};

/// The fight value is a figure to show off; no rule reads it.
class FightValueManger : public engine::Component {
 public:
  static constexpr std::string_view FIGHTVALUECONFIGNAME = "FightValueConfig";
  static inline engine::Ref<FightValueManger> instance;
  static bool CreateFihgtXml();

  void Initialize();
  const FightValueData* GetFightValueData(int itemId) const;
  /// Of the current role and the equipped pet.
  int GetTotalFightValue() const;

 private:
  void WhenCreated() override;
  int ValueOf(int itemId) const;

  RowTable<FightValueData> values{FIGHTVALUECONFIGNAME, &FightValueData::itemid};
};

}  // namespace tamber
