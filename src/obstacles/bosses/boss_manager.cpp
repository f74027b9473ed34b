/*
 * Runs a boss fight from the draw to the win. isCreateBoss picks an entry for the current theme
 * and keeps it in `curBossInfo`; StartBoss then lays the boss road or creates the boss that this
 * entry names, and EndBoss returns to the normal run. The draw has to come before the boss is let
 * in, because createBoss reads nothing but `curBossInfo` to choose the template.
 */
#include "obstacles/bosses/boss_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::AudioSource;
using engine::Fields;
using engine::Instantiate;
using engine::Random;
using engine::SceneObject;
using engine::Vector3;

void BossInfo::Describe(Fields<BossInfo>& fields) {
  fields.Add("createBossSceneId", &BossInfo::createBossSceneId);
  fields.Add("createBossProbability", &BossInfo::createBossProbability);
  fields.Add("bossType", &BossInfo::bossType);
}

ENGINE_COMPONENT(BossManager)

void BossManager::Describe(Fields<BossManager>& fields) {
  fields.Add("BossFly", &BossManager::BossFly);
  fields.Add("BossCity", &BossManager::BossCity);
  fields.Add("BossShan", &BossManager::BossShan);
  fields.Add("enterstr", &BossManager::enterstr);
  fields.Add("hurtstr", &BossManager::hurtstr);
  fields.Add("diestr", &BossManager::diestr);
  fields.Add("curBossInfo", &BossManager::curBossInfo);
  fields.Add("bossConfig", &BossManager::bossConfig);
}

void BossManager::WhenCreated() {
  // The latest manager created is the one that `self` refers to.
  self = this;
  m_audio = Object().Find<AudioSource>();
}

void BossManager::PlayCue(const std::string& key) const {
  if (!key.empty()) MusicManager::PlayOneShot(m_audio, key);
}

void BossManager::StartBoss(BossState state) {
  if (state == BossState::BossFly) createBoss();
  if (state == BossState::EnterScene) MapManager::Instance()->EnterBossScene();
}

void BossManager::createBoss() {
  constexpr Vector3 kAboveAndBehind{0, 40, -40};
  if (curBossInfo.bossType == BossType::ForestBoss) {
    // The offset is turned with the runner, so it stays behind whichever way the runner faces.
    // Unrotated at (10, 0, 100), the boss appears at (10, 40, 60).
    boss = Instantiate(BossFly, Runner().Position() + Runner().DirectionToWorld(kAboveAndBehind),
                       Runner().Rotation());
  } else if (curBossInfo.bossType == BossType::CityBoss) {
    // The current map must have a child named BornPos, since the result is dereferenced.
    const SceneObject& born = *MapManager::Instance()->curMap->FindChild("BornPos");
    boss = Instantiate(BossCity, born.Position(), born.Rotation());
  } else {
    return;
  }
  boss->Find<IBossController>()->FlyIntoScreen();
}

bool BossManager::isCreateBoss() {
  const int theme = MapManager::Instance()->mapRandom->SceneID;
  for (const BossInfo& candidate : bossConfig) {
    // Each entry of this theme gets its own roll, and the first to pass wins, so order matters.
    // With 50 percent, a roll of 50 passes and 51 does not.
    if (candidate.createBossSceneId != theme || candidate.createBossProbability < Random().Int(0, 100))
      continue;
    curBossInfo = candidate;
    return true;
  }
  return false;
}

void BossManager::EndBoss() {
  Master::gameMode = GameMode::NormalRun;
  MapManager::Instance()->LeaveBossScene();
  // Sets the flag and yields its old value, so a repeated call cannot report the win again.
  const bool isFirstWin = !std::exchange(PlayerControl::self->isDefeatBoss, true);
  if (isFirstWin && Master::IsRunning() && GameInf()) GameInf()->DefeatBoss();
  // Set on every call; this class does not clear it.
  isBeatCurThemeBoss = true;
  if (boss) boss->Destroy(1);
}

}  // namespace tamber
