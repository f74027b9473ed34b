/*
 * Tests the game's sounds: a text table maps each cue to its clips, and the static operations of
 * MusicManager pick one and play it on the manager's sources. The table is read when a manager is
 * spawned, so a test with its own table defines the resource first. What was played is judged by
 * whether a source is playing, and for how long, and by the faults, which TakeFaults counts and
 * sets back to zero.
 */
#include "ui/music_manager.h"

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/io/resources.h"
#include "player/player_states.h"
#include "support/damage.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;

// Names only the music source; the tests also use m_UIAudioSource, which the manager gets without
// being told. The reference points into the scene and is good only while the manager lives there.
MusicManager& SpawnManager() {
  return *Spawn("{MusicManager: {m_AudioSource: Music}, children: [{name: Music, AudioSource: {}}]}")
              ->Find<MusicManager>();
}

TEST(MusicManager, PicksAClipByIndexAndReportsAnUnknownCue) {
  MusicManager::PlayJump(true);  // harmless before there is a manager
  // A line is a cue, a colon and its clips, parted by bars. Both kinds of line end and a blank
  // line have to be accepted.
  DefineResource("Audios/MusicData.txt", "three:coin|background|houseBGM\r\n\r\nempty:\nlost:nowhere\n");
  SpawnManager();
  EXPECT_EQ(TakeFaults(), 1);  // the table names a clip that is not there, and lacks the game's cues
  EXPECT_EQ(MusicManager::getAudioClip("three", 1)->name, "background");
  // An index past the last of the three clips takes the last one.
  EXPECT_EQ(MusicManager::getAudioClip("three", 5)->name, "houseBGM");
  // The missing clip was reported when the table was read, so asking for it adds no fault.
  EXPECT_FALSE(MusicManager::getAudioClip("lost"));
  EXPECT_EQ(TakeFaults(), 0);
  // Each of these two questions adds a fault of its own. The second is asked only because the
  // first gives nothing.
  EXPECT_FALSE(MusicManager::getAudioClip("empty") || MusicManager::getAudioClip("unknown"));
  EXPECT_EQ(TakeFaults(), 2);
}

TEST(MusicManager, EachCueTakesTheClipOfItsRoleOrStep) {
  // A click is a tenth of a second long, the engine's hum a whole second: what still plays after half a
  // second was the long one.
  DefineResource("Audios/MusicData.txt",
                 "jump:click|engine\nhurt:click|engine\nsounds:click|click|click|click|click|click|engine\n"
                 "deadRiver:engine\nfallOff:click\nselectRoleMusic:click|click|engine\n");
  AudioSource& effects = *SpawnManager().m_UIAudioSource;
  EXPECT_EQ(TakeFaults(), 1);  // the table lacks the game's other cues
  // The three are told apart by two looks: kSilence does not play right after the call, kShort has
  // ended half a second later, and kLong still plays then.
  enum Heard { kSilence, kShort, kLong };
  // The table is laid out so that a wrong choice is heard. The cue sounds has six clicks and then
  // the hum, so step 1 is short, and step 9, held at the seventh clip, is long. deadRiver hums
  // while fallOff clicks, so one cannot pass for the other.
  const struct {
    const char* cue;
    std::function<void()> play;
    Heard heard;
  } cases[] = {
      {"the lead's jump", [] { MusicManager::PlayJump(true); }, kShort},
      {"the other side's jump", [] { MusicManager::PlayJump(false); }, kLong},
      {"the other side's hurt", [] { MusicManager::PlayerRoleHurt(false); }, kLong},
      {"the first coin step", [] { MusicManager::PlayContinueCoin(1); }, kShort},
      {"a coin step past the seventh", [] { MusicManager::PlayContinueCoin(9); }, kLong},
      {"no coin step", [] { MusicManager::PlayContinueCoin(0); }, kSilence},
      {"a lead in the river", [] { MusicManager::PlayDead(DeadMode::River, true); }, kLong},
      {"a role past the last clip", [] { MusicManager::PlayRoleMusic(5); }, kLong},
  };
  for (const auto& [cue, play, heard] : cases) {
    SCOPED_TRACE(cue);
    // Without this the hum of the case before could still be playing and pass for this one's
    // sound.
    effects.Stop();
    play();
    EXPECT_EQ(effects.IsPlaying(), heard != kSilence);
    StepSeconds(0.5f);
    EXPECT_EQ(effects.IsPlaying(), heard == kLong);
  }
  EXPECT_EQ(TakeFaults(), 0);
}

