/*
 * Plays clips through audio sources and checks when they count as playing, mostly on stepped
 * frames alone. The last test opens a real output device, records what it is given to a wave file
 * and reads that back. There the environment must be set before the device opens, and the device
 * closed before the recording is read.
 */
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_file.h"
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "support/scene_test.h"

namespace engine {
namespace {

Ref<AudioSource> SourceOf(std::string_view fields) {
  return Spawn("AudioSource: " + std::string(fields))->Find<AudioSource>();
}

TEST(Audio, AClipPlaysForItsLengthOverItsPitchWithoutADevice) {
  const Ref<AudioSource> source = SourceOf("{clip: Audios/background, pitch: 2, playOnEnable: true}");
  // Sound keeps its own pace while game time stands still.
  SetTimeScale(0);
  // At pitch 2 the clip lasts half its length, so the two steps end 0.1 seconds before and after
  // its end.
  StepSeconds(source->clip->length / 2 - 0.1f);
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(Audio, PausingHoldsThePlaceAndALoopNeverEnds) {
  const Ref<AudioSource> source = SourceOf("{clip: Audios/background, loop: true}");
  // One second is left. The 5 paused seconds do not count, and of the 3 after resuming, one
  // finishes the clip and two run into the next round.
  source->SetTime(source->clip->length - 1);
  source->Play();
  source->Pause();
  StepSeconds(5);
  EXPECT_FALSE(source->IsPlaying());
  source->Resume();
  StepSeconds(3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 2, 0.05f);
}

TEST(Audio, OneShotsOutliveAChangeOfClipButNotTheirSource) {
  const Ref<AudioSource> source = SourceOf("{clip: Audios/background, playOnEnable: true}");
  // A new clip stops the old one, and does not start by itself.
  source->clip = AudioClip::Load("Audios/houseBGM");
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(source->clip);
  StepFrames(2);
  EXPECT_TRUE(source->IsPlaying());
  source->Object().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(Audio, EffectsAndStreamedMusicReachTheDevice) {
  // The sound library's own recorder stands in for a card.
  const std::string recording = Env().dataFolder + "/heard.wav", settings = Env().dataFolder + "/device.conf";
  ASSERT_TRUE(WriteFile(settings, "[general]\ndrivers=wave\n[wave]\nfile=" + recording + "\n"));
  setenv("ALSOFT_CONF", settings.c_str(), 1);
  // This variable would override the driver chosen in the settings file.
  unsetenv("ALSOFT_DRIVERS");

  for (const char* path : {"Audios/coin", "Audios/background"}) {
    ASSERT_TRUE(OpenAudioDevice());
    const Ref<AudioSource> source = SourceOf("{loop: true}");
    source->clip = AudioClip::Load(path);
    source->Play();
    for (int frame = 0; frame < 30; ++frame) {
      StepFrames(1);
      // The device mixes in real time, which stepping frames does not advance, so the loop has to
      // last about half a second by the clock as well.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    source->Stop();
    CloseAudioDevice();
    SoundFile heard(std::make_shared<const std::string>(ReadFile(recording).value_or("")));
    // Silence would be all zeros, so one loud sample proves that the clip came through.
    EXPECT_THAT(heard.Read(10), testing::Contains(testing::Gt(500))) << path;
  }
}

}  // namespace
}  // namespace engine
