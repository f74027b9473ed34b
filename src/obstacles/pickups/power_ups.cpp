/*
 * Decides whether a power-up appears and turns the runner's contact with it into an effect on the
 * player or on the game's prop state. Where chance plays a part it is drawn when the item is
 * enabled, so an item that is used again draws anew. Items leave in different ways: some are only
 * hidden and can return, some are destroyed, and some stay where they are. GameInf() and
 * MapManager::Instance() are tested before use, so contact also works without them.
 */
#include "obstacles/pickups/power_ups.h"

#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/clip_helpers.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::ClipPlayer;
using engine::Collider;
using engine::Color;
using engine::DrawAidLine;
using engine::Fields;
using engine::Random;
using engine::Ref;
using engine::Renderer;
using engine::SceneObject;
using engine::Search;
using engine::Vector3;

void ChanceItem::Describe(Fields<ChanceItem>& fields) { fields.Add("isRandom", &ChanceItem::isRandom); }

bool ChanceItem::DrawPresence() const {
  constexpr int kChancePercent = 20;
  // A random item stays for the draws 0 to 19 out of 0 to 99, one in five.
  return !isRandom || Random().Int(0, 100) < kChancePercent;
}

void ChanceItem::Celebrate(PlayerControl& player) {
  player.createAwardSpard();
  MusicManager::PlayCoin();
}

ENGINE_COMPONENT(MagnetItem)

void MagnetItem::Show(bool shown) {
  // The children are switched instead of the item itself, so its own object stays active and can
  // be shown again.
  for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(shown);
  if (const Ref<Collider> collider = Object().Find<Collider>()) collider->SetEnabled(shown);
}

void MagnetItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  Show(false);
  Celebrate(player);
  player.StartMagnet();
}

ENGINE_COMPONENT(DoubleCoinItem)

void DoubleCoinItem::WhenEnabled() {
  // A random item also stays away while double coins are still running, or when there is no
  // GameInf().
  if (isRandom)
    Object().SetActive(DrawPresence() && GameInf() && GameInf()->GetPropTime(PropType::DoubleCoin) == 0);
}

void DoubleCoinItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  Object().SetActive(false);
  Celebrate(player);
  if (GameInf()) GameInf()->StartDoubleCoin();
}

ENGINE_COMPONENT(FlyerItem)

void FlyerItem::WhenEnabled() { Object().SetActive(DrawPresence()); }

void FlyerItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  constexpr float kRiseSpeed = 50, kRiseGravity = 30, kSecondsWithoutMenus = 10;
  Celebrate(player);
  Object().Destroy();
  if (GameInf()) GameInf()->StartFlyer();
  // The flight time is read after StartFlyer, so that it belongs to the effect just begun.
  player.StartFly(kRiseSpeed, kRiseGravity,
                  GameInf() ? GameInf()->GetPropTime(PropType::StartFlyer) : kSecondsWithoutMenus, 1);
  if (MapManager::Instance()) MapManager::Instance()->CheckNextMapForFly();
  MusicManager::PlayFly();
}

ENGINE_COMPONENT(FlyItem)

void FlyItem::Describe(Fields<FlyItem>& fields) {
  fields.Add("flySpeed", &FlyItem::flySpeed);
  fields.Add("flyGravity", &FlyItem::flyGravity);
  fields.Add("flyTime", &FlyItem::flyTime);
  fields.Add("type", &FlyItem::type);
}

void FlyItem::WhenEnabled() {
  // initScale is first filled on contact, so an item that was not touched must keep its scale.
  if (!isTrigged) return;
  isTrigged = false;
  Object().SetLocalScale(initScale);
}

void FlyItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // A second contact would store the shrunken scale as initScale, and the item would not become
  // visible again. In Fly mode the item is left unused.
  if (isTrigged || Master::gameMode == GameMode::Fly) return;
  isTrigged = true;
  initScale = Object().LocalScale();
  Object().SetLocalScale({});
  player.StartFly(flySpeed, flyGravity, flyTime, type);
  MusicManager::PlayFly();
}

ENGINE_COMPONENT(HighJumpItem)

void HighJumpItem::Describe(Fields<HighJumpItem>& fields) {
  fields.Add("speed", &HighJumpItem::speed);
  fields.Add("gravity", &HighJumpItem::gravity);
  fields.Add("mogu", &HighJumpItem::mogu);
  fields.Add("playerSpeed", &HighJumpItem::playerSpeed);
  fields.Add("coinHeight", &HighJumpItem::coinHeight);
}

void HighJumpItem::DoAction() { PlayerControl::self->StartHighJump(speed, gravity); }

void HighJumpItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  if (Master::gameMode == GameMode::Fly) return;
  // The jump begins at the item, wherever the runner touched it, which is also where the path in
  // DrawAids begins.
  player.Object().SetPosition(Object().ExactPosition());
  DoAction();
  if (mogu) PlayIfPresent(mogu->FindInChildren<ClipPlayer>(), "Shake");
  MusicManager::PlayMushroomMusic();
}

void HighJumpItem::DrawAids() {
  constexpr float kStep = 0.01f, kSeconds = 8;
  const Vector3 toCoins = Object().Up() * coinHeight;
  Vector3 point = Object().Position();
  // Adds up about 800 short segments of 0.01 seconds each. playerSpeed shapes only this drawing;
  // DoAction does not pass it on.
  for (int step = 0; step * kStep < kSeconds; ++step) {
    const Vector3 next =
        point + Object().DirectionToWorld({0, speed - gravity * step * kStep / 2, playerSpeed}) * kStep;
    DrawAidLine(point, next, Color::kGreen);
    DrawAidLine(point + toCoins, next + toCoins, Color::kYellow);
    point = next;
  }
}

ENGINE_COMPONENT(AccItem)

void AccItem::Describe(Fields<AccItem>& fields) {
  fields.Add("accTime", &AccItem::accTime);
  fields.Add("accSpeed", &AccItem::accSpeed);
}

void AccItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // No state is kept here, so each contact starts the sprint again.
  player.StartAcc(accSpeed, accTime);
  MusicManager::PlaySprintMusic();
}

ENGINE_COMPONENT(TitanItem)

void TitanItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) { player.StartTitan(); }

ENGINE_COMPONENT(TigerDriveItem)

void TigerDriveItem::Describe(Fields<TigerDriveItem>& fields) {
  fields.Add("type", &TigerDriveItem::type);
  fields.Add("rate", &TigerDriveItem::rate);
}

// rate is a fraction: 0.25 shows the item about one time in four, and 0 never does.
void TigerDriveItem::WhenEnabled() { Show(Random().Float() < rate); }

void TigerDriveItem::Show(bool shown) {
  // Hidden counts as taken. Only the renderers are switched, so contact can still be reported for
  // an unseen item, and this flag is what turns it away.
  isTriggered = !shown;
  for (const Ref<Renderer>& renderer : Object().FindAllInChildren<Renderer>(Search::IncludeInactive))
    renderer->SetEnabled(shown);
}

void TigerDriveItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  if (isTriggered) return;
  Show(false);
  player.StartTigerDrive(type == DriveAnimalType::骑老虎);
}

ENGINE_COMPONENT(Prop)

void Prop::Describe(Fields<Prop>& fields) { fields.Add("type", &Prop::type); }

void Prop::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  // Without GameInf() nothing is credited, but the item is still removed.
  if (GameInf()) GameInf()->GetProp(type);
  Object().Destroy();
}

}  // namespace tamber
