/*
 * Moves and animates the rolling log, stone, barrel and dropped bomb. RollingThing picks one clip
 * player at creation, and the Step of these four calls Roll so that the clip follows the state of
 * the run. They differ in how they travel: by ApproachAndMove, by AdvanceWhenNear, through a
 * character controller, or straight ahead from the start.
 */
#include "obstacles/creatures/rolling_things.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "roads/loading/asset_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::AudioSource;
using engine::CharacterController;
using engine::ClipPlayer;
using engine::Collider;
using engine::Contact;
using engine::DeltaTime;
using engine::Fields;
using engine::Instantiate;
using engine::Ref;
using engine::RigidBody;
using engine::SceneObject;
using engine::Search;

void RollingThing::Describe(Fields<RollingThing>& fields) {
  fields.Extends<ItemControl>();
  fields.Add("animName", &RollingThing::animName);
  fields.Add("gunmu", &RollingThing::gunmu);
  fields.Add("gunshi", &RollingThing::gunshi);
}

void RollingThing::WhenCreated() {
  ItemControl::WhenCreated();
  // The clip is looked up once, so a model assigned later is not noticed. The search takes in
  // switched-off objects because the model may still be hidden at this point.
  const Ref<SceneObject> model = gunmu ? gunmu : gunshi ? gunshi : Ref<SceneObject>(&Object());
  ani = model->FindInChildren<ClipPlayer>(Search::IncludeInactive);
}

void RollingThing::Roll() const { PlayOrStop(ani, animName, Master::IsRunning()); }

ENGINE_COMPONENT(GunMuControll)

void GunMuControll::WhenEnabled() {
  // This override replaces Roamer's, so it must call Reset itself.
  Reset();
  col = Object().Find<Collider>();
  // The rumble is made once, as a child at the log's own origin, and kept for later uses, while
  // the sound setting is read again at every switch-on.
  if (!m_audio && AssetManager::self && AssetManager::self->stoneAudio) {
    const Ref<SceneObject> rumble = Instantiate(AssetManager::self->stoneAudio, Object());
    rumble->SetLocalPosition({});
    m_audio = rumble->Find<AudioSource>();
  }
  if (!m_audio) return;
  // Its object comes on after this one.
  m_audio->playOnEnable = !MusicManager::self() || MusicManager::isMusic();
  if (m_audio->playOnEnable) m_audio->Play();
}

void GunMuControll::Step() {
  if (!gunmu || !col) return;
  ApproachAndMove();
  YieldToInvincible();
  Roll();
}

ENGINE_COMPONENT(GunshiControl)

void GunshiControl::Step() {
  AdvanceWhenNear();
  YieldToInvincible();
  Roll();
}

ENGINE_COMPONENT(MutongCtrol)

void MutongCtrol::Step() {
  constexpr float kDownSpeed = 100;
  // Roll comes before the early return so that the clip also stops when the run does.
  Roll();
  if (!Master::IsRunning() || !IsRunnerNear()) return;
  // The steady downward push holds the barrel to the ground. With speed 20 and a frame of 0.02 s
  // it asks for 2 down and 0.4 forward.
  Object().Find<CharacterController>()->Move(Object().DirectionToWorld({0, -kDownSpeed, speed}) *
                                             DeltaTime());
}

ENGINE_COMPONENT(Bomb2Control)

void Bomb2Control::Step() {
  if (Master::IsRunning()) Advance();
  YieldToInvincible();
  Roll();
}

// From the first contact, physics forces no longer move the body, but Advance in Step still does.
void Bomb2Control::WhenCollided(const Contact&) { Object().Find<RigidBody>()->isKinematic = true; }

ENGINE_COMPONENT(BallControl)

void BallControl::Describe(Fields<BallControl>& fields) {
  fields.Extends<WithPooledModel>();
  fields.Add("mode", &BallControl::mode);
}

}  // namespace tamber
