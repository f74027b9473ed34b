#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "foundation/config_params.h"
#include "foundation/inhouse/quarn_encrypt_player_prefs.h"
#include "foundation/inhouse/quarn_time_countdown.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"
#include "foundation/preferences_wrapper.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

void LetPass(double seconds) { SetCalendar(DateTime::Now() + TimeSpan::FromSeconds(seconds)); }

TEST(MD5Code, CodesSixBitsACharacterFromZeroUp) {
  // "Man" is the groups 19, 22, 5 and 46.
  const std::pair<std::string, std::string> cases[] = {{"", ""}, {"M", "C@"}, {"Ma", "CF4"}, {"Man", "CF5^"}};
  for (const auto& [text, coded] : cases) {
    EXPECT_EQ(MD5Code::Encode(text), coded);
    EXPECT_EQ(MD5Code::Decode(coded), text);
  }
  EXPECT_EQ(MD5Code::Decode("CF5^C"), "Man");
  EXPECT_EQ(MD5Code::Decode(MD5Code::Encode("金币🦊 12")), "金币🦊 12");
}

TEST(PlayerUtils, StoresCodedValuesUnderKeysBoundToTheDevice) {
  SetDeviceId("phone");
  PlayerUtils::Save("coins", 250);
  EXPECT_EQ(Prefs().Text("imei"), "phone");
  EXPECT_EQ(Prefs().Int("hasSearched"), 1);
  EXPECT_EQ(Prefs().Text(MD5Code::Encode("coinsphone")), MD5Code::Encode("250"));
  EXPECT_EQ(PlayerUtils::GetInt("coins"), 250);
}

TEST(PlayerUtils, ASaveKeepsItsDeviceIdOnAnotherMachine) {
  Prefs().SetText("imei", "old");
  Prefs().SetText(MD5Code::Encode("coinsold"), MD5Code::Encode("7"));
  SetDeviceId("new");
  EXPECT_EQ(PlayerUtils::GetInt("coins"), 7);
}

TEST(PlayerUtils, TheDefaultIsForMissingEntriesOnly) {
  EXPECT_EQ(PlayerUtils::GetInt("a", 5), 5);
  EXPECT_EQ(PlayerUtils::GetString("a", "狐"), "狐");
  EXPECT_FALSE(PlayerUtils::HasKey("a"));
  PlayerUtils::Save("a", "");
  EXPECT_TRUE(PlayerUtils::HasKey("a"));
  EXPECT_EQ(PlayerUtils::GetInt("a", 5), 0);
  EXPECT_EQ(PlayerUtils::GetString("a", "狐"), "");
  PlayerUtils::Save("a", 1234.567f);
  EXPECT_EQ(PlayerUtils::GetFloat("a"), 1234.567f);
  EXPECT_EQ(PlayerUtils::GetInt("a", 5), 0);
}

TEST(MaskedPreferences, HideValuesAndFillArraysInPlace) {
  using Masked = QuarnEncryptPlayerPrefs;
  Masked::Save("lives", std::vector{7, 8, 9, 10});
  Masked::Save("name", "狐");
  Masked::Save("volume", 0.3f);
  EXPECT_NE(Prefs().Int("lives_0"), 7);
  EXPECT_EQ(Prefs().Text("name"), MD5Code::Encode("狐"));
  Prefs().Remove("lives_1");

  std::vector lives{-1, -1, -1};
  EXPECT_THAT(Masked::Load("lives", lives), ElementsAre(7, -1, 9));
  EXPECT_EQ(Masked::Load("name", ""), "狐");
  EXPECT_NEAR(Masked::Load("volume", 1.f), 0.3f, 1e-5f);
}

TEST(ConfigParams, CountsSessionsAndDaysAcrossStarts) {
  const DateTime installed = DateTime::Now();
  Zelp_ConfigParams first;
  first.RateQuestionAsked();
  first.IncrementPlaysCount();
  first.musicVolume = 0.25f;
  first.useCloud = false;
  first.SetGore(false);
  first.SaveSettings();

  LetPass(2.6 * 86'400);
  Zelp_ConfigParams second;
  EXPECT_EQ(second.sessionsCount, 2);
  EXPECT_EQ(second.installDateTime.Format(), installed.Format());
  EXPECT_EQ(second.daysFromFirstStart, 3);
  EXPECT_EQ(second.daysFromLastRateQuestion, 3);
  EXPECT_EQ(second.PlaysCount, 1);
  EXPECT_TRUE(second.rateAsked && second.CanAskForRate());
  second.LoadSettings();
  EXPECT_EQ(second.musicVolume, 0.25f);
  EXPECT_FALSE(second.useCloud || second.UseGore());

  second.RateGame();
  second.ResetProgress();
  EXPECT_FALSE(ConfigParams().CanAskForRate());
  EXPECT_EQ(ConfigParams().PlaysCount, 0);
}

TEST(ConfigParams, QualityFollowsTheGraphicsDevice) {
  using enum ConfigParams::Quality;
  const std::pair<const char*, ConfigParams::Quality> cases[] = {{"Adreno (TM) 320", High},
                                                                 {"Mali-400 MP", High},
                                                                 {"NVIDIA Tegra 3", Med},
                                                                 {"Tegra 2", Low},
                                                                 {"Mali-T760", Low}};
  for (const auto& [device, quality] : cases)
    EXPECT_EQ(ConfigParams::QualityOfDevice(device), quality) << device;
}

TEST(PreferencesWrapper, KeepsBytesAsBase64) {
  EXPECT_EQ(PreferencesWrapper::GetByteArray("bytes", "none"), "none");
  PreferencesWrapper::SetByteArray("bytes", "\xFF\xFE");
  EXPECT_EQ(Prefs().Text("bytes"), "//4=");
  EXPECT_EQ(PreferencesWrapper::GetByteArray("bytes"), "\xFF\xFE");
}

struct EnergyOwner final : IQuarnTimeCountdownEnergy {
  void RevertEnergy(int revertNum) override { told += revertNum; }
  int told = 0;
};

TEST(EnergyCountdown, RegainsWholeGapsAndDropsTheRest) {
  const struct {
    int energy, away, regained, nextWait;
  } cases[] = {{2, 100, 0, 200}, {2, 650, 2, 300}, {4, 1000, 1, 0}, {2, -50, 0, 350}};
  for (const auto& [energy, away, regained, nextWait] : cases) {
    QuarnTimeCountdown().SaveTime();
    LetPass(away);
    EnergyOwner owner;
    QuarnTimeCountdown countdown;
    countdown.Init(300, energy, 5, false, &owner);
    countdown.Update();
    EXPECT_EQ(countdown.GetEnergy(), energy + regained) << away;
    EXPECT_EQ(owner.told, regained) << away;
    EXPECT_EQ(countdown.GetResetTime(), nextWait) << away;
  }
}

TEST(EnergyCountdown, StartsFullAndCountsFromLeavingTheCap) {
  Prefs().SetText("preResetTimeKey", "no date");
  QuarnTimeCountdown countdown;
  countdown.Init(300, 0, 5, false, nullptr);
  EXPECT_EQ(countdown.GetEnergy(), 5);
  LetPass(5000);
  countdown.RemoveEnergy(10);
  countdown.Update();
  EXPECT_EQ(countdown.GetEnergy(), 0);
  countdown.SyncEnergy(1, true);
  LetPass(5000);
  countdown.Update();
  EXPECT_EQ(countdown.GetEnergy(), 1);
  countdown.AddEnergy(INT32_MAX);
  EXPECT_EQ(countdown.GetEnergy(), 5);
}

}  // namespace
}  // namespace tamber
