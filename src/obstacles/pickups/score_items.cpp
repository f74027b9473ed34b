/*
 * Turns waiting pickups with the runner, lets the magnet draw them in, and pays out when they are
 * taken. Taking a treat ends by switching it off, which destroys it through WhenDisabled, so
 * whatever must outlive the pickup has to be detached before that.
 */
#include "obstacles/pickups/score_items.h"

#include "engine/scene/registry.h"
#include "foundation/path_tween.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Fields;
using engine::SceneObject;

void FloatingItem::FaceWithRunner() {
  // Restarting the timer here means that a call from WhenEnabled also puts off the next turn by a
  // full second.
  curTime = 0;
  if (PlayerControl::self) Object().SetRotation(Runner().Rotation());
}

void FloatingItem::Step() {
  if ((curTime += DeltaTime()) > 1) FaceWithRunner();
  if (IsMagnetOn()) PullByMagnet(Object());
}

void TreatItem::Pay(PlayerControl& player, int score) {
  MusicManager::PlayCoin();
  player.createAwardSpard();
  player.AddScore(score);
  Object().SetActive(false);
}

ENGINE_COMPONENT(ScoreProp)

void ScoreProp::Describe(Fields<ScoreProp>& fields) {
  fields.Add("getScore", &ScoreProp::getScore);
  fields.Add("type", &ScoreProp::type);
}

void ScoreProp::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  using enum ScorePropType;
  // For these types nothing is paid and the item stays active on the road.
  if (type < Pineapple || type == RedEnvelope || type > OrangeNew) return;
  MusicManager::playGotJewel();
  player.createAwardSpard();
  if (type >= PineappleNew) {
    GiveNewFruit(player);
  } else {
    player.AddScore(getScore);
    if (GameInf()) GameInf()->GetHighScoreItem(int(type));
  }
  Object().SetActive(false);
}

void ScoreProp::GiveNewFruit(PlayerControl& player) {
  constexpr float kSprintFactor = 3, kSprintSeconds = 2;
  TamberGameInf* game = GameInf();
  if (game) {
    ReleaseFlyer();
    game->playPathTween(Object());
  }
  if (type == ScorePropType::OrangeNew) player.StartAcc(kSprintFactor, kSprintSeconds);
  if (type != ScorePropType::StrawBerryNew) return;
  // At 2 lives of 3 the fruit adds one; at 3 of 3, or without a game, it pays getScore instead.
  if (game && game->GetCurLife() < game->GetCurLevel()) {
    game->AddCurRoleLife();
  } else {
    player.AddScore(getScore);
  }
}

void ScoreProp::ReleaseFlyer() {
  constexpr float kFlightSeconds = 1;
  const engine::Ref<Path_tween> path = Object().Find<Path_tween>();
  // Only a separate object inside the fruit is moved out. When the path moves the fruit itself, or
  // something outside it, nothing is re-parented or destroyed here.
  if (!path || !path->targetObj || path->targetObj.Get() == &Object() || !path->targetObj->IsInside(Object()))
    return;
  path->targetObj->SetParent(Object().Parent());
  path->targetObj->Destroy(kFlightSeconds);
}

ENGINE_COMPONENT(lollipopItem)

void lollipopItem::Describe(Fields<lollipopItem>& fields) {
  fields.Add("lollipopValue", &lollipopItem::lollipopValue);
}

ENGINE_COMPONENT(bananaItem)

void bananaItem::Describe(Fields<bananaItem>& fields) { fields.Add("bananaValue", &bananaItem::bananaValue); }

ENGINE_COMPONENT(ShoesItemTrigger)

void ShoesItemTrigger::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  player.SetShoesShowToHide();
  MusicManager::playGotJewel();
  Object().SetActive(false);
  // Shoes do not inherit the destroy-on-disable of TreatItem, so they destroy themselves
  // explicitly.
  Object().Destroy();
}

}  // namespace tamber
