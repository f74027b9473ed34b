/*
 * Keeps session, rating, play and option values in members and mirrors them in preferences.
 * Construction counts the session and reads the counters and rating flags; the volumes and
 * switches keep their defaults until LoadSettings is called. Rating and counter changes are stored
 * at once, while the option members reach the store only through SaveSettings.
 */
#include "foundation/config_params.h"

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/render/display.h"
#include "foundation/date_util.h"
#include "foundation/preferences_wrapper.h"

namespace tamber {
namespace {

using engine::DateTime;
using Store = PreferencesWrapper;

// Only a stored 1 reads as true; the fallback goes in as 1 or 0.
bool Flag(std::string_view key, bool fallback = false) { return Store::GetInt(key, fallback) == 1; }

void StoreToday(std::string_view key) { Store::SetString(key, DateTime::Now().Date().Format()); }

/// 0 without a stored date.
int DaysSince(std::string_view key) {
  const std::optional<DateTime> date = DateTime::Parse(Store::GetString(key));
  // Both sides are dates without a time, so one stored at 23:50 is already a day old at 00:10.
  return date ? (DateTime::Now().Date() - *date).Days() : 0;
}

}  // namespace

ConfigParams& ConfigParams::Instance() {
  // Built on the first call, which is therefore when the session is counted.
  static Zelp_ConfigParams instance;
  return instance;
}

ConfigParams::ConfigParams() {
  QualitySetting = static_cast<Quality>(Store::GetInt("Quality"));
  CountSession();
  PlaysCount = Store::GetInt("PlaysCount");
  DeathsCount = Store::GetInt("DeathsCount");
  daysFromLastRateQuestion = DaysSince("LastRateQuestion");
  alreadyRated = Flag("Rated");
  rateAsked = Flag("AskRate");
  neverAskForRate = Flag("NeverAskForRate");
  wispelShowAtLeastOnce = Flag("WispelShowAtLeastOnce");
}

void ConfigParams::CountSession() {
  // A 0 here stands for no install time, so the present time is taken and written back below;
  // later sessions read that same second again.
  const int installSeconds = Store::GetInt("InstallDateInSecs");
  installDateTime = installSeconds != 0 ? DateUtil::ConvertToDateTime(installSeconds) : DateTime::Now();
  Store::SetInt("InstallDateInSecs", DateUtil::ConvertToInt32(installDateTime));

  sessionsCount = Store::GetInt("TotalSessions") + 1;
  Store::SetInt("TotalSessions", sessionsCount);

  // Written only once and before the count of days, so the first session gets 0.
  if (Store::GetString("FirstStart").empty()) StoreToday("FirstStart");
  daysFromFirstStart = DaysSince("FirstStart");
}

void ConfigParams::SaveSettings() {
  Store::SetFloat("MusicVol", musicVolume);
  Store::SetFloat("FXVol", fxVolume);
  Store::SetInt("UseGameCenter", useGameCenter);
  Store::SetInt("UseCloud", useCloud);
  Store::SetInt("UseIpodMusic", useIpodMusic);
}

void ConfigParams::LoadSettings() {
  musicVolume = Store::GetFloat("MusicVol", musicVolume);
  fxVolume = Store::GetFloat("FXVol", fxVolume);
  useGameCenter = Flag("UseGameCenter", useGameCenter);
  // On an iPhone this is true whatever was stored; elsewhere a key without a value leaves the
  // member as it was, as for the other settings here.
  useCloud = Flag("UseCloud", useCloud) || engine::Env().IsIPhone();
  useIpodMusic = Flag("UseIpodMusic", useIpodMusic);
}

void ConfigParams::RateGame() {
  alreadyRated = true;
  Store::SetInt("Rated", 1);
}

void ConfigParams::RateQuestionAsked() {
  daysFromLastRateQuestion = 0;
  rateAsked = true;
  StoreToday("LastRateQuestion");
  Store::SetInt("AskRate", 1);
}

void ConfigParams::NeverAskForRate() {
  neverAskForRate = true;
  Store::SetInt("NeverAskForRate", 1);
}

void ConfigParams::IncrementPlaysCount() { Store::SetInt("PlaysCount", ++PlaysCount); }
void ConfigParams::IncrementDeathsCount() { Store::SetInt("DeathsCount", ++DeathsCount); }

void ConfigParams::SetWispelShowAtLeastOnce() {
  wispelShowAtLeastOnce = true;
  Store::SetInt("WispelShowAtLeastOnce", 1);
}

void ConfigParams::ResetProgress() {
  PlaysCount = DeathsCount = 0;
  wispelShowAtLeastOnce = false;
  for (const char* key : {"PlaysCount", "DeathsCount", "WispelShowAtLeastOnce"}) Store::SetInt(key, 0);
}

ConfigParams::Quality ConfigParams::GetDefaultSettingsByDevice() {
  return QualityOfDevice(engine::GraphicsDeviceName());
}

ConfigParams::Quality ConfigParams::QualityOfDevice(std::string_view graphicsDevice) {
  // Both parts must occur somewhere in the name: "Adreno (TM) 320" gives High, "Tegra 3" Med, and
  // a name matching no pair Low.
  const auto is = [&](std::string_view family, std::string_view model) {
    return engine::Contains(graphicsDevice, family) && engine::Contains(graphicsDevice, model);
  };
  if (is("Mali", "400") || is("Adreno", "320")) return Quality::High;
  return is("Tegra", "3") ? Quality::Med : Quality::Low;
}

ConfigParams::Quality ConfigParams::GetQualitySettings() {
  return static_cast<Quality>(Store::GetInt("Quality", static_cast<int>(GetDefaultSettingsByDevice())));
}

void Zelp_ConfigParams::SaveSettings() {
  ConfigParams::SaveSettings();
  Store::SetInt("UseGore", useGore);
}

void Zelp_ConfigParams::LoadSettings() {
  ConfigParams::LoadSettings();
  // Falls back to the constant, not to the present value as the base settings do, so a load
  // discards an unsaved SetGore.
  useGore = Flag("UseGore", ENABLE_GORE);
}

}  // namespace tamber
