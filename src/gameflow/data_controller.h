#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "gameflow/stored_value.h"
#include "gameflow/ui_inf.h"
#include "progression/item_type.h"
#include "progression/pay_data.h"

namespace engine {
class Camera;
}

namespace tamber {

class PayConfigItem;

/// The hub. It sets the program up in a fixed order, lives as long as the program does, and holds the
/// switches and per-run flags that the panels share.
class DataController : public engine::Component, public UIInf {
 public:
  static void Describe(engine::Fields<DataController>& fields);
  static inline engine::Ref<DataController> instance;

  /// On the iPhone, or in the editor when it stands in for one.
  static bool IsIos();

  void ShowAlertTip(const std::string& message) override;
  void ShowPanel(const std::string& panelName, int depth) override;
  engine::Ref<engine::SceneObject> getPanel(const std::string& panelName) override;
  void showNotePanel(NOTE_FROM, NOTE_REASON, const std::string&) override {}

  // Around a run.
  /// Writes the run's set-up into the blackboard.
  void SaveGameData(int roleId);
  /// Tears the run down. The caller then opens the role panel or the main menu.
  void BackTOUI();
  void submitScore(int score);
  void SaveEnterGameCount() { enterGameCount.Add(1); }
  int GetEnterGameCount() const { return enterGameCount(); }

  // The server's switches.
  /// Whether buttons say "购买" rather than "领取".
  bool UseValidateUI() const;
  bool IsShowCostCurrencyConfirm() const;
  std::string GetShowGiftsBox() const;
  bool IsShowShare() const;
  bool IsOpenSwitchRole() const;
  int IsShowCompeteBtn() const;
  std::string GetCompetitionCondition() const;
  bool IsShowCodeBtn() const;
  bool IsShowCMMonthlyGift() const;
  int GetAndroidADPush() const;
  /// The tap at which the tap-to-revive panel makes its paid offer.
  int ShowDeadGiftBoxClickTimes() const;
  /// Whether to offer the tap-to-revive panel, which has been shown that often.
  bool IsShowDeadGiftBox(int showTimes) const;
  bool Show_Egg_Lottery_Red_Card() const { return showEgg; }

  // Price texts.
  std::string GetAnnotateText(const PayConfigItem* payItem, bool simple) const;
  static std::string GetChinesePrice(float price);
  static std::string GetChineseByNumber(int num);
  void testChinese() const;

  // The first role of `iosLightTamber` that is not owned yet; -1 when there is none.
  int GetIOSVideoCurrentRoleID() const { return VideoRoleField(0); }
  int GetIOSVideoCurrentRoleCount() const { return VideoRoleField(2); }
  bool IsIOSVideoGetRole() const { return GetIOSVideoCurrentRoleID() != -1; }
  bool IsZentraVideoGetRole() const { return IsIOSVideoGetRole(); }

  // Upgrades paid with money, so that an order delivered later knows what it was for.
  void SaveUpgradeItemId(DealReason reason, int itemId, int toLevel);
  /// Up to `count` items that can still take the upgrade, latest first. Nothing when none was recorded.
  std::optional<std::vector<int>> GetUpgradeItemId(const std::string& key, int count, ItemType itemType,
                                                   DealReason reason, int toLevel) const;

  void IsShowIOSPaymentLoading(bool isShow);
  /// No store that the game ships in asks for a rating.
  void ShowCommentView() {}
  void CheckPlayTimes() {}

  /// Both ends included.
  static bool IsInDate(engine::DateTime dt, engine::DateTime dt1, engine::DateTime dt2);
  void DeletePartyData();

  // The last values that the server sent.
  static constexpr PlainValue<bool> isOpenClickResurrection{"isOpenClickResurrection", true};
  static constexpr PlainValue<int> ClickLimitCounts{"ClickLimitCounts", 60};

  // The player's world cup. The stage is 0 for the quarter-final, 1 for the semi-final and 2 for the final.
  static constexpr CodedValue<int> WorldCupPromotionLevel{"WORLD_PROMOTION_LEVEL"};
  static constexpr CodedValue<std::string> PlayerList{"Player_List_Name"};
  static constexpr CodedValue<std::string> SemiPlayerList{"Semi_Player_List_Name"};
  static constexpr CodedValue<std::string> FinalPlayerList{"Final_Player_List_Name"};
  static constexpr CodedValue<std::string> AwardList{"AWARD_LIST"};
  static constexpr CodedValue<int> IsOnWorldCupGame{"IS_ON_WORLD_CUP_GAME"};
  /// The refund at the end of the event was given.
  static constexpr CodedValue<int> IsGetTheWorldCupMakeUp{"IS_GET_THE_WORLD_CUP_MAKE_UP"};
  static constexpr CodedValue<int> IsFailureTeam{"IS_FAILURE_TEAM"};
  static constexpr CodedValue<float> TimeCountDown{"Time_Count_Down"};

  /// The advert positions that may offer a rewarded video. Empty for the first 0.1 s.
  static inline std::vector<int> hasVideoPos;
  /// A free revive has been used in this run.
  static inline bool isAlreadyRelive = false;
  static inline bool s_Is_LoginSuccess = false;
  static inline bool Is_ShowCommentView = false;

  // The build's settings.
  bool showEgg = true;
  bool Is_CanTrial = false;
  /// Nothing is sold for money.
  bool Is_NoCharge = false;
  std::string CoinSpriteName = "201406191623", DiamondSpriteName = "201406191621";
  /// The level from which the winged horse has its second form.
  int horseChangeLevel = 10;
  /// Roles that videos unlock, each as "id_name_videos".
  std::vector<std::string> iosLightTamber{"102_圣诞布罗大_9", "104_功夫布罗大_9"};
  engine::Ref<engine::SceneObject> objIOSPaymentLoading;

  // With `isForceSetServerValue` these stand in for the server's values.
  bool isForceSetServerValue = false;
  int m_isShowCostCurrencyConfirm = 1;
  std::string m_GetSmallChargeDate;
  int m_IsAdPushTestData = 0;
  float testPrice = 0;

  /// The game scene's camera, which is off while the menus show.
  engine::Ref<engine::Camera> m_MainCamera;
  /// Decided once, at the start.
  bool isOpenWinterParty = false, isOpenNewYearParty = false;
  int illegalCount = 0;

  /// Automatic revivals in this run.
  int singleSurvivalCount = 0;
  // The tap-to-revive panel: how often it has opened, whether it may, and whether the last try failed.
  int newReeurrectionTimes = 0;
  bool isShowNewResurrectionUI = true;
  bool isNewResurrectionFailed = false;

 private:
  static constexpr CodedValue<int> enterGameCount{"ENTERGAMECOUNT_"};

  void WhenCreated() override;
  void WhenEnabled() override { isAlreadyRelive = false; }
  void WhenStarted() override;

  engine::Routine waitInitADSPush();
  void JudgeIsOpenPartyTypeByDate();
  void ConnectServices();
  void InitializeManagers();
  void ShowLoadingUI();
  void FirstStartGame();
  void OnLogin(bool isSuccess);
  void OnGetServerData();
  void DealUpgradeItemIdData(const std::string& key, int itemId);
  int VideoRoleField(int field) const;
};

/// Keeps its object across scenes.
class DontDestroy : public engine::Component {
 private:
  void WhenStarted() override { Object().KeepAcrossScenes(); }
};

}  // namespace tamber
