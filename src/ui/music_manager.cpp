/*
 * Plays sound by cue key: a text table maps each key to a list of clip names, and a key with an
 * index picks one clip. WhenCreated publishes the manager through `instance` and reads the table
 * into m_dictText; the static calls reach the sources and the table through that pointer. A
 * request by key passes Prepare, which checks the stored switch, may stop the source and asks
 * getAudioClip for the clip, so a null clip means silence all the way up. Faults in the table are
 * gathered and reported as one, and `tableUnread` and `unknownCues` keep later plays from
 * reporting them again.
 */
#include "ui/music_manager.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "player/player_states.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(MusicManager)

namespace {

constexpr std::string_view kSwitchKey = "IsMusicOn";
// At 0.05 seconds a gate, a burst of coins makes about 20 sounds a second at most.
constexpr float kCoinGateSeconds = 0.05f;
// The first is the resource name used for reading; the second appears only in fault messages.
constexpr std::string_view kTable = "Audios/MusicData", kTableFile = "Audios/MusicData.txt";

/// The cues that the game plays by name; the bosses' own cues are checked with their data.
constexpr std::string_view kPlayedCues[] = {"background",
                                            "houseBGM",
                                            "WorldCupBackMusic",
                                            "buttonClick",
                                            "LastingDrum",
                                            "PKLoading",
                                            "WorldCupWin",
                                            "WorldCupLose",
                                            "StartShoot",
                                            "KickBall",
                                            "ropeFlap",
                                            "KVDDead",
                                            "deadZhuantou",
                                            "fallOff",
                                            "dishu",
                                            "deadRiver",
                                            "sounds",
                                            "openDoor",
                                            "shulinBGM",
                                            "pellrunner",
                                            "gunShoot",
                                            "FIFA",
                                            "monkey",
                                            "flyMusic",
                                            "getJewel",
                                            "jump",
                                            "shift",
                                            "selectRoleMusic",
                                            "hurt",
                                            "pushUI",
                                            "hongbaoOpenedClip",
                                            "hongbaoFlyOut",
                                            "PropsCriticalClip",
                                            "RewardPropClip",
                                            "EnterActivityClip",
                                            "shoes",
                                            "MushroomMusic",
                                            "SprintMusic",
                                            "GetSnowMan",
                                            "coin",
                                            "CoinFly",
                                            "ropeTouchHold",
                                            "ropeLackTime",
                                            "hitEgg",
                                            "MoneyTree",
                                            "Watering",
                                            "TreeGrow",
                                            "Fertilizing",
                                            "weaponFly",
                                            "throwRedPackage",
                                            "openRedPackage",
                                            "dianliang",
                                            "lomasTaunt",
                                            "sealShout"};

MusicManager::Source MusicSource() {
  return MusicManager::instance ? MusicManager::instance->m_AudioSource : nullptr;
}

MusicManager::Source EffectSource() {
  return MusicManager::instance ? MusicManager::instance->m_UIAudioSource : nullptr;
}

MusicManager::Source MoneyTreeSource() {
  return MusicManager::instance ? MusicManager::instance->MoneyTreeAudioSource : nullptr;
}

void Stop(MusicManager::Source source) {
  if (source) source->Stop();
}

void SetVolume(float volume) {
  for (const MusicManager::Source& source : {MusicSource(), EffectSource()}) {
    if (source) source->volume = volume;
  }
}

/// The clip that a cue is about to play on the source, or null when it is to stay silent.
MusicManager::Clip Prepare(MusicManager::Source source, std::string_view key, bool isClear, int index) {
  // With the switch off this returns before the stop, so `isClear` has no effect then.
  if (!source || !MusicManager::isMusic()) return nullptr;
  if (isClear) source->Stop();
  // An empty key or a negative index ends here, after the stop and without a fault report.
  // PlayContinueCoin(0), for example, asks for index min(0, 7) - 1 = -1 and stays silent.
  return key.empty() || index < 0 ? nullptr : MusicManager::getAudioClip(key, index);
}

}  // namespace

// m_UIAudioSource is left out because WhenCreated takes it from the component's own object.
void MusicManager::Describe(Fields<MusicManager>& fields) {
  fields.Add("m_AudioSource", &MusicManager::m_AudioSource);
  fields.Add("MoneyTreeAudioSource", &MusicManager::MoneyTreeAudioSource);
}

