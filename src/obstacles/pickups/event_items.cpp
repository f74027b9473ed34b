/*
 * Handles pickups and triggers beyond the ordinary coins: event items, hints, the activity
 * treasure and a spinning gift. EventItem fixes the sequence of a pickup, and its subclasses
 * supply Credit and, where wanted, Announce. ActivityTrigger objects are tied together by the
 * runner's canGetActTreature flag: winning one clears it, and the others read it and vanish.
 */
#include "obstacles/pickups/event_items.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "foundation/inhouse/quarn_log.h"
#include "gameflow/data_controller.h"
#include "gameflow/tamber_game_inf.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Collider;
using engine::DeltaTime;
using engine::Fields;
using engine::GameTime;
using engine::LogError;
using engine::LogInfo;
using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::SpriteRenderer;

void EventItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  player.createAwardSpard();
  // Without a game the pickup is still announced and destroyed, just not credited.
  if (GameInf()) Credit(*GameInf());
  Announce();
  // Comes last because Credit and Announce still run on this component.
  Object().Destroy();
}

ENGINE_COMPONENT(SnowManItem)

void SnowManItem::Describe(Fields<SnowManItem>& fields) {
  fields.Add("NewYearIcon", &SnowManItem::NewYearIcon);
}

void SnowManItem::WhenStarted() {
  const Ref<SpriteRenderer> picture = Object().FindInChildren<SpriteRenderer>();
  const bool isNewYear = DataController::instance && DataController::instance->isOpenNewYearParty;
  // Decided once at the start, so a party that opens later does not change the picture.
  if (picture && NewYearIcon && isNewYear) picture->texture = NewYearIcon;
}

void SnowManItem::Announce() const {
  LogError("接到雪人");
  MusicManager::PlayGetSnowMan();
}

void SnowManItem::Credit(TamberGameInf& game) const { game.PlayerGetSnowMan(); }

ENGINE_COMPONENT(WaterItem)

void WaterItem::Announce() const {
  LogInfo("接到水壶");
  MusicManager::PlayGetWater();
}

void WaterItem::Credit(TamberGameInf& game) const { game.PlayerGetWater(); }

ENGINE_COMPONENT(FertilizeItem)

void FertilizeItem::Announce() const {
  QuarnLog::Error("接到化肥");
  MusicManager::PlayGetFertilize();
}

void FertilizeItem::Credit(TamberGameInf& game) const { game.PlayerGetFertilize(); }

ENGINE_COMPONENT(LotteryItem)

void LotteryItem::Credit(TamberGameInf& game) const { game.AddLotteryNum(1); }

ENGINE_COMPONENT(PuzzleItem)

void PuzzleItem::Describe(Fields<PuzzleItem>& fields) { fields.Add("normalObj", &PuzzleItem::normalObj); }

void PuzzleItem::WhenCreated() { CommonTools::SetSafeActive(normalObj, true); }

void PuzzleItem::Credit(TamberGameInf& game) const { game.PlayBoxAni(); }

ENGINE_COMPONENT(MagnetHint)

void MagnetHint::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  if (GameInf()) GameInf()->ShowMagnetHint();
}

ENGINE_COMPONENT(HelmetHint)

void HelmetHint::WhenTriggered(Collider&) {
  if (GameInf()) GameInf()->ShowHelmetHint();
}

ENGINE_COMPONENT(ReachItem)

void ReachItem::Describe(Fields<ReachItem>& fields) { fields.Add("itemId", &ReachItem::itemId); }

// Unlike an EventItem it is not used up, so entering again reports the id again.
void ReachItem::WhenRunnerEnters(PlayerControl& player, SceneObject&) { player.ReachItems(itemId); }

ENGINE_COMPONENT(ActivityTrigger)

void ActivityTrigger::Describe(Fields<ActivityTrigger>& fields) {
  fields.Add("prob", &ActivityTrigger::prob);
}

void ActivityTrigger::WhenEnabled() {
  const Ref<PlayerControl> player = PlayerControl::self;
  if (!player) return;
  // Without a runner this is not reached, isEnable stays false and the treasure cannot be won.
  // Switching the object off below also runs WhenDisabled, which clears the flag.
  isEnable = player->canGetActTreature && player->isShowBox;
  Object().SetActive(isEnable);
}

void ActivityTrigger::Step() {
  // The first test cuts off the second, so the countdown moves only while enabled. At 60 frames a
  // second the runner's flag is read about every 30 frames.
  if (!isEnable || (step -= DeltaTime()) > 0) return;
  step = kCheckSeconds;
  Object().SetActive(PlayerControl::self->canGetActTreature);
}

void ActivityTrigger::WhenTriggered(Collider& other) {
  // The draw runs from 0 to 100 and passes when it does not exceed prob: 100 always passes, 50
  // passes for 51 of the 101 values, and 0 still passes on a 0. A failed draw leaves the treasure
  // there, so entering again draws again.
  if (!isEnable || other.Object().name != "Player" || prob < Random().Int(0, 101)) return;
  // Other enabled treasures notice this at their next check, about half a second later at most.
  PlayerControl::self->canGetActTreature = false;
  if (GameInf()) GameInf()->activtyActivity();
  Object().SetActive(false);
}

ENGINE_COMPONENT(lipinrotate)

void lipinrotate::Describe(Fields<lipinrotate>& fields) {
  fields.Add("starttime", &lipinrotate::starttime);
  fields.Add("endtime", &lipinrotate::endtime);
}

void lipinrotate::Step() {
  const float elapsed = GameTime() - mTime;
  // Both bounds are exclusive. With 1 and 3 the gift makes two full turns, one a second, about the
  // world's vertical axis.
  if (elapsed > starttime && elapsed < endtime) Object().TurnInWorld({0, 360 * DeltaTime(), 0});
}

ENGINE_COMPONENT(JewelItemTrigger)

void JewelItemTrigger::Describe(Fields<JewelItemTrigger>& fields) {
  fields.Add("jewelModel", &JewelItemTrigger::jewelModel);
  fields.Add("dropProb", &JewelItemTrigger::dropProb);
  fields.Add("jewelType", &JewelItemTrigger::jewelType);
}

ENGINE_COMPONENT(NewFruitProps)

void NewFruitProps::Describe(Fields<NewFruitProps>& fields) {
  fields.Add("type", &NewFruitProps::type);
  fields.Add("getscore", &NewFruitProps::getscore);
}

ENGINE_COMPONENT(JiaziItem)

}  // namespace tamber
