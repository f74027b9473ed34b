#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "foundation/heard_log.h"
#include "foundation/inhouse/sound/quarn_sound_manager.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;

enum Group { Effects = 0, Music = 2 };
enum Sound { Hit, Tap, Boom, Drone, Intro, Missing };

/// One second of 8-bit silence.
std::string Wave() {
  constexpr int kRate = 8000;
  BinaryWriter wave;
  wave.Bytes("RIFF");
  wave.Int(36 + kRate);
  wave.Bytes("WAVEfmt ");
  for (const int word : {16, 0x10001, kRate, kRate, 0x80001}) wave.Int(word);
  wave.Bytes("data");
  wave.Int(kRate);
  return wave.bytes + std::string(kRate, '\x80');
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    DefineResource("beep.wav", Wave());
    DefineResource("groups.xml", R"(<QuarnXMLListInfoOfQuarnSoundGroupVO>
      <item id="0" count="2" name="fx"/><item id="2" count="1" name="music"/>
    </QuarnXMLListInfoOfQuarnSoundGroupVO>)");
    DefineResource("sounds.xml", R"(<QuarnXMLListInfoOfQuarnSoundPropVO>
      <item id="0" path="beep"/><item id="1" path="beep" priority="4"/><item id="2" path="beep" priority="9"/>
      <item id="3" path="beep" loop="true" volume="50"/><item id="4" path="beep" duration="0.5"/>
      <item id="5" path="absent"/>
    </QuarnXMLListInfoOfQuarnSoundPropVO>)");
    sounds = QuarnSoundManager::instance();
    sounds->LoadConfig("groups", "sounds");
  }

  void Listen(float seconds) {
    for (int frame = RoundToInt(seconds / kStepSeconds); frame > 0; --frame) {
      StepFrame();
      for (const Group group : {Effects, Music}) sounds->GetGroup(group)->Update();
    }
  }

  Ref<AudioSource> MusicEmitter() const {
    return sounds->Object().FindChild("Group_music/Channel_0")->Find<AudioSource>();
  }

  Ref<QuarnSoundManager> sounds;
};

TEST_F(SoundTest, ASoundTakesAnIdleChannelThenALowerThenAnEqualOne) {
  const auto first = sounds->Play(Effects, Hit), second = sounds->Play(Effects, Tap);
  ASSERT_TRUE(first && second && first != second);
  EXPECT_EQ(sounds->Play(Effects, Hit), second);
  EXPECT_FALSE(sounds->Play(Effects, Tap));
  EXPECT_EQ(sounds->Play(Effects, Drone), first);
  second->FadeIn(5, [] {});
  EXPECT_FALSE(sounds->Play(Effects, Boom));

  Listen(1.2f);
  EXPECT_TRUE(first->IsPlaying() && second->Available());
  sounds->Stop(Effects, Drone);
  EXPECT_FALSE(sounds->IsPlaying(Effects));
}

TEST_F(SoundTest, AnIntroHandsOverToItsLoopWhichFadesOutInRealTime) {
  std::string diary;
  const auto channel = sounds->GetGroup(Music)->Play(sounds->GetSoundProp(Intro), sounds->GetSoundProp(Drone),
                                                     7, [&] { diary += "intro "; });
  Listen(0.4f);
  sounds->Pause();
  EXPECT_FALSE(sounds->Play(Effects, Hit));
  Listen(2);
  sounds->Resume();
  EXPECT_TRUE(sounds->IsPlaying(Music, Intro));
  Listen(0.2f);
  EXPECT_TRUE(sounds->IsPlaying(Music, Drone));

  SetTimeScale(0);
  channel->FadeOut(2, [&] { diary += channel->Available() ? "faded" : "too early"; });
  Listen(1);
  EXPECT_NEAR(MusicEmitter()->volume, 0.25f, 0.01f);
  Listen(2);
  EXPECT_EQ(diary, "intro faded");
}

TEST_F(SoundTest, AStoredVolumeIsHeardFromTheNextInitVolume) {
  sounds->Play(Music, Drone);
  sounds->SetVolume(Music, 0.5f);
  sounds->SetVolume(7, 0.25f);
  EXPECT_EQ(MusicEmitter()->volume, 0.5f);
  sounds->InitVolume();
  EXPECT_EQ(MusicEmitter()->volume, 0.25f);
  EXPECT_EQ(sounds->GetVolume(), 0.25f);
}

TEST_F(SoundTest, FollowsAnObjectAndSurvivesWhatIsMissing) {
  const auto bird = Spawn("name: Bird");
  sounds->Play(Music, Drone, bird);
  bird->SetPosition(Vector3{1, 2, 3});
  Listen(0.1f);
  bird->DestroyNow();
  Listen(0.1f);
  EXPECT_EQ(MusicEmitter()->Object().Position(), Vector3({1, 2, 3}));

  const HeardLog log;
  EXPECT_TRUE(sounds->Play(Effects, Missing)->Available());
  EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr("声音不存在:absent")));
  EXPECT_FALSE(sounds->Play(1, Hit) || sounds->Play(Effects, 99) || sounds->PlayRandom(Effects, {}));

  sounds->Stop(Music);
  bool introEnded = false;
  const auto channel = sounds->GetGroup(Music)->Play(
      sounds->GetSoundProp(Intro), sounds->GetSoundProp(Missing), 0, [&] { introEnded = true; });
  for (int frame = 0; frame < 60 && !introEnded; ++frame) Listen(kStepSeconds);
  EXPECT_TRUE(introEnded && channel->Available());
}

}  // namespace
}  // namespace tamber
