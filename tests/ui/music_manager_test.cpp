#include "ui/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/io/resources.h"
#include "player/player_states.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;

MusicManager& SpawnManager() {
  return *Spawn("{MusicManager: {m_AudioSource: Music}, children: [{name: Music, AudioSource: {}}]}")
              ->Find<MusicManager>();
}

TEST(MusicManager, PicksAClipByIndexAndReportsAnUnknownCue) {
  MusicManager::PlayJump(true);  // harmless before there is a manager
  DefineResource("Audios/MusicData.txt", "three:coin|background|houseBGM\r\n\r\nempty:\nlost:nowhere\n");
  SpawnManager();
  EXPECT_EQ(MusicManager::getAudioClip("three", 1)->name, "background");
  EXPECT_EQ(MusicManager::getAudioClip("three", 5)->name, "houseBGM");
  EXPECT_FALSE(MusicManager::getAudioClip("lost"));
  EXPECT_EQ(TakeFaults(), 0);
  EXPECT_FALSE(MusicManager::getAudioClip("empty") || MusicManager::getAudioClip("unknown"));
  EXPECT_EQ(TakeFaults(), 2);
}

TEST(MusicManager, OnlyTheLeadsDieSilentlyInMud) {
  const AudioSource& effects = *SpawnManager().m_UIAudioSource;
  MusicManager::PlayDead(DeadMode::Mud, true);
  EXPECT_FALSE(effects.IsPlaying());
  MusicManager::PlayDead(DeadMode::Mud, false);
  EXPECT_TRUE(effects.IsPlaying());
}

TEST(MusicManager, TheSwitchSilencesAtOnceAndBringsTheMenuMusicBack) {
  const MusicManager& manager = SpawnManager();
  MusicManager::Toogle();
  MusicManager::PlayBackgroundMusic();
  MusicManager::PlayButtonClick();
  EXPECT_EQ(manager.m_AudioSource->volume, 0);
  EXPECT_FALSE(manager.m_AudioSource->IsPlaying() || manager.m_UIAudioSource->IsPlaying());
  MusicManager::Toogle();
  EXPECT_EQ(manager.m_AudioSource->volume, 1);
  EXPECT_EQ(manager.m_AudioSource->clip->name, "houseBGM");
  EXPECT_TRUE(manager.m_AudioSource->IsPlaying());
}

TEST(MusicManager, CoinsSoundAtMostOnceInATwentiethOfASecondEvenAcrossTheSwitch) {
  AudioSource& effects = *SpawnManager().m_UIAudioSource;
  const auto coinSounds = [&] {
    effects.Stop();
    MusicManager::PlayCoin();
    return effects.IsPlaying();
  };
  EXPECT_TRUE(coinSounds());
  EXPECT_FALSE(coinSounds());
  StepSeconds(0.1f);
  EXPECT_TRUE(coinSounds());
  MusicManager::Toogle();
  MusicManager::Toogle();
  EXPECT_TRUE(coinSounds());
}

}  // namespace
}  // namespace tamber