TEST(MusicManager, TheShippedTableHasEveryCueThatTheGamePlays) {
  // Faults from reading the shipped table are not taken here, so the check at the end counts them
  // together with those of the cues.
  SpawnManager();
  // Played by name from elsewhere, besides the manager's own operations.
  const std::string_view direct[] = {
      "coin",      "CoinFly",    "ropeTouchHold", "ropeLackTime", "hitEgg",          "MoneyTree",
      "Watering",  "TreeGrow",   "Fertilizing",   "weaponFly",    "throwRedPackage", "openRedPackage",
      "dianliang", "lomasTaunt", "sealShout",     "background",   "houseBGM",        "WorldCupBackMusic"};
  for (const std::string_view key : direct) EXPECT_TRUE(MusicManager::getAudioClip(key)) << key;

  // One function type holds both the plain operations and the lambdas, which supply arguments. The
  // paired calls reach both sides of a cue, or its first and a late step.
  const std::function<void()> cues[] = {
      MusicManager::PlayButtonClick,
      MusicManager::LastingDrumMusic,
      MusicManager::PKLoadingMusic,
      MusicManager::PlayShootInDoor,
      MusicManager::PlayLoseTheBall,
      MusicManager::PlayStartShootBall,
      MusicManager::PlayKickball,
      MusicManager::PlayRopeFlap,
      MusicManager::PlayOpenDoor,
      MusicManager::PlayShulinBGM,
      MusicManager::PlaySkedda,
      MusicManager::PlayGunShoot,
      MusicManager::PlayFIFASound,
      MusicManager::PlayMonkeySound,
      MusicManager::PlayFly,
      MusicManager::playGotJewel,
      MusicManager::PlayShift,
      MusicManager::PlayPushUIMusic,
      MusicManager::playHongbaoOpenedMusic,
      MusicManager::playHongbaoFlyoutMusic,
      MusicManager::playrewardCriticalMusic,
      MusicManager::playrewardPropMusic,
      MusicManager::playEnterActivityMusic,
      MusicManager::PlayMushroomMusic,
      MusicManager::PlaySprintMusic,
      MusicManager::PlayGetSnowMan,
      MusicManager::PlayGetWater,
      MusicManager::PlayGetFertilize,
      [] { MusicManager::PlayJump(true), MusicManager::PlayJump(false); },
      [] { MusicManager::PlayerRoleHurt(true), MusicManager::PlayerRoleHurt(false); },
      [] { MusicManager::PlayContinueCoin(1), MusicManager::PlayContinueCoin(9); },
      [] { MusicManager::PlayRoleMusic(0), MusicManager::PlayShoesTipMusic(0); },
      [] {
        // Goes by number from 0 to WorldCup, so a mode placed after WorldCup would not be played
        // here.
        for (int mode = 0; mode <= int(DeadMode::WorldCup); ++mode) {
          MusicManager::PlayDead(DeadMode(mode), true);
          MusicManager::PlayDead(DeadMode(mode), false);
        }
      },
      MusicManager::PlayHouseMusic,
      MusicManager::PlayWorldCupBackMusic,
  };
  for (const auto& cue : cues) cue();
  EXPECT_EQ(TakeFaults(), 0);
}

