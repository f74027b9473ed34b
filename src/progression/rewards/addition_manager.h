#pragma once

#include "engine/scene/component.h"
#include "progression/row_table.h"

namespace tamber {

/// What a bonus adds to.
enum class AdditionType {
  无,            ///< nothing
  积分,          ///< score
  金币,          ///< coins
  金币和积分,    ///< coins and score
  吸铁石时间,    ///< the magnet's time
  双倍金币时间,  ///< double coins' time
  开场飞行时间,  ///< the opening flight's time
  护盾时间,      ///< the shield's time
  宝箱掉落概率,  ///< the chance of a box
};
ENGINE_ENUM(AdditionType, 无, 积分, 金币, 金币和积分, 吸铁石时间, 双倍金币时间, 开场飞行时间, 护盾时间,
            宝箱掉落概率)

/// A bonus, as a fraction: fixed, or growing with its owner's level.
struct AdditionAttr {
  static void Describe(engine::Fields<AdditionAttr>& fields);
  float GetAdditionValue(int level) const;
  AdditionType Type() const { return static_cast<AdditionType>(type); }

  int id = 0;
  int type = 0;
  int isAddByLevel = 0;
  float additionStart = 0.01f;
  float additionAddByLevel = 0.01f;
  float additionValue = 0;
};

/// What the current role, pet, shoes and VIP status add to a run.
class AdditionManager : public engine::Component {
 public:
  static constexpr std::string_view ADDITIONCONFIGNAME = "AdditionConfig";
  static inline engine::Ref<AdditionManager> instance;
  static bool CreateXml();

  void Initailize();
  /// By position. Throws without such a row.
  const AdditionAttr& GetAdditionAttr(int id) const { return additions.At(id); }

  float GetCoinAndPropByRoleLevel() const;
  float GetRoleADD(int roleId, AdditionType type) const;
  /// Both give 0 for -1, which is none.
  float GetPetADD(int petId, AdditionType type) const;
  float GetShoesADD(int shoesId, AdditionType type) const;
  float GetVIPAddition(AdditionType type) const;

  // The run's coins and score with their bonuses, and the bonus parts alone.
  int CoinTotalCalculation() const;
  int CoinAddCalculation() const;
  int ScoreTotalCalculation() const;
  int ScoreAddCalculation() const;

  /// A fraction of the prop's base time.
  float GetPropTimeAddition(AdditionType type) const;
  /// The whole flight, in seconds.
  float GetStartFlyTimeAddition(AdditionType type) const;

 private:
  void WhenCreated() override { instance = this; }
  float BonusOf(const class UpgradableAttr* owner, AdditionType type) const;
  float PlusOwners(float start, AdditionType type) const;
  int CoinsTimes(float start) const;
  int ScoreTimes(float start) const;

  RowTable<AdditionAttr> additions{ADDITIONCONFIGNAME, nullptr};
};

}  // namespace tamber
