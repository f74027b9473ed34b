#pragma once

#include "engine/scene/component.h"
#include "progression/row_table.h"

namespace tamber {

/// The skills of roles and pets that a run acts on.
namespace SkillID {
inline constexpr int StartFly = 1, Shield = 3, GetBox = 4;
}

struct SkillAttr {
  static void Describe(engine::Fields<SkillAttr>& fields);

  int id = 0;
  int type = 0;
  std::string describe;
};

class SkillManager : public engine::Component {
 public:
  static constexpr std::string_view SKILLCONFIGNAME = "SkillConfig";
  static inline engine::Ref<SkillManager> instance;
  static bool CreateXml();

  void Initialize() { LoadConfig(); }
  void LoadConfig();
  /// By position. Throws without such a row.
  const SkillAttr& GetSkillAttr(int id) const { return skills.At(id); }
  float GetStartFlyTime() const;

 private:
  void WhenCreated() override;

  RowTable<SkillAttr> skills{SKILLCONFIGNAME, nullptr};
};

}  // namespace tamber
