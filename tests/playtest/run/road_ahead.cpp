/*
 * Foretells what the runner will meet, when and how far to the side. Look lays stations along the
 * middle of the road, one per time slot at the present speed, casts rays along three lanes for
 * gaps and walls, and then sorts nearby colliders into kinds. Each find becomes a Sight with a
 * span of seconds from now and a span of offsets from the middle. Motion is measured against the
 * previous Look, so velocities come out right only if it is called once every kSlotSeconds. The
 * returned list is overwritten by the next call.
 */
#include "playtest/run/road_ahead.h"

#include "engine/animation/spline_follower.h"
#include "engine/physics/queries.h"
#include "gameflow/master.h"
#include "obstacles/bosses/projectiles.h"
#include "obstacles/creatures/animals.h"
#include "obstacles/hazards/hazards.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/ground/ground.h"

namespace tamber {

using engine::Collider;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Kind = RoadAhead::Kind;

namespace {

// Added to the depth and width of every collider noticed, so that the runner himself can be
// treated as a point.
constexpr float kRunnerRadius = 2;
constexpr float kRunnerHeight = 11;
/// A jump clears what is lower, and a gap that takes less time.
constexpr float kHighestHurdle = 8, kLongestGapSeconds = 0.6f;

std::optional<engine::RayHit> CastAtGround(Vector3 from, Vector3 direction, float reach) {
  const auto hit = engine::CastRay({from, direction}, reach,
                                   {engine::MaskOf(engine::Layer::Ground), engine::Triggers::Ignore});
  // A cover goes when the runner's invincibility does.
  return hit && !hit->Object().Find<HoleCover>() ? hit : std::nullopt;
}

// Finds a floor from 9 above the point to 22 below it: for a point at height 0, ground at -20 is a
// floor and ground at -25 is a gap.
std::optional<float> FloorNear(Vector3 point) {
  constexpr float kHighestStep = 9, kDeepestStep = 22;
  const auto hit =
      CastAtGround(point + Vector3::kUp * kHighestStep, -Vector3::kUp, kHighestStep + kDeepestStep);
  return hit ? std::optional(hit->point.y) : std::nullopt;
}

/// The middle of the ground pieces, from the runner on.
std::vector<Vector3> TrackFrom(Vector3 runner) {
  const MapManager& chain = *MapManager::Instance();
  std::vector<Vector3> line;
  for (const Ref<Ground>& ground : {chain.curGround, chain.nextGround}) {
    if (!ground) continue;
    for (const Ground::Node& node : ground->trackNode) {
      // Nodes that nearly coincide, as where two pieces meet, are merged; a span of no length
      // would make footOn divide by zero.
      if (line.empty() || Distance(line.back(), node->Position()) > 1) line.push_back(node->Position());
    }
  }
  if (line.size() < 2) return {};
  const auto footOn = [&](size_t i) {
    const Vector3 span = line[i + 1] - line[i];
    // The runner's place projected onto the span: between z = 10 and z = 30, a runner at z = 16
    // gives 6 * 20 / 400 = 0.3, which is z = 16 again.
    return Lerp(line[i], line[i + 1], Dot(runner - line[i], span) / Dot(span, span));
  };
  size_t nearest = 0;
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    if (Distance(footOn(i), runner) < Distance(footOn(nearest), runner)) nearest = i;
  }
  // The line now starts beside the runner, so distances along it are distances ahead of him.
  line[nearest] = footOn(nearest);
  return {line.begin() + nearest, line.end()};
}

/// Past its end a line goes on along +z, as every join does.
Vector3 PointAlong(const std::vector<Vector3>& line, float distance) {
  // With spans of 10 and 20, a distance of 14 uses up the first and ends 4 / 20 into the second. A
  // line of one point skips the loop and is simply a straight road along +z.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float length = Distance(line[i], line[i + 1]);
    if (distance < length) return Lerp(line[i], line[i + 1], distance / length);
    distance -= length;
  }
  return line.back() + Vector3::kForward * distance;
}

/// Half its size along a direction.
float Reach(Collider& collider, Vector3 direction) {
  const auto* box = dynamic_cast<engine::BoxCollider*>(&collider);
  // A box is measured along its own axes, so its rotation counts; other shapes use their world
  // bounds. An unscaled box of 4 by 2 by 10 along (0.6, 0, 0.8) gives (2.4 + 0 + 8) / 2 = 5.2.
  const Vector3 local = box ? collider.Object().DirectionToLocal(direction) : direction;
  const Vector3 size = box ? box->Size() : collider.WorldBounds().size;
  const Vector3 scale = box ? collider.Object().WorldScale() : Vector3::kOne;
  float reach = 0;
  for (int axis = 0; axis < 3; ++axis) reach += std::abs(local[axis] * size[axis] * scale[axis]) / 2;
  return reach;
}