void MusicManager::WhenCreated() {
  instance = this;
  m_UIAudioSource = Object().FindOrAdd<AudioSource>();
  LoadTable();
}

namespace {

bool IsText(const std::string& table) {
  // Rejects the control bytes 0 to 8. Where char is signed, the bytes of multi-byte UTF-8
  // characters are negative, and `c >= 0` keeps them from counting as control bytes.
  return ValidUtf8(table) == table && std::ranges::none_of(table, [](char c) { return c >= 0 && c < '\t'; });
}

/// The lines of the table, each a cue before its colon and the clips after it, split by bars.
std::vector<std::string> TableLines(const std::string& table) {
  // A byte order mark left in place would become part of the first key, and a carriage return part
  // of the last clip name on its line.
  return Split(Replace(WithoutByteOrderMark(table), "\r", ""), '\n');
}

// "jump:a|b" gives a and b. "jump:" and a line without a colon both give an empty list, so
// LoadTable looks for the colon itself to tell them apart.
std::vector<std::string> ClipNames(const std::string& line) {
  const size_t colon = line.find(':');
  const std::string clips = colon == line.npos ? "" : line.substr(colon + 1);
  return clips.empty() ? std::vector<std::string>() : Split(clips, '|');
}

}  // namespace

// Needs no manager and stores nothing in one, so it can run before `instance` is set.
void MusicManager::OpenClipsAhead() {
  std::optional<std::string> table;
  try {
    table = ReadResource(kTable);
  } catch (const engine::ContentError&) {
    return;  // the manager reports it when it reads the table
  }
  if (!table || !IsText(*table)) return;
  for (const std::string& line : TableLines(*table)) {
    for (const std::string& name : ClipNames(line)) {
      // A name without a resource is passed over here; LoadTable names it together with its line
      // number.
      if (!name.empty() && FindResource("Audios/" + name)) AudioClip::Find("Audios/" + name);
    }
  }
}

void MusicManager::LoadTable() {
  std::optional<std::string> table;
  try {
    table = ReadResource(kTable);
  } catch (const engine::ContentError& error) {
    // A file that is not the one baked: its cues then stay silent without a fault of their own.
    tableUnread = true;
    return ReportFault(error.what());
  }
  if (!table || !IsText(*table)) {
    tableUnread = true;
    // Returning here skips the check of kPlayedCues, which would otherwise list every cue as
    // missing on top of this fault.
    return ReportFault(fmt::format("{} is {}, so the game plays no sound", kTableFile,
                                   table ? "damaged: it is not text" : "missing"));
  }
  // A damaged table is one fault, however many of its lines are wrong.
  std::vector<std::string> problems;
  // Blank lines are counted too, so the number in a message matches the line in the file.
  int number = 0;
  for (const std::string& line : TableLines(*table)) {
    ++number;
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    const std::vector<std::string> names = ClipNames(line);
    // The first line for a key wins, since emplace leaves an existing entry alone. Without a colon
    // the test stops before emplace, so no entry is made. The clips of a rejected line are not
    // opened.
    if (colon == line.npos || !m_dictText.emplace(line.substr(0, colon), names).second) {
      problems.push_back(fmt::format("{}:{}: malformed or repeated line {}", kTableFile, number, line));
      continue;
    }
    // Each clip is opened once, here or ahead at the start, so that a damaged one is named at the start
    // rather than left silent.
    for (const std::string& name : names) {
      // An empty name is no fault: it keeps its place in the list, so the indices of the names
      // after it hold, and getAudioClip returns null for it.
      if (name.empty()) continue;
      if (FindResource("Audios/" + name)) {
        AudioClip::Find("Audios/" + name);
      } else {
        problems.push_back(fmt::format("{}:{}: there is no clip \"{}\"", kTableFile, number, name));
      }
    }
  }
  std::vector<std::string_view> missing;
  for (const std::string_view cue : kPlayedCues) {
    // Only the key is looked for. A cue that is listed without clips passes here and is reported
    // when it is first played.
    if (!m_dictText.contains(cue)) missing.push_back(cue);
  }
  // Marks these as reported already, so that getAudioClip does not name them again when they are
  // played.
  unknownCues.insert(missing.begin(), missing.end());
  if (!missing.empty()) {
    problems.push_back(fmt::format("{} lacks cues that the game plays, so they are silent: {}", kTableFile,
                                   fmt::join(missing, ", ")));
  }
  if (problems.size() == 1) ReportFault(problems[0]);
  // With three problems the report quotes the first and adds "and 2 more problems".
  if (problems.size() > 1)
    ReportFault(fmt::format("{}; and {} more problems", problems[0], problems.size() - 1));
}

