#pragma once

#include <array>

#include "engine/ui/controls.h"
#include "ui/iptv_panel.h"

namespace tamber {

struct ItemAmount;

/// What both lucky wheels share. Sector k is centred on 36k degrees, anticlockwise from the top. The award is
/// drawn first; the needle then spins, slows down and creeps onto it.
class LuckyWheel : public IptvPanel {
 public:
  static constexpr int kSectors = 10;
  using Awards = std::array<std::string, kSectors>;
  using Weights = std::array<float, kSectors>;

  static void Describe(engine::Fields<LuckyWheel>& fields);
  /// The first sector whose running sum exceeds a roll of 0 to 99.
  static int SectorOf(const Weights& weights, int roll);

  bool IsTurning() const { return startRot || isAdjust; }
  int SectorUnderNeedle() const;
  void EndRotate() { startRot = false; }
  void OnClickShowProbabilityPanel() { probabilityPanel->SetActive(true); }
  void OnClickHideProbabilityPanel() { probabilityPanel->SetActive(false); }
  void OnClose();

  engine::Ref<engine::SceneObject> objNeedle, probabilityPanel;
  /// Older wheels name their start and odds buttons; nothing reads them.
  engine::Ref<engine::SceneObject> niddleButton, probabilityButton;
  /// The parents of each sector's prize on the wheel, and of its line among the odds.
  engine::Ref<engine::SceneObject> sectors, odds;
  /// The sector drawn, from 1.
  int targetAward = 0;

 protected:
  void WhenEnabled() override;
  void ShowPrizes(const Awards& awards, const Weights& weights) const;
  static ItemAmount AwardOf(std::string_view text);
  static void LogStart();
  void Rotate();

 private:
  virtual const char* PanelName() const = 0;
  virtual void WhenStopped() = 0;

  void Step() override;
  void TurnNeedle(float degrees);
  engine::Routine AdjustNeedle();

  bool startRot = false, isAdjust = false;
  float rotTime = 0;
  /// 0 up to 360.
  float needleAngle = 0;
};

/// The Android wheel. A spin costs coins, and its award is granted before the needle moves.
class LotteryUI : public LuckyWheel {
 public:
  static void Describe(engine::Fields<LotteryUI>& fields);
  /// Opens the platform's wheel.
  static void Show();

  void OnClickStartBtn();

  Awards awards{"1_3", "35_1", "20_1", "104_1", "3_1", "5_1", "2_1000", "6_1", "33_1", "107_1"};
  Weights probabilitys{2, 3.7f, 10, 0.1f, 5, 20, 39, 20, 0.1f, 0.1f};

 private:
  const char* PanelName() const override;
  void WhenCreated() override { ShowPrizes(awards, probabilitys); }
  void WhenStopped() override { GetAward(); }
  void StartLottery();
  /// The sector drawn, from 1.
  int CalculateAward() const;
  void NewGetAward(int sector);
  void GetAward() const;

  /// The prize drawn was owned already.
  bool isGetPet = false, isGetRole = false;
};

/// The iOS wheel. A spin costs a ticket, there are twenty a day, and the award comes when the needle stops.
class LotteryUI_IOS : public LuckyWheel {
 public:
  static void Describe(engine::Fields<LotteryUI_IOS>& fields);
  static void Show();

  void OnClickStartBtn();
  void OnClickBuyLotteryTicket();

  Awards iosAwards{"1_1000", "2_5000", "1_100", "1_10", "2_1000", "1_1", "5_1", "20_1", "3_1", "8_1"};
  Weights iosProbabilities{0, 0, 0, 4, 16, 16, 16, 16, 16, 16};
  engine::Ref<engine::Label> TimesLimit, textLotteryTicket;
  /// Switched on again when a spin stops.
  std::vector<engine::Ref<engine::Button>> iosButtons;
  /// Older wheels name a price picture and text; nothing reads them.
  engine::Ref<engine::SceneObject> iosCostImage, iosCostText;

 private:
  const char* PanelName() const override;
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenStopped() override;
  void ShowCounts();
  void OnStart();
  int IOSCalculateAward() const;
  void IOSGetAward(int sector) const;
};

/// Sells a ticket for the iOS wheel, or gives one for a video.
class IosBuyLotteryTicketUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<IosBuyLotteryTicketUI>& fields);
  static inline engine::Ref<IosBuyLotteryTicketUI> instance;
  static void Show();

  void OnClickBuyBtn();
  void OnClickIosVideoBtn();
  void OnClose();

  engine::Ref<engine::Label> textDescribe;
  int m_PayConfigID = 102;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh();
};

}  // namespace tamber
