#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace tamber {

enum class BossType { ForestBoss, CityBoss };
ENGINE_ENUM(BossType, ForestBoss, CityBoss)

/// Lay the boss road, or let the boss in. `BossBehind` does nothing.
enum class BossState { EnterScene, BossFly, BossBehind };

struct BossInfo {
  static void Describe(engine::Fields<BossInfo>& fields);

  int createBossSceneId = 1;
  /// Percent.
  int createBossProbability = 50;
  BossType bossType = BossType::ForestBoss;
};

class IBossController {
 public:
  virtual void FlyIntoScreen() = 0;

 protected:
  ~IBossController() = default;
};

/// Starts and ends the boss fight.
class BossManager : public engine::Component {
 public:
  static void Describe(engine::Fields<BossManager>& fields);
  static inline engine::Ref<BossManager> self;

  void StartBoss(BossState state);
  /// Safe to repeat, and without a boss.
  void EndBoss();
  /// Draws `curBossInfo` from `bossConfig`. False when no entry of this theme came up.
  bool isCreateBoss();
  void PlayBossEnter() const { PlayCue(enterstr); }
  void PlayBossHurt() const { PlayCue(hurtstr); }
  void PlayBossDie() const { PlayCue(diestr); }

  /// The templates of the forest, city and mountain boss.
  engine::Ref<engine::SceneObject> BossFly, BossCity, BossShan;
  /// Cue keys.
  std::string enterstr, hurtstr, diestr;
  BossInfo curBossInfo;
  std::vector<BossInfo> bossConfig;

  engine::Ref<engine::SceneObject> boss;
  bool isBeatCurThemeBoss = false;

 private:
  void WhenCreated() override;
  void createBoss();
  void PlayCue(const std::string& key) const;

  engine::Ref<engine::AudioSource> m_audio;
};

}  // namespace tamber
