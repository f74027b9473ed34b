#pragma once

#include "engine/scene/component.h"
#include "progression/inventory/item.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

using DailyRewardData = ItemAmount;

/// One VIP level.
class VipData : public IPayData {
 public:
  static void Describe(engine::Fields<VipData>& fields);
  void Init();

  std::shared_ptr<Item> Iitem() const override;
  void dealSuccess(DealReason reason, int toLevel) const override;
  int getPayConfigIDUnlock() const override { return unlockPayID; }
  bool isGet() const override;

  const DailyRewardData* GetDailyRewardData(int index) const;
  const std::string& GetShowAttribute(int index) const { return privileges.at(index); }
  void GetDailyReward() const;

  int itemID = ItemID::VIP;
  int level = 1;
  std::string name;
  int unlockPayID = 0;
  /// "1_50,2_1000", which Init reads into `rewards`.
  std::string dailyReward;
  /// Lines joined by "#", which Init reads into `privileges`.
  std::string showAttribute;
  std::vector<DailyRewardData> rewards;
  std::vector<std::string> privileges;
};

/// The player is a VIP while owning the VIP item, whose level is the VIP level.
class VipManager : public engine::Component {
 public:
  static constexpr std::string_view VIPXMLFILENAME = "VipConfig";
  static constexpr std::string_view VIP_MESSAGE_PREFIX = "VIP_Prefix";
  /// Where older versions stored the level.
  static constexpr std::string_view VIP_LEVEL = "VIP_LEVEL";
  static constexpr float m_CoinAdd = 0.15f, m_ScoreAdd = 0.15f, m_PropTimeAdd = 0.15f, m_BoxNumAdd = 0.15f;
  static inline engine::Ref<VipManager> instance;
  static bool CreateVipXml();

  void Initialize();
  int m_VipLevel() const;
  bool IsVip() const { return m_VipLevel() > 0; }
  const VipData* GetVipDataByLevel(int level) const;
  std::string GetVipNameByLevel(int level) const;

  bool IsTodayCanGetDailyReward() const;
  /// The caller asks IsTodayCanGetDailyReward first.
  void GetDailyReward();

 private:
  void WhenCreated() override;

  RowTable<VipData> levels{VIPXMLFILENAME, &VipData::level};
};

}  // namespace tamber
