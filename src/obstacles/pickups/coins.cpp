/*
 * Runs the coins of the older road pieces and the small components around them: payment, magnet
 * pull, sparkle, spin, camera hiding and the coin box. CoinPath finds the paths under a holder and
 * spaces coins along them; CoinBox lays a hidden grid that way and reveals it when the runner
 * enters. Coins borrowed from AssetManager go back through CoinPath::PutBack. AbsorbCoinsTrigger
 * just flags its coins, and each coin then moves itself in its own Step.
 */
#include "obstacles/pickups/coins.h"

#include "engine/animation/spline_follower.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "gameflow/master.h"
#include "obstacles/pickups/object_util.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"
#include "progression/prop_manager.h"
#include "roads/loading/asset_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Fields;
using engine::NextFrame;
using engine::Particles;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Search;
using engine::SplineFollower;
using engine::ToInt;
using engine::Vector3;

ENGINE_COMPONENT(Coins)

void Coins::Describe(Fields<Coins>& fields) {
  fields.Add("xigua1_2", &Coins::xigua1_2);
  fields.Add("xigua1_4", &Coins::xigua1_4);
  fields.Add("goldTr", &Coins::goldTr);
  fields.Add("coinValue", &Coins::coinValue);
}

// The spin is 5 degrees a frame, however long the frame takes. The magnet is tested first, so a
// coin already sent off by AbsorbCoinsTrigger follows the magnet while that is in use and
// PullToRunner otherwise.
void Coins::Step() {
  constexpr Vector3 kTurnPerFrame{0, 5, 0};
  const PropUseState* props = PropsInUse();
  CommonTools::SetSafeActive(xigua1_2, props && props->isDoubleCoin);
  if (goldTr) goldTr->TurnAboutSelf(kTurnPerFrame);
  if (props && props->isMagent) {
    PullByMagnet(Object());
  } else if (isMove2Player) {
    PullToRunner(Object());
  }
}

void Coins::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  MusicManager::PlayCoin();
  player.createAwardSpard();
  player.AddCoin(coinValue * CoinFactor());
  player.AddScore(coinValue * CoinFactor());
  Object().SetActive(false);
}

// Looks at direct children only and skips those without a SplineFollower; a null holder gives an
// empty list.
std::vector<Ref<SplineFollower>> CoinPath::AllUnder(Ref<SceneObject> holder) {
  std::vector<Ref<SplineFollower>> paths;
  if (!holder) return paths;
  for (const Ref<SceneObject>& child : holder->Children()) {
    if (const Ref<SplineFollower> path = child->Find<SplineFollower>()) paths.push_back(path);
  }
  return paths;
}

int CoinPath::CoinCount(const SplineFollower& path) { return ToInt(path.Duration); }

ENGINE_COMPONENT(CoinEffect)

void CoinEffect::Describe(Fields<CoinEffect>& fields) {
  fields.Add("totalTime", &CoinEffect::totalTime);
  fields.Add("isActive", &CoinEffect::isActive);
  fields.Add("isDestory", &CoinEffect::isDestory);
}

void CoinEffect::WhenCreated() {
  // Starts from the authored totalTime, so emitters can lengthen it but not shorten it: 2 authored
  // with emitters of 1 and 3 gives 3.
  for (const Ref<Particles>& emitter : Object().FindAllInChildren<Particles>(Search::IncludeInactive))
    totalTime = std::max(totalTime, emitter->duration);
}

void CoinEffect::WhenEnabled() {
  // Drops the call left from an earlier use; otherwise an effect switched on again early would be
  // ended by the old timer.
  CancelAllCalls();
  CallLater(totalTime, [this] { End(); });
}

void CoinEffect::End() {
  Object().SetActive(isActive);
  if (isDestory) return Object().Destroy();
  if (PlayerControl::self) PlayerControl::self->ReleaseAwardSpard(Object());
}

ENGINE_COMPONENT(CameraShy)

void CameraShy::Describe(Fields<CameraShy>& fields) {
  fields.Add("distance", &CameraShy::distance);
  fields.Add("height", &CameraShy::height);
}

void CameraShy::Step() {
  const Ref<engine::MeshRenderer> mesh = Object().Find<engine::MeshRenderer>();
  if (!mesh) return;
  bool passing = false;
  if (const Ref<engine::Camera> camera = engine::Camera::Main()) {
    const Vector3 apart = Object().Position() - camera->Object().Position();
    // Squared lengths are compared, so no root is needed. With the defaults, a model 30 ahead and
    // 5 above gives 925 against 2025 and is hidden; one 15 above fails the height test and stays.
    passing = std::abs(apart.y) < height && apart.SquaredLength() < distance * distance;
  }
  // Only what it hid itself is shown again: an obstacle may be hidden for good.
  if (passing && mesh->IsEnabled()) {
    mesh->SetEnabled(false);
    hiding = true;
  } else if (!passing && hiding) {
    hiding = false;
    mesh->SetEnabled(true);
  }
}

