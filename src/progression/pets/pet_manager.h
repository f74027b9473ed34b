#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "foundation/game_event.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

enum class HatchState {
  未购买 = -1,             ///< not bought
  已购买未开始孵化,        ///< an egg
  正在孵化第一阶段,        ///< waiting out its hatch time
  孵化第一阶段完成未确认,  ///< the wait is over
  正在孵化第二阶段,        ///< being fed honey
  孵化第二阶段完成未确认,  ///< fed enough
  确认孵化完成升级阶段,    ///< hatched; apples raise its level
};
ENGINE_ENUM(HatchState, 未购买, 已购买未开始孵化, 正在孵化第一阶段, 孵化第一阶段完成未确认, 正在孵化第二阶段,
            孵化第二阶段完成未确认, 确认孵化完成升级阶段)

class PetAttr : public UpgradableAttr {
 public:
  struct Skill {
    int id;
    int unlockLevel;
  };

  static void Describe(engine::Fields<PetAttr>& fields);
  void Init();
  /// Pets are paid for in apples before the purchase flow runs, so its price is the free row.
  int getPayConfigIDUpgradeByLevel(int) const override { return 0; }
  std::vector<int> GetPetCanUseSkillIdList() const;

  /// Minutes.
  int hatchTime = 0;
  int onekeyHatchPayId = 0;
  /// "1_2,3_4": skills and the levels that unlock them, which Init reads into `skills`.
  std::string skillId;
  std::vector<Skill> skills;
  /// Price rows whose fragment prices are the apples for a level and the honey for hatching.
  int upgradePayId = 0;
  int hatchUpgradePayId = 0;
  /// The statistic that earns the pet for free, or -1.
  int achievementType = 0;
  int achievementValue = 0;
  std::string achievementDescribe;

 private:
  void Unlock(int toLevel) const override;
};

/// Both ids are -1 for no pet.
struct OnPetEquipChangeEvent : GameEvent {
  static constexpr std::string_view EVT_TAG = "OnPetEquipChangeEvent";
  OnPetEquipChangeEvent(int curPetId, int prePetId)
      : GameEvent(EVT_TAG), curPetId(curPetId), prePetId(prePetId) {}

  int curPetId;
  int prePetId;
};

/// The pets, which are the items from 31 on without a gap: which is equipped, and how far each has hatched.
/// The pet panel moves them from state to state.
class PetManager : public engine::Component {
 public:
  static constexpr std::string_view PETCONFIGNAME = "PetAttrConfig";
  static constexpr int m_PetEquipLevel = 2;
  static inline engine::Ref<PetManager> instance;

  void Initialize();
  /// Takes an item id, or a position up to 30.
  const PetAttr* GetPetAttribute(int petId) const;
  int PetCount() const { return pets.Count(); }
  int GetOwnPetCount() const;

  /// -1 for none.
  int cur_PetId() const;
  void SetCurPetId(int petId);
  /// The run gets its pet from the model loader instead.
  engine::Ref<engine::SceneObject> CreatePet() const { return nullptr; }

  HatchState GetPetHatchState(int petId) const;
  void SavePetHatchState(int petId, HatchState state);
  HatchState GetPetHatchStateForOldVersion(int petId) const;
  /// Now, when none is stored.
  engine::DateTime GetPetStartHatchTime(int petId) const;
  void SavePetStartHatchTime(int petId);
  int GetPetHatchHoneyNum(int petId) const;
  void SavePetHatchHoneyNum(int petId, int count);
  /// At the pet's current level.
  int GetPetUpgradeAppleNum(int petId) const;
  void SavePetUpgradeAppleNum(int petId, int count);

 private:
  void WhenCreated() override { instance = this; }

  RowTable<PetAttr> pets{PETCONFIGNAME, &PetAttr::itemId};
  mutable std::optional<int> equippedPetId;
};

}  // namespace tamber