// With nothing stored the switch counts as on; a stored value other than 1 counts as off.
bool MusicManager::isMusic() { return PlayerUtils::GetInt(kSwitchKey, 1) == 1; }
void MusicManager::SetMusic(bool on) { PlayerUtils::Save(kSwitchKey, on ? 1 : 0); }

void MusicManager::Toogle() {
  // The switch has to flip first, because TurnVolumeOn and Prepare both read it. Without a
  // manager, the stored value is all that changes.
  SetMusic(!isMusic());
  if (!instance) return;
  if (isMusic()) {
    TurnVolumeOn();
    // Switching off mutes the music source and does not stop it, so it may still be running here;
    // the menu music starts only when it is not.
    if (MusicSource() && !MusicSource()->IsPlaying()) PlayHouseMusic();
    return;
  }
  instance->StopAllRoutines();
  instance->isPlayrCoin = false;  // nothing else would open the gate again
  TurnVolumeOff();
}

void MusicManager::TurnVolumeOn() {
  // The check keeps a caller from raising the volume while the player has sound switched off.
  if (isMusic()) SetVolume(1);
}

void MusicManager::TurnVolumeOff() { SetVolume(0); }

MusicManager::Clip MusicManager::getAudioClip(std::string_view key, int index) {
  if (!instance || index < 0) return nullptr;
  const auto cue = instance->m_dictText.find(key);
  if (cue == instance->m_dictText.end() || cue->second.empty()) {
    // Once for each key: a missing cue is played again and again. An unread table has said so already.
    if (!instance->tableUnread && instance->unknownCues.emplace(key).second) {
      ReportFault(fmt::format("MusicData key:{} index:{}: {} has no clip for it", key, index, kTableFile));
    }
    return nullptr;
  }
  // Past the end the last clip is taken: with two clips, index 5 becomes min(5, 1) = 1. The list
  // is not empty here, or `size() - 1` would wrap round to a huge number.
  const std::string& name = cue->second[std::min(size_t(index), cue->second.size() - 1)];
  return name.empty() ? nullptr : AudioClip::Find("Audios/" + name);
}

void MusicManager::PlayOneShot(Source source, std::string_view key, bool isClear, int index) {
  if (const Clip clip = Prepare(source, key, isClear, index)) source->PlayOneShot(clip);
}

void MusicManager::PlayButtonClick() {
  static int lastFrame = -1;
  // The exchange stores the current frame and yields the one before. If the last click was in
  // frame 12, the first call in frame 40 compares 12 with 40 and plays; a second compares 40 with
  // 40 and does not.
  if (std::exchange(lastFrame, engine::FrameCount()) != engine::FrameCount()) PlayOneShotUI("buttonClick");
}

void MusicManager::PlayOneShotUI(std::string_view key, bool isClear, int index) {
  PlayOneShot(EffectSource(), key, isClear, index);
}

void MusicManager::StopOneShotUIAudioSource() { Stop(EffectSource()); }

// Leaves the source's `loop` as it is, so whether the clip repeats depends on how the source is
// set up. PlayBackgroundMusic sets it explicitly.
void MusicManager::PlayLoopMusic(Source source, std::string_view key, bool isClear, int index) {
  if (const Clip clip = Prepare(source, key, isClear, index)) {
    source->clip = clip;
    source->Play();
  }
}

// Loops have a source of their own, so an effect played with `isClear` does not cut them off.
void MusicManager::PlayLoopMusicUI(std::string_view key, bool isClear, int index) {
  PlayLoopMusic(MoneyTreeSource(), key, isClear, index);
}