ENGINE_COMPONENT(GoldRot)

void GoldRot::Describe(Fields<GoldRot>& fields) {
  fields.Add("Speed", &GoldRot::Speed);
  fields.Add("axis", &GoldRot::axis);
}

void GoldRot::Step() {
  // Multiplying on the right turns the model about its own axis. Speed 200 gives 400 degrees a
  // second at any frame rate.
  Object().SetLocalRotation(Object().LocalRotation() * Quaternion::AngleAxis(DeltaTime() * Speed * 2, axis));
}

ENGINE_COMPONENT(ContinueCoinManager)

void ContinueCoinManager::Describe(Fields<ContinueCoinManager>& fields) {
  fields.Add("stopContinueTime", &ContinueCoinManager::stopContinueTime);
}

void ContinueCoinManager::Step() {
  if (!Master::IsRunning()) return;
  // Time counts only during a streak, and not at all while Master is not running, so a halt does
  // not age the streak.
  if (isContinueCoin) time += DeltaTime();
  if (time <= stopContinueTime) return;
  musicIndex = 0;
  time = 0;
  isContinueCoin = false;
}

ENGINE_COMPONENT(CoinBox)

void CoinBox::Describe(Fields<CoinBox>& fields) {
  fields.Add("coin", &CoinBox::coin);
  fields.Add("box", &CoinBox::box);
  fields.Add("hideObjstacles", &CoinBox::hideObjstacles);
  fields.Add("coinRow", &CoinBox::coinRow);
  fields.Add("coinColumn", &CoinBox::coinColumn);
}

void CoinBox::WhenEnabled() {
  CommonTools::SetSafeActive(box, true);
  Run(LayRows());
}

Routine CoinBox::LayRows() {
  for (const Ref<SplineFollower>& path : CoinPath::AllUnder(coin)) {
    // A piece comes on before it is joined to the road, so its paths are not in place until the next frame.
    co_await NextFrame();
    if (std::ssize(coins) >= coinRow || !AssetManager::self) break;
    path->SetUp();
    std::vector<Ref<SceneObject>>& row = coins.emplace_back();
    const int count = CoinPath::CoinCount(*path);
    // The spacing comes from the path's full count, not the clamped one: a path of 5 with
    // coinColumn 3 gets coins at 0, 0.25 and 0.5.
    for (int i = 0; i < std::min(count, coinColumn); ++i) {
      const Ref<SceneObject> laid = row.emplace_back(AssetManager::self->GetCoin());
      laid->SetRotation(path->RotationAtFraction(CoinPath::FractionOf(i, count)));
      laid->SetPosition(path->PointAtFraction(CoinPath::FractionOf(i, count)));
      laid->SetActive(false);
    }
  }
}

// Needs an ObjectUtil on the parent, which knows the piece's ordinary coins; without one the box
// stays and nothing is revealed.
void CoinBox::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  const Ref<ObjectUtil> objUtil = Object().Parent() ? Object().Parent()->Find<ObjectUtil>() : nullptr;
  if (!objUtil) return;
  objUtil->HideNormalCoins();
  ShowRewardCoins();
  for (const Ref<SceneObject>& obstacle : hideObjstacles) CommonTools::SetSafeActive(obstacle, false);
  CommonTools::SetSafeActive(box, false);
}

Routine CoinBox::Reveal() {
  constexpr float kRowSeconds = 0.07f;
  const double start = engine::ExactGameTime();
  for (int row = 0; row < coinRow; ++row) {
    for (const Ref<SceneObject>& laid : ItemAt(coins, row)) CommonTools::SetSafeActive(laid, true);
    MusicManager::PlayCoin();
    // Each wait is counted from the common start, so lateness in one row does not add up over the
    // grid. At 0.07 s a row, 30 rows take about 2.1 s.
    co_await UntilBeat(start, row + 1, kRowSeconds);
  }
}

void CoinBox::WhenDisabled() {
  // Leaves coins empty for the next use, since LayRows counts its size against coinRow.
  for (const std::vector<Ref<SceneObject>>& row : std::exchange(coins, {})) CoinPath::PutBack(row);
}

void CoinPath::PutBack(const std::vector<Ref<SceneObject>>& coins) {
  for (const Ref<SceneObject>& coin : coins) {
    if (coin && AssetManager::self) AssetManager::self->PutbackCoin(coin);
  }
}

ENGINE_COMPONENT(AbsorbCoinsTrigger)

void AbsorbCoinsTrigger::WhenEnabled() {
  // Coins must be added after the trigger is switched on, because this forgets those of the last
  // use, which may since be lent elsewhere.
  coinList.clear();
  isTriggered = false;
}

void AbsorbCoinsTrigger::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  if (isTriggered) return;
  isTriggered = true;
  for (const Ref<Coins>& coin : std::exchange(coinList, {})) {
    if (coin) coin->StartMoveToPlayer();
  }
}

}  // namespace tamber