TEST(MusicManager, ADamagedTableIsOneFaultThatNamesTheFileAndItsCuesStaySilent) {
  const std::string shipped = ReadResource("Audios/MusicData").value();
  // Ends just before the line of buttonClick, so that two of the cases can add a broken piece of
  // that very line.
  const std::string cut = shipped.substr(0, shipped.find("buttonClick:"));
  std::string garbage(shipped.size(), '\0');
  std::ranges::generate(garbage,
                        [seed = 7u]() mutable { return char((seed = seed * 1103515245 + 12345) >> 16); });
  // Each damage must give exactly one fault, whose text contains says. A half line or half a
  // clip's name also leaves buttonClick without a sound, and that must not be reported a second
  // time.
  const struct {
    const char* damage;
    std::string table;
    const char* says;
  } cases[] = {
      {"cut at a line", cut,
       "Audios/MusicData.txt lacks cues that the game plays, so they are silent: buttonClick"},
      {"cut inside a line", cut + "buttonClick", "Audios/MusicData.txt:"},
      {"cut inside a clip's name", cut + "buttonClick:cli", "there is no clip \"cli\""},
      {"garbage", Garbage(shipped.size()), "Audios/MusicData.txt is damaged: it is not text"},
  };
  for (const auto& [damage, table, says] : cases) {
    SCOPED_TRACE(damage);
    std::vector<std::string> faults;
    // In place before the manager is spawned, because the table is read then. It refers to faults,
    // which lives for one round, so it has to be removed within the same round.
    const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
      if (level == LogLevel::Fault) faults.emplace_back(text);
    });
    DefineResource("Audios/MusicData.txt", table);
    SpawnManager();
    // Played again a step later, to show that a silent cue adds no fault, neither at the first
    // call nor at a later one.
    MusicManager::PlayButtonClick();
    StepFrames(1);
    MusicManager::PlayButtonClick();
    RemoveLogListener(listener);
    EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr(says)));
    // Takes the expected faults out of the count, where they would otherwise remain after the
    // round.
    TakeFaults();
  }
  DefineResource("Audios/MusicData.txt", shipped);
}

TEST(MusicManager, OnlyTheLeadsDieSilentlyInMud) {
  const AudioSource& effects = *SpawnManager().m_UIAudioSource;
  // The silent case has to come first, for the sound of the other would still be playing.
  MusicManager::PlayDead(DeadMode::Mud, true);
  EXPECT_FALSE(effects.IsPlaying());
  MusicManager::PlayDead(DeadMode::Mud, false);
  EXPECT_TRUE(effects.IsPlaying());
}

TEST(MusicManager, TheSwitchSilencesAtOnceAndBringsTheMenuMusicBack) {
  const MusicManager& manager = SpawnManager();
  // While the switch is off, the music and the click are both asked for and neither starts.
  MusicManager::Toogle();
  MusicManager::PlayBackgroundMusic();
  MusicManager::PlayButtonClick();
  EXPECT_EQ(manager.m_AudioSource->volume, 0);
  EXPECT_FALSE(manager.m_AudioSource->IsPlaying() || manager.m_UIAudioSource->IsPlaying());
  // Switching on is enough to start houseBGM; no further call to play it is made.
  MusicManager::Toogle();
  EXPECT_EQ(manager.m_AudioSource->volume, 1);
  EXPECT_EQ(manager.m_AudioSource->clip->name, "houseBGM");
  EXPECT_TRUE(manager.m_AudioSource->IsPlaying());
}

TEST(MusicManager, CoinsSoundAtMostOnceInATwentiethOfASecondEvenAcrossTheSwitch) {
  AudioSource& effects = *SpawnManager().m_UIAudioSource;
  // Stopping first makes IsPlaying tell of this coin alone and not of one that still rings.
  const auto coinSounds = [&] {
    effects.Stop();
    MusicManager::PlayCoin();
    return effects.IsPlaying();
  };
  EXPECT_TRUE(coinSounds());
  EXPECT_FALSE(coinSounds());
  // Longer than the twentieth of a second that must lie between two coins.
  StepSeconds(0.1f);
  EXPECT_TRUE(coinSounds());
  // No time has passed since the last coin, yet the next one sounds, so switching off and on again
  // lifts the wait.
  MusicManager::Toogle();
  MusicManager::Toogle();
  EXPECT_TRUE(coinSounds());
}

}  // namespace
}  // namespace tamber
