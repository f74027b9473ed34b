/*
 * Lays lines of coins on an older piece, between the start and end points of its MapNode or along
 * a spline. The pattern methods work out the points, Lay lifts them and borrows a coin, and Adopt
 * places it and records it for DestroyCoins. The patterns add to what is there; CreateCoin clears
 * first.
 */
#include "obstacles/pickups/create_coins.h"

#include <fmt/core.h>

#include "engine/animation/spline_follower.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "obstacles/pickups/coins.h"
#include "obstacles/placing.h"
#include "roads/chain/map_node.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

using engine::Fields;
using engine::Instantiate;
using engine::kPi;
using engine::Lerp;
using engine::LogInfo;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Seconds;
using engine::SplineFollower;
using engine::Vector3;

ENGINE_COMPONENT(CreateCoins)

void CreateCoins::Describe(Fields<CreateCoins>& fields) {
  fields.Add("CoinNums", &CreateCoins::CoinNums);
  fields.Add("splineControllers", &CreateCoins::splineControllers);
  fields.Add("isSplined", &CreateCoins::isSplined);
  fields.Add("offsetX", &CreateCoins::offsetX);
  fields.Add("isFixed", &CreateCoins::isFixed);
  fields.Add("isCoexist", &CreateCoins::isCoexist);
}

void CreateCoins::CreateCoin() {
  constexpr int kChancePercent = 75, kLineLength = 10;
  isFixed = true;
  // Draws of 0 to 74 lay coins; 75 and up returns before DestroyCoins and leaves earlier coins
  // standing.
  if (Random().Int(0, 100) >= kChancePercent) return;
  DestroyCoins();
  if (isSplined) {
    Run(Coin(0), "Coin");
  } else {
    CreateStraightCoin(kLineLength);
  }
}

void CreateCoins::CreateStraightCoin(int count) {
  constexpr int kRedrawAt = 4;
  if (offsetCount++ == kRedrawAt) {
    offsetCount = 1;
    offSetId = Random().Int(0, int(offsetX.size()));
  }
  LayLine(count, offsetX[offSetId]);
}

void CreateCoins::LayLine(int count, float offset) {
  // Dividing by count, not count - 1, keeps the end point free: 10 coins run from 0 to 0.9.
  for (int i = 0; i < count; ++i) Lay(i, PointAlong(float(i) / count) + Object().Forward() * offset);
}

void CreateCoins::CreateJumpCoin(int count) {
  constexpr float kArcHeight = 5;
  constexpr int kLevelCoins = 2;
  for (int i = 0; i < count; ++i) {
    const bool isLevel = i < kLevelCoins || i >= count - kLevelCoins;
    // With 10 coins, index 2 rises 0, index 5 the full 5 and index 7 2.5. Up to 4 coins are all
    // level, so the divisor, which is 0 at 4, is not used.
    const float rise =
        isLevel ? 0 : kArcHeight * std::sin(kPi * (i - kLevelCoins) / (count - 2 * kLevelCoins));
    Lay(i, PointAlong(float(i) / count) + Vector3::kUp * rise);
  }
}

void CreateCoins::CreateLeftCoin(int count, Vector3 middle) {
  for (int i = 0; i < count; ++i) {
    const float halves = 2.f * i / count;
    Lay(i, halves < 1 ? Lerp(PointAlong(0), middle, halves) : Lerp(middle, PointAlong(1), halves - 1));
  }
}

Vector3 CreateCoins::PointAlong(float fraction) const {
  MapNode& piece = *Object().Find<MapNode>();
  return Lerp(piece.StartPoint()->Position(), piece.EndPoint()->Position(), fraction);
}

void CreateCoins::Lay(int index, Vector3 point) {
  constexpr Vector3 kHeight{0, 2, 0};
  Adopt(AssetManager::self->GetCoin(), point + kHeight, index, index + 1);
}

void CreateCoins::Adopt(Ref<SceneObject> coin, Vector3 position, int index, int number) {
  constexpr float kTurnPerCoin = 30;
  coin->SetParent(Object());
  coin->SetPosition(position);
  // This turn is relative to the parent, so SetParent has to come first.
  coin->SetLocalEuler({0, index * kTurnPerCoin, 0});
  coin->name = std::to_string(number);
  coin->SetActive(true);
  coins.push_back(coin);
}

Routine CreateCoins::Coin(int index) {
  co_await Seconds(1);
  LogInfo(fmt::format("start:0 end:{}", CoinNums - 1));
  SplineFollower& path = *ItemAt(splineControllers, index);
  path.SetUp();
  for (int i = 0; i < CoinNums; ++i) {
    // Names on path 0 start at 1, those on path 1 would start at 101. FractionOf puts the last
    // coin on the very end of the path, unlike LayLine.
    Adopt(Instantiate(AssetManager::self->PropCoin), path.PointAtFraction(CoinPath::FractionOf(i, CoinNums)),
          i, i + index * 100 + 1);
  }
}

void CreateCoins::DestroyCoins() { CoinPath::PutBack(std::exchange(coins, {})); }

}  // namespace tamber