void MusicManager::StopLoopMusicUIAudioSource() { Stop(MoneyTreeSource()); }

void MusicManager::PlayBackgroundMusic(Source source, std::string_view key, bool isLoop, bool isForse) {
  // Without `isForse`, music that is already playing goes on, even if another key is asked for.
  if (source && source->IsPlaying() && !isForse) return;
  const Clip clip = Prepare(source, key, false, 0);
  if (!clip) return;
  // Stopped only once the new clip is at hand: an unknown cue, or a switch that is off, leaves the
  // present music alone.
  source->Stop();
  source->clip = clip;
  source->loop = isLoop;
  source->Play();
}

void MusicManager::PlayMusic(std::string_view key) { PlayBackgroundMusic(MusicSource(), key, true, true); }
void MusicManager::StopHouseMusic() { Stop(MusicSource()); }

void MusicManager::PauseBackMusic() {
  if (MusicSource() && isMusic()) MusicSource()->Pause();
}

void MusicManager::ContinueBackMusic() {
  if (MusicSource() && isMusic()) MusicSource()->Resume();
}

// Plays on the music source itself, so the music ends here and does not come back after the clip
// until something starts it again.
void MusicManager::PlayShoesBuy(Clip clip) {
  if (!MusicSource()) return;
  MusicSource()->Stop();
  MusicSource()->PlayOneShot(std::move(clip));
}

void MusicManager::PlayCoin() {
  if (instance && !instance->isPlayrCoin) instance->Run(instance->CoinGate());
}

// The flag goes up before the wait, so coins collected in the meantime find the gate shut and add
// no sound. StopAllRoutines can end this before the last line, which is why Toogle resets the
// flag.
Routine MusicManager::CoinGate() {
  isPlayrCoin = true;
  PlayOneShotUI("coin");
  co_await Seconds(kCoinGateSeconds);
  isPlayrCoin = false;
}

void MusicManager::PlayDead(DeadMode deadMode, bool isTamber) {
  if (!isTamber) return PlayOneShotUI("KVDDead");
  switch (deadMode) {
    case DeadMode::Hithead:
      // Draws a clip at random; the range need not match the table, as getAudioClip takes the last
      // clip for an index past the end.
      return PlayOneShotUI("deadZhuantou", false, Random().Int(0, 3));
    case DeadMode::Falloff:
      return PlayOneShotUI("fallOff");
    case DeadMode::Jiazi:
      return PlayOneShotUI("deadZhuantou", false, 1);
    case DeadMode::Dishu:
      return PlayOneShotUI("dishu");
    case DeadMode::River:
      return PlayOneShotUI("deadRiver");
    case DeadMode::Mud:
    case DeadMode::WorldCup:
      return;
  }
}

// The music stays paused afterwards, until ContinueBackMusic or a new piece of music.
void MusicManager::PlayOpenDoor() {
  PauseBackMusic();
  PlayOneShotUI("openDoor");
}

void MusicManager::test_findNotUse() const {
  std::set<std::string> used;
  // Names are compared in lower case on both sides, so a difference in case alone does not make a
  // clip count as unused.
  for (const auto& [key, names] : m_dictText) {
    for (const std::string& name : names) used.insert(ToLower(name));
  }
  for (const std::string& path : ListResources("Audios")) {
    const Clip clip = AudioClip::Find(path);
    if (clip && !used.contains(ToLower(clip->name))) LogError("无用文件: " + clip->name);
  }
}

// Written from the parsed map, so the lines come out sorted by key, and lines that LoadTable
// rejected are lost.
bool MusicManager::writeFile(const std::string& projectFolder) const {
  std::string text;
  for (const auto& [key, names] : m_dictText) text += changeToMusicString(key, names);
  return WriteFile(projectFolder + "/Assets/Resources/Audios/MusicData.txt", text);
}

// The reverse of the parsing: "jump" with a and b gives "jump:a|b". A key must not contain a
// colon, nor a clip name a bar, or the line reads back differently.
std::string MusicManager::changeToMusicString(const std::string& key,
                                              const std::vector<std::string>& clipNames) {
  return key + ":" + Join(clipNames, "|") + "\n";
}

}  // namespace tamber
