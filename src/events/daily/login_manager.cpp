/*
 * Works out at start whether a new day has begun, resets the daily entries if so, and stores the
 * date with the running count of days. Initialize keeps a fixed order: the prize rows are parsed,
 * the stored date is judged, and only then is it overwritten with today's. GetReward draws from
 * the parsed rows, so it needs Initialize to have run.
 */
#include "events/daily/login_manager.h"

#include <fmt/format.h>

#include <limits>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "events/daily/on_trial_manager.h"
#include "events/rules.h"
#include "gameflow/common_define.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "online/ranks/challenge_manager.h"
#include "progression/inventory/item_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/video_gift_panels.h"

namespace tamber {

ENGINE_COMPONENT(LoginManager)

namespace {

/// "year_month_day_days"
constexpr PlainValue<std::string> kLastStart{"LOGIN_DAY"};

/// What each of these plain entries is at the start of a day.
constexpr std::pair<std::string_view, int> kDailyEntries[] = {{"notFirstSubmitScore", 0},
                                                              {"showWeiXinShare", 0},
                                                              {"todayDeathRelayFreeCount", 2},
                                                              {"todayHaveShareWeixin", 0}};

constexpr std::string_view kDailyCodedCounters[] = {"Zentra_FREEVIDEO_DAILY", "IOS_FREEVIDEO_DAILY",
                                                    "Play_Video_Times_In_One_Day", "FreeRelive"};

}  // namespace

void LoginManager::Describe(engine::Fields<LoginManager>& fields) {
  fields.Add("m_RewardString", &LoginManager::m_RewardString);
}

void LoginManager::Initialize() {
  AnalysisData();
  m_LogInDay = GetLogInDay();
  SaveLogInDay();
}

void LoginManager::AnalysisData() {
  m_EggRewardItemList.clear();
  for (const std::string& row : engine::Split(m_RewardString, ',')) {
    const std::vector<int> numbers = ParseNumbers(row, '_');
    m_EggRewardItemList.push_back({numbers.at(0), numbers.at(1), numbers.at(2)});
  }
}

int LoginManager::GetLogInDay() {
  const std::vector<int> stored = ParseNumbers(kLastStart(), '_');
  // An entry that isn't four numbers counts as a first start. So does a count at the int maximum,
  // where the + 1 below would overflow.
  if (stored.size() != 4 || stored[3] == std::numeric_limits<int>::max()) {
    OnNewDay();
    return 0;
  }
  const auto now = engine::DateTime::Now();
  // Tuples compare year, then month, then day, so a stored date later than today's also leaves the
  // count and the daily entries as they are.
  if (std::tuple(stored[0], stored[1], stored[2]) >= std::tuple(now.Year(), now.Month(), now.Day()))
    return stored[3];
  // The date isn't stored here, so until SaveLogInDay runs another call would reset the day again.
  OnNewDay();
  return stored[3] + 1;
}

void LoginManager::SaveLogInDay() const {
  kLastStart.Set(fmt::format("{}_{}", engine::DateTime::Now().Format("yyyy_M_d"), m_LogInDay));
}

void LoginManager::OnNewDay() {
  ChallengeManager::isFirstInChallenge.Set(true);
  for (const auto& [key, value] : kDailyEntries) engine::Prefs().SetInt(key, value);
  for (const std::string_view key : kDailyCodedCounters) PlayerUtils::Save(key, 0);
  CommonDefine::CurrentResurrectionGiftCount.Set(0);
  // Goes through the roles that the trial manager has loaded, so its table must be read before
  // this.
  OnTrialManager::instance->InitTrialTime();
  IosVideoGiftUI::SaveTodayIsBuy(false);
  AndroidFreeVideoManager::SaveInterstitialDayCount(0);
  m_TodayPoundTimes.Set(0);
  m_TodayPoundTotalTimes.Set(0);
  m_TodayLottertTimes.Set(0);
  CommonDefine::LastVisitFriendTime.Set("0");
  CommonDefine::VisitFriendTime.Set(0);
  CommonDefine::MaxPlantingTreeItemOneDay.Set(0);
  if (ChallengeManager::instance) ChallengeManager::instance->ResetJoin();
}

// The roll starts at 1, which moves one percent from the first row to the last.
void LoginManager::GetReward() const {
  // A roll of 7 with the default rows passes 2 (5 left) and 5 (0 left), then stops at the third
  // row, as 0 - 11 is negative. The last row takes whatever is left over.
  int roll = engine::Random().Int(1, 101);
  size_t row = 0;
  while (row + 1 < m_EggRewardItemList.size() && (roll -= m_EggRewardItemList[row].probability) >= 0) ++row;
  const EggRewardItem& prize = m_EggRewardItemList.at(row);
  ItemManager::instance->AddItem(prize.itemId, prize.num);
  UIMangerExtendsion::ShowAlertPicTip(fmt::format("{}_{}", prize.itemId, prize.num));
}

}  // namespace tamber
