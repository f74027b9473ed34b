/*
 * Obstacles that answer to the runner's state. Some poll it each step and switch their own
 * collision, so that they are passable or solid before the runner arrives; others wait for the
 * runner to enter and then call on the player or the game. RandomObstacle is a spawner, and gives
 * its items OnDisableDestroy so that they clear themselves away.
 */
#include "obstacles/hazards/hazards.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "gameflow/tamber_game_inf.h"
#include "leveldata/nullable.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"
#include "player/player_states.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/triggers/spline_triggers.h"

namespace tamber {

using engine::Collider;
using engine::Color;
using engine::DeltaTime;
using engine::Fields;
using engine::kPi;
using engine::Material;
using engine::Random;
using engine::Ref;
using engine::Renderer;
using engine::Routine;
using engine::SceneObject;
using engine::Seconds;

ENGINE_COMPONENT(DownDeadTrigger)

void DownDeadTrigger::Step() {
  // With no player in the scene it stays passable.
  SetPassable(Object(), !PlayerControl::self || PlayerControl::self->playerState != PlayerState::jump);
}

ENGINE_COMPONENT(SlideItem)

void SlideItem::Describe(Fields<SlideItem>& fields) { fields.Add("isSpline", &SlideItem::isSpline); }

void SlideItem::Step() {
  const Ref<PlayerControl> player = PlayerControl::self;
  // Besides sliding, an old guide line or invincibility opens the bar too. With no player it keeps
  // its last setting.
  if (player)
    SetPassable(Object(), player->characterState == kOldGuideLine || player->isSlide || player->invincible);
}

void SlideItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // Only a guide-line bar can strike, and only a runner who isn't sliding; other entries count as
  // an obstacle passed by sliding.
  if (isSpline && !player.isSlide) return Strike(player);
  if (GameInf()) GameInf()->AddSlideObstacle();
}

void SlideItem::Strike(PlayerControl& player) {
  TamberGameInf* game = GameInf();
  // Either kind of helmet takes the blow and is used up; without one, or without a game, the hit
  // is deadly.
  if (!game || !(game->IsHelmet() || game->IsFairyHelmet())) return player.SetDead(DeadMode::Hithead);
  game->DestroyHelmet();
  player.CreateCollisionSmoke();
  const Ref<SceneObject> holder = Object().Parent();
  // The parent goes along when it is just a holder. If it is the road piece itself, which has a
  // MapNode, only the bar is knocked off.
  KnockOffPiece(holder && !holder->Find<MapNode>() ? *holder : Object());
}

ENGINE_COMPONENT(ForkDeadTrigger)

void ForkDeadTrigger::Describe(Fields<ForkDeadTrigger>& fields) {
  fields.Add("splines", &ForkDeadTrigger::splines);
}

void ForkDeadTrigger::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // Resurrection is passed on, not called here, so ForkHurt decides when the branch is taken.
  player.ForkHurt(WhileAlive([this] { Resurrection(); }));
}

void ForkDeadTrigger::Resurrection() {
  // The upper bound is excluded: three splines give an index from 0 to 2. An empty list leaves the
  // runner where it is.
  if (!splines.empty()) splines[Random().Int(0, int(splines.size()))]->TriggerResult();
}

ENGINE_COMPONENT(HoleCover)

void HoleCover::Describe(Fields<HoleCover>& fields) {
  fields.Add("speed", &HoleCover::speed);
  fields.Add("percent", &HoleCover::percent);
}

namespace {

constexpr Color kCoverTint{0.5f, 0.5f, 0.5f};

/// A kick item's name says how it is passed: over, under or around.
float PivotHeight(std::string_view name) {
  // Only the start of the name counts, and a name with none of these beginnings gets height 0.
  if (name.starts_with("上跳")) return 6.7f;
  if (name.starts_with("下滑")) return 14.8f;
  return name.starts_with("堵死") ? 8.5f : 0;
}

}  // namespace

void HoleCover::WhenStarted() {
  col = Object().Find<Collider>();
  m_renderer = Object().FindInChildren<Renderer>();
  m_renderer->OwnMaterial().SetColor("_TintColor", kCoverTint);
}

void HoleCover::Step() {
  constexpr float kScrollSpeed = 0.4f;
  // Collider and renderer switch together, so the floor is seen exactly when it carries.
  col->SetEnabled(IsRunnerInvincible());
  m_renderer->SetEnabled(IsRunnerInvincible());
  // Both clocks stand still while hidden, and go on from there at the next invincibility.
  if (!IsRunnerInvincible()) return;
  offY = engine::Repeat(offY + kScrollSpeed * DeltaTime(), 1);
  timeElapsed = engine::Repeat(timeElapsed + speed * DeltaTime(), 1);
  Material& material = m_renderer->OwnMaterial();
  material.textureOffset = {0, offY};
  // Over one cycle the sine rises from 0 to 1 and falls back, so the wrap of timeElapsed doesn't
  // show. With percent at 0.3 the opacity is about 0.21 at a quarter and 0.3 at the half.
  material.SetColor("_TintColor", kCoverTint.WithAlpha(percent * std::sin(timeElapsed * kPi)));
}

ENGINE_COMPONENT(TripObstacle)

void TripObstacle::WhenRunnerEnters(PlayerControl& player, SceneObject&) { player.TripByObstacle(); }

ENGINE_COMPONENT(AvoidObstacle)

void AvoidObstacle::Describe(Fields<AvoidObstacle>& fields) {
  fields.Add("obstacleId", &AvoidObstacle::obstacleId);
}

void AvoidObstacle::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  player.AvoidObstacles(obstacleId);
}

ENGINE_COMPONENT(OnDisableDestroy)

ENGINE_COMPONENT(RandomObstacle)

void RandomObstacle::Describe(Fields<RandomObstacle>& fields) {
  fields.Add("MaxNum", &RandomObstacle::MaxNum);
}

Routine RandomObstacle::Generate() {
  constexpr float kLaneWidth = 15, kFirstGap = 150, kSecondsApart = 0.3f;
  for (int i = 1; i < MaxNum; ++i) {
    const Ref<SceneObject> item = MapManager::Instance() ? MapManager::Instance()->GetKickItem() : nullptr;
    // Without a manager or an item the whole line ends here, not just this turn.
    if (!item) co_return;
    item->Add<OnDisableDestroy>();
    item->SetParent(Object());
    // Lanes come out at x -15, 0 or 15. The z values start at -149, -296 and -441, so each gap is
    // 2 shorter than the one before.
    item->SetLocalPosition(
        {kLaneWidth * (Random().Int(0, 3) - 1), PivotHeight(item->name), i * (i - kFirstGap)});
    item->SetLocalEuler({0, 180, 0});
    co_await Seconds(kSecondsApart);
  }
}

}  // namespace tamber
