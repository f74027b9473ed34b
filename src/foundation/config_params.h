/*
 * Holds the settings and counters as public members and declares the calls that keep them in step
 * with preferences. The derived class adds one switch by overriding the save and load pair, so
 * both must stay virtual: callers get it as a ConfigParams from Instance. Writing a public member
 * changes memory only.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace tamber {

/// The older general settings, in plain preferences. Constructing one counts a session.
class ConfigParams {
 public:
  // Read from preferences as a number, 0 to 2, so a new order would change what stored values
  // mean.
  enum class Quality { Low, Med, High };

  /// Always a Zelp_ConfigParams.
  static ConfigParams& Instance();

  ConfigParams();
  virtual ~ConfigParams() = default;

  virtual void SaveSettings();
  virtual void LoadSettings();

  void RateGame();
  void RateQuestionAsked();
  void NeverAskForRate();
  // rateAsked plays no part, so an earlier question does not rule out another.
  bool CanAskForRate() const { return !neverAskForRate && !alreadyRated; }

  void IncrementPlaysCount();
  void IncrementDeathsCount();
  void SetWispelShowAtLeastOnce();
  void ResetProgress();

  static Quality GetDefaultSettingsByDevice();
  static Quality QualityOfDevice(std::string_view graphicsDevice);
  static Quality GetQualitySettings();

  Quality QualitySetting = Quality::Low;
  bool useGameMusic = true;
  float masterVolume = 1;
  float musicVolume = 1;
  float fxVolume = 1;
  bool useGameCenter = false;
  bool useCloud = true;
  bool fullScreen = false;
  std::string thousandsSeparator = ",";
  std::string decimalSeparator = ".";
  bool useIpodMusic = false;
  bool useZeemote = true;
  bool zeemoteConnected = false;
  engine::DateTime installDateTime;
  int sessionsCount = 0;
  int daysFromFirstStart = 0;
  bool alreadyRated = false;
  bool rateAsked = false;
  int daysFromLastRateQuestion = 0;
  bool neverAskForRate = false;
  bool wispelShowAtLeastOnce = false;
  std::string locale = "Global";
  bool useLeaderboardsAndAchievementsBackend = true;
  int PlaysCount = 0;
  int DeathsCount = 0;
  int ConsecutiveDays = 0;

 private:
  // Raises the stored total on every call, so it belongs in the constructor alone.
  void CountSession();
};

class Zelp_ConfigParams : public ConfigParams {
 public:
  static constexpr bool ENABLE_GORE = true;

  void SaveSettings() override;
  void LoadSettings() override;
  void SetGore(bool gore) { useGore = gore; }
  bool UseGore() const { return useGore; }

 private:
  bool useGore = ENABLE_GORE;
};

}  // namespace tamber
