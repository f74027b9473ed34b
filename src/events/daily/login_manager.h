#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "gameflow/popups/records.h"
#include "gameflow/stored_value.h"

namespace tamber {

/// Counts the days on which the game was started, and clears every daily counter at the first start of a
/// day. It also draws the prizes of the egg pounding.
class LoginManager : public engine::Component {
 public:
  static void Describe(engine::Fields<LoginManager>& fields);
  static inline engine::Ref<LoginManager> instance;

  /// Once a start, after the trials and the challenges have been set up.
  void Initialize();
  /// Runs the daily reset when the stored day has passed.
  static int GetLogInDay();
  void SaveLogInDay() const;
  static void OnNewDay();
  /// Draws an egg's prize, grants it and shows it.
  void GetReward() const;

  /// The free hammers given today.
  static constexpr CodedValue<int> m_TodayPoundTimes{"TODAY_POUND_TIMES"};
  /// The eggs pounded today.
  static constexpr CodedValue<int> m_TodayPoundTotalTimes{"TODAY_POUND_TOTAL_TIMES"};
  /// Today's spins of the iOS wheel.
  static constexpr CodedValue<int> m_TodayLottertTimes{"TODAY_LOTTERY_TIMES"};

  /// 0 on the first day.
  int m_LogInDay = 0;
  /// Rows of item, count and weight.
  std::string m_RewardString = "1_3_2,2_2000_5,3_1_11,2_800_15,5_1_5,2_500_40,6_1_5,20_1_5,8_1_12";
  std::vector<EggRewardItem> m_EggRewardItemList;

 private:
  void WhenCreated() override { instance = this; }
  void AnalysisData();
};

}  // namespace tamber