std::optional<Kind> KindOfObstacle(const ObstacleComponent& obstacle) {
  if (obstacle.isHitFly || obstacle.isTriggered) return std::nullopt;
  using enum TriggerResult;
  if (obstacle.triggerResult == 加速 || obstacle.triggerResult == 弹跳) return Kind::PowerUp;
  // What does no harm counts as a coin, but this one result stays a hazard even when
  // CheckPlayerHurt says no.
  if (!obstacle.CheckPlayerHurt() && obstacle.triggerResult != 上跳击飞加不上跳角色受伤) return Kind::Coin;
  if (obstacle.triggerType == TriggerType::普通) return Kind::Wall;
  return obstacle.triggerType == TriggerType::上跳 ? Kind::Hurdle : Kind::Bar;
}

std::optional<Kind> KindOf(SceneObject& object) {
  const std::string& tag = object.tag;
  if (tag.starts_with("Obstacle")) {
    const Ref<ObstacleComponent> obstacle = object.FindInParents<ObstacleComponent>();
    return obstacle ? KindOfObstacle(*obstacle) : std::nullopt;
  }
  // Has to come before the test for the "Dead_" prefix, which would make it a wall or a bar.
  if (tag == "Dead_bomb") return Kind::Hurdle;
  if (tag.starts_with("Dead_") && tag != "Dead_river") {
    const bool isOverhead =
        object.Find<SlideItem>() || object.Find<DownDeadTrigger>() || object.Find<TwoMonkeyControl>();
    return isOverhead ? Kind::Bar : Kind::Wall;
  }
  if (object.layer == engine::Layer::Obstacle && object.Find<ForkDeadTrigger>()) return Kind::Wall;
  if (object.layer != engine::Layer::Item || !tag.empty()) return std::nullopt;
  if (object.Find<WeaponControl>()) return Kind::Weapon;
  return object.Find<PropSpawn>() ? Kind::PowerUp : Kind::Coin;
}

}  // namespace

const std::vector<RoadAhead::Sight>& RoadAhead::Look(PlayerControl& runner) {
  // What comes down the road from beyond the last station may still be met before it.
  constexpr float kOncomingMargin = 150;
  sights.clear();
  // Track looks up the last call's motions while it fills the new list, so the two are swapped
  // before any collider is noticed.
  earlierMotions = std::exchange(motions, {});
  LayStations(runner);
  if (runner.characterState == kOldRoad || runner.characterState == kNewRoad) {
    for (const float lane : {-1, 0, 1}) ProbeLane(lane * runner.MaxShift);
  }
  const Vector3 center = stations[kSlots / 2].middle;
  const float runnerHeight = runner.tr->Position().y - stations[0].middle.y;
  for (const Ref<Collider>& collider :
       engine::CollidersInSphere(center, Distance(center, stations[0].middle) + kOncomingMargin)) {
    Notice(*collider, runnerHeight);
  }
  std::ranges::stable_sort(sights, {}, &Sight::from);
  return sights;
}

void RoadAhead::LayStations(PlayerControl& runner) {
  const SceneObject& body = *runner.tr;
  speed = Master::gameMode == GameMode::Acc ? runner.moveDirection.z : runner.speed * runner.speedMulti();
  // Distances are divided by the speed throughout, so it must not be zero.
  speed = std::max(speed, 1.f);

  std::vector<Vector3> line;
  if (runner.characterState == kOldGuideLine) {
    engine::SplineFollower& path = *runner.splineCtrl;
    // Held one slot short of the path's end, so that the first two points stay apart and the speed
    // taken from them does not fall to zero.
    const float now = std::min(runner.splineTime, path.Duration - kSlotSeconds);
    for (int slot = 0; slot <= kSlots; ++slot) {
      line.push_back(path.PointAtTime(std::min(now + slot * kSlotSeconds, path.Duration)));
    }
    speed = Distance(line[0], line[1]) / kSlotSeconds;
  } else if (runner.characterState != kOldRoad) {
    line = TrackFrom(body.Position());
  }
  const bool isStraight = line.empty();
  if (isStraight) {
    constexpr float kHighestFlight = 200;
    const auto floor = CastAtGround(body.Position() + Vector3::kUp, -Vector3::kUp, kHighestFlight);
    const Vector3 origin = runner.mapStartPoint;
    // A single point is enough for a straight road: the piece's own x, the runner's z, and the
    // floor below him even when he flies high.
    line = {{origin.x, floor ? floor->point.y : origin.y, body.Position().z}};
  }

  for (int slot = 0; slot <= kSlots; ++slot) {
    constexpr float kTangentLength = 5;
    const float distance = speed * kSlotSeconds * slot;
    Station& station = stations[slot];
    station.middle = PointAlong(line, distance);
    station.forward = (PointAlong(line, distance + kTangentLength) - station.middle).Normalized();
    station.right = Cross(Vector3::kUp, station.forward).Normalized();
  }
  if (isStraight) FollowFloor();
}

void RoadAhead::FollowFloor() {
  // Each station starts from the height of the one before, so a long slope is followed far beyond
  // the reach of a single FloorNear. Over a gap the last height is kept.
  for (int slot = 1; slot <= kSlots; ++slot) {
    Vector3& middle = stations[slot].middle;
    middle.y = stations[slot - 1].middle.y;
    middle.y = FloorNear(middle).value_or(middle.y);
  }
}

