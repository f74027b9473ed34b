#pragma once

#include <map>
#include <set>

#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace tamber {

enum class DeadMode;

/// Plays all music and effects, by cue key. The table "Audios/MusicData" gives each key its clips. Every
/// operation is static and does nothing while there is no manager, so callers need not ask first.
class MusicManager : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;
  using Clip = std::shared_ptr<engine::AudioClip>;

  static void Describe(engine::Fields<MusicManager>& fields);
  static engine::Ref<MusicManager> self() { return instance; }

  // The stored on/off switch.
  static bool isMusic();
  static void SetMusic(bool on);
  static void Toogle();
  /// Takes the switch from the payment platform.
  static void Initialize(bool platformMusicOn) { SetMusic(platformMusicOn); }
  /// Opens the clips that the cue table names before the first frame, so that the manager's own check of
  /// the table does not stall the frame that builds it. What is wrong is left to that check to report,
  /// except a damaged clip, which reports itself once.
  static void OpenClipsAhead();
  static void TurnVolumeOn();
  static void TurnVolumeOff();

  // By key. An index past the key's last clip takes the last; `isClear` stops the source first.
  static Clip getAudioClip(std::string_view key, int index = 0);
  static void PlayOneShot(Source source, std::string_view key, bool isClear = false, int index = 0);
  static void PlayOneShotUI(std::string_view key, bool isClear = false, int index = 0);
  static void StopOneShotUIAudioSource();
  static void PlayLoopMusic(Source source, std::string_view key, bool isClear = false, int index = 0);
  static void PlayLoopMusicUI(std::string_view key, bool isClear = false, int index = 0);
  static void StopLoopMusicUIAudioSource();

  // Music.
  static void PlayBackgroundMusic(Source source, std::string_view key, bool isLoop, bool isForse);
  static void PlayBackgroundMusic() { PlayMusic("background"); }
  /// The menu music.
  static void PlayHouseMusic() { PlayMusic("houseBGM"); }
  static void PlayWorldCupBackMusic() { PlayMusic("WorldCupBackMusic"); }
  static void StopHouseMusic();
  static void PauseBackMusic();
  static void ContinueBackMusic();
  static void PlayShoesBuy(Clip clip);

  // The run's cues. The leads (`isTamber`) and the antagonist's side have voices of their own.
  static void PlayCoin();
  static void PlayContinueCoin(int index) { PlayOneShotUI("sounds", false, std::min(index, 7) - 1); }
  static void PlayDead(DeadMode deadMode, bool isTamber);
  static void PlayJump(bool isTamber) { PlayOneShotUI("jump", false, isTamber ? 0 : 1); }
  static void PlayerRoleHurt(bool isTamber) { PlayOneShotUI("hurt", false, isTamber ? 0 : 1); }
  static void PlayShift() { PlayOneShotUI("shift"); }
  static void PlayOpenDoor();
  /// Forest ambience.
  static void PlayShulinBGM() { PlayOneShotUI("shulinBGM"); }
  /// The title call of the intro.
  static void PlaySkedda() { PlayOneShotUI("pellrunner"); }
  static void PlayGunShoot() { PlayOneShotUI("gunShoot"); }
  static void PlayFIFASound() { PlayOneShotUI("FIFA"); }
  static void PlayMonkeySound() { PlayOneShotUI("monkey"); }
  static void PlayFly() { PlayOneShotUI("flyMusic"); }
  static void playGotJewel() { PlayOneShotUI("getJewel"); }
  static void PlayRopeFlap() { PlayOneShotUI("ropeFlap", true); }
  static void PlayMushroomMusic() { PlayOneShotUI("MushroomMusic", true); }
  static void PlaySprintMusic() { PlayOneShotUI("SprintMusic", true); }
  static void PlayGetSnowMan() { PlayOneShotUI("GetSnowMan"); }
  static void PlayGetWater() { PlayGetSnowMan(); }
  static void PlayGetFertilize() { PlayGetSnowMan(); }

  // The world cup's cues.
  static void LastingDrumMusic() { PlayOneShotUI("LastingDrum", true); }
  static void PKLoadingMusic() { PlayOneShotUI("PKLoading", true); }
  static void PlayShootInDoor() { PlayOneShotUI("WorldCupWin", true); }
  static void PlayLoseTheBall() { PlayOneShotUI("WorldCupLose", true); }
  static void PlayStartShootBall() { PlayOneShotUI("StartShoot", true); }
  static void PlayKickball() { PlayOneShotUI("KickBall", true); }

  // The menus' cues. A hongbao is a red envelope.
  /// At most once a frame: every button clicks by itself, and its handler may ask again.
  static void PlayButtonClick();
  static void PlayRoleMusic(int curRoleId) { PlayOneShotUI("selectRoleMusic", true, curRoleId); }
  static void PlayShoesTipMusic(int index) { PlayOneShotUI("shoes", true, index); }
  static void PlayPushUIMusic() { PlayOneShotUI("pushUI", true); }
  static void playHongbaoOpenedMusic() { PlayOneShotUI("hongbaoOpenedClip", true); }
  static void playHongbaoFlyoutMusic() { PlayOneShotUI("hongbaoFlyOut", true); }
  static void playrewardCriticalMusic() { PlayOneShotUI("PropsCriticalClip", true); }
  static void playrewardPropMusic() { PlayOneShotUI("RewardPropClip", true); }
  static void playEnterActivityMusic() { PlayOneShotUI("EnterActivityClip", true); }

  // Authoring.
  /// Logs every clip under "Audios/" that no cue names.
  void test_findNotUse() const;
  /// Writes the cue table under a project folder. False when the file cannot be written.
  bool writeFile(const std::string& projectFolder) const;
  static std::string changeToMusicString(const std::string& key, const std::vector<std::string>& clipNames);

  static inline engine::Ref<MusicManager> instance;
  /// Music.
  Source m_AudioSource;
  /// Effects: the source on this object.
  Source m_UIAudioSource;
  Source MoneyTreeAudioSource;

 private:
  void WhenCreated() override;
  void LoadTable();
  static void PlayMusic(std::string_view key);
  engine::Routine CoinGate();

  std::map<std::string, std::vector<std::string>, std::less<>> m_dictText;
  /// The cue table is missing or damaged, which has been reported once: its cues are quietly silent.
  bool tableUnread = false;
  /// The keys that were played and are not in the table, reported once.
  std::set<std::string, std::less<>> unknownCues;
  bool isPlayrCoin = false;
};

}  // namespace tamber