void RoadAhead::ProbeLane(float offset) {
  constexpr float kKneeHeight = 3, kSteepest = 0.5f;
  std::optional<int> gapStart;
  for (int slot = 0; slot <= kSlots; ++slot) {
    const Station& station = stations[slot];
    const Vector3 point = station.middle + station.right * offset;
    const float seconds = slot * kSlotSeconds;
    const std::optional<float> floor = FloorNear(point);
    if (!floor && !gapStart) gapStart = slot;
    if (gapStart && (floor || slot == kSlots)) {
      // A gap is counted from the last slot that had a floor: missing at slots 3 to 5 and back at
      // 6, it spans slots 2 to 6. One still open at the last station is closed there.
      const float from = (*std::exchange(gapStart, {}) - 1) * kSlotSeconds;
      sights.push_back(
          {seconds - from > kLongestGapSeconds ? Kind::Wall : Kind::Hurdle, from, seconds, offset, offset});
    }
    if (!floor) continue;
    const auto wall = CastAtGround(point.WithY(*floor + kKneeHeight), station.forward, speed * kSlotSeconds);
    // A surface less than 60 degrees steep has a normal.y above 0.5 and is a slope to run up, not
    // a wall.
    if (!wall || wall->normal.y > kSteepest) continue;
    const float depth = 2 * Reach(*wall->collider, station.forward) / speed;
    sights.push_back({Kind::Wall, seconds, seconds + kSlotSeconds + depth, offset, offset});
  }
}

void RoadAhead::Notice(Collider& collider, float runnerHeight) {
  constexpr float kJumpReach = 24, kDoubt = 0.25f;
  const std::optional<Kind> kind = KindOf(collider.Object());
  if (!kind) return;
  const Vector3 center = collider.WorldBounds().center;
  const auto nearest = std::ranges::min_element(
      stations, {}, [&](const Station& station) { return Distance(station.middle, center); });
  const Vector3 offset = center - nearest->middle;
  const float ahead = (nearest - stations.begin()) * kSlotSeconds * speed + Dot(offset, nearest->forward);
  const float depth = Reach(collider, nearest->forward) + kRunnerRadius;
  const float width = Reach(collider, nearest->right) + kRunnerRadius;
  const float across = Dot(offset, nearest->right);
  // With 100 ahead, a depth of 10 and a speed of 50, the sight lasts from 1.8 to 2.2 seconds.
  Sight sight{*kind, (ahead - depth) / speed, (ahead + depth) / speed, across - width, across + width};
  if (sight.to < 0) return;
  if (!sight.IsHazard()) {
    // Weapons count at any height, other things to collect only within a jump of the runner.
    if (*kind == Kind::Weapon || std::abs(offset.y - runnerHeight) < kJumpReach) sights.push_back(sight);
    return;
  }

  const float height = Reach(collider, Vector3::kUp);
  // Tracked before the height test, so that something still too high already has a history when it
  // comes down.
  const Motion motion = Track(collider, center);
  const bool isDropping = motion.velocity.y < -speed / 10 && *kind == Kind::Hurdle;
  // Skips what lies wholly below the road or hangs above the runner's head, unless it is a hurdle
  // falling fast enough to land in his way.
  if (offset.y + height < 0 || (offset.y - height > kRunnerHeight && !isDropping)) return;
  if (*kind == Kind::Wall && offset.y + height < kHighestHurdle) sight.kind = Kind::Hurdle;

  // At speed 50, something coming at 30 closes at 80, so 2 seconds become 1.25. The lower limit
  // keeps things that run ahead from more than doubling their time.
  const float closing = std::max(speed - Dot(motion.velocity, nearest->forward), speed / 2);
  sight.from *= speed / closing;
  sight.to *= speed / closing;
  const float wait = std::max(sight.from, 0.f);
  const float drift = Dot(motion.velocity + motion.acceleration * (wait / 2), nearest->right) * wait;
  // What can be jumped or ducked is, wherever it may have turned to by then.
  const float doubt = std::abs(drift) * (sight.kind == Kind::Wall ? kDoubt : 2);
  // A drift of 8 moves the span by 8 and widens a wall by 2 on either side, but a hurdle or bar by
  // 16.
  sight.left += drift - doubt;
  sight.right += drift + doubt;
  sights.push_back(sight);
}

RoadAhead::Motion RoadAhead::Track(Collider& collider, Vector3 position) {
  // Anything more is a sudden turn, or a pooled thing that has been placed anew.
  constexpr float kFastest = 400, kSmoothest = 150;
  Motion motion{collider, position, {}, {}};
  const auto earlier = std::ranges::find(earlierMotions, motion.collider, &Motion::collider);
  // Without a usable earlier position the motion stays zero, and the thing is taken to stand still
  // for this call.
  if (earlier != earlierMotions.end() && Distance(position, earlier->position) < kFastest * kSlotSeconds) {
    motion.velocity = (position - earlier->position) / kSlotSeconds;
    const Vector3 acceleration = (motion.velocity - earlier->velocity) / kSlotSeconds;
    if (acceleration.Length() < kSmoothest) motion.acceleration = acceleration;
  }
  return motions.emplace_back(motion);
}

}  // namespace tamber
