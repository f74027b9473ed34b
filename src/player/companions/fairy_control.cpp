/*
 * Keeps the pet floating at an offset from the runner and plays its clips. InitFairy disables the
 * component and asks for a model; onGotModel attaches the model and enables the component again,
 * so the late step and the timer for showing off rest in between. LateStep performs the runner's
 * jump and slide requests, then places the pet afresh from the runner's position. After a
 * collision, for which WhenTriggered picks a direction, Dodge adds an eased offset on top of that
 * place.
 */
#include "player/companions/fairy_control.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/physics/queries.h"
#include "engine/scene/registry.h"
#include "player/attachments.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(FairyControl)

namespace {

constexpr float kModelScale = 1.5f;
constexpr float kTigerLift = 17;
/// The part of the way to a dodge's end that each frame covers, and how near counts as there.
constexpr float kDodgeEase = 0.045f;
constexpr float kDodgeDone = 3;
/// Obstacles that hang over the road, which the pet ducks under.
constexpr std::string_view kOverhangs[] = {"shanlu_down", "down_s", "bus", "xiahua_shuang"};

void SetLayerBelow(const SceneObject& root, engine::Layer layer) {
  for (SceneObject* child : root.ChildList()) {
    child->layer = layer;
    SetLayerBelow(*child, layer);
  }
}

}  // namespace

void FairyControl::Describe(engine::Fields<FairyControl>& fields) {
  fields.Add("horizontalDelta", &FairyControl::horizontalDelta);
  fields.Add("verticalDelta", &FairyControl::verticalDelta);
  fields.Add("delayTime", &FairyControl::delayTime);
}

void FairyControl::WhenCreated() {
  self = this;
  deltaPos = {6, static_cast<float>(Random().Int(17, 20)), -10};
}

void FairyControl::WhenEnabled() {
  CallRepeating(0.5f, 5, [this] { SetState(); });
}

void FairyControl::InitFairy() {
  Discard(fairy);
  SetEnabled(false);
  if (!GameInf()) return;
  GameInf()->InitFairy(
      WhileAlive([this](const std::string& id, Ref<SceneObject> model) { onGotModel(id, model); }));
}

void FairyControl::onGotModel(const std::string&, Ref<SceneObject> model) {
  fairy = Attach(model, Object());
  SetLayerBelow(*fairy, engine::Layer::Default);
  fairy->SetLocalScale(Vector3::kOne * kModelScale);
  // The winged horse's second form is hidden in its model.
  if (fairy->name == "pet_7(Clone)" && GameInf() && GameInf()->IsChangeBody()) {
    for (const Ref<SceneObject>& part : fairy->Children()) part->SetActive(true);
  }
  // The clip player must be known before the component is enabled, since enabling starts the calls
  // to SetState that play on it.
  anim = fairy->Find<engine::ClipPlayer>();
  SetEnabled(true);
}

void FairyControl::ChangeLayer(Ref<SceneObject> root, std::string_view layerName) {
  const std::optional<engine::Layer> layer = engine::ParseEnum<engine::Layer>(layerName);
  if (!layer) return engine::ReportFault("no layer is named " + std::string(layerName));
  SetLayerBelow(*root, *layer);
}

void FairyControl::onPlayerShift() {
  // A shift during the delay neither restarts nor lengthens it.
  if (!isDelay) Run(HoldDelay());
}

engine::Routine FairyControl::HoldDelay() {
  isDelay = true;
  co_await engine::Seconds(delayTime);
  isDelay = false;
}

void FairyControl::SetState() {
  if (Random().Int(0, 3) == 1) Perform(Random().Int(1, 3) == 1 ? "Show1" : "Show2");
}

void FairyControl::Perform(std::string_view key) {
  // An empty key starts no clip and only queues the return to Float; LateStep uses this for a jump
  // without a roll.
  if (!key.empty()) AnimationExtensions::CrossFadeByName(anim, key);
  AnimationExtensions::CrossFadeByNameQueued(anim, "Float");
}

void FairyControl::LateStep() {
  const Ref<PlayerControl> player = PlayerControl::self;
  if (!player || !player->role) return;
  if (isFairyJump) {
    isFairyJump = false;
    Perform(Random().Int(0, 2) == 0 ? "Roll" : "");
  }
  if (isFairySlide) {
    isFairySlide = false;
    Perform("Dive");
  }

  const Vector3 lift = Vector3::kUp * (isDrivingTiger ? kTigerLift : 0);
  // The place is computed anew in each frame, so Dodge has to run after it or its offset would be
  // lost. The offset is turned by the rotation of the frame before, as the new one is set below.
  Object().SetPosition(engine::WorldPoint(player->GetTargetPos()) + Object().DirectionToWorld(deltaPos) +
                       lift);
  Object().SetRotation(player->tr->Rotation());
  if (collisionDetected) Dodge();
}

void FairyControl::Dodge() {
  // The value of OffSetDirection is the index, so the entries must keep the order of the enum.
  const Vector3 targets[] = {Vector3::kZero, horizontalDelta, -horizontalDelta, verticalDelta,
                             -verticalDelta};
  const Vector3 target = targets[static_cast<int>(dir)];
  // With the default horizontalDelta of 15, the first frame covers 0.675, and after 35 frames less
  // than kDodgeDone is left. The direction then falls back to none, whose target is zero, and the
  // same easing brings the pet home. collisionDetected stays set, which keeps Dodge running for
  // the way back.
  horizontalPos = Lerp(horizontalPos, target, kDodgeEase);
  if (Distance(horizontalPos, target) < kDodgeDone) dir = OffSetDirection::none;
  Object().MoveAlongSelf(horizontalPos);
}

bool FairyControl::IsWayClear(float sideways) const {
  const Vector3 from = Object().Position() + Object().DirectionToWorld({sideways, -2, 0});
  return !engine::CastRay({from, Object().Forward()}, 80);
}

void FairyControl::WhenTriggered(engine::Collider& other) {
  if (other.Object().tag != "Dead_zhuangtou" || IsRunnerDead()) return;
  collisionDetected = true;
  // The first clear side wins. With both blocked, the name of the obstacle's parent decides
  // between down and up; an obstacle without a parent means up.
  if (IsWayClear(-8)) {
    dir = OffSetDirection::left;
  } else if (IsWayClear(8)) {
    dir = OffSetDirection::right;
  } else {
    const Ref<SceneObject> obstacle = other.Object().Parent();
    dir = obstacle && std::ranges::count(kOverhangs, obstacle->name) ? OffSetDirection::down
                                                                     : OffSetDirection::up;
  }
}

}  // namespace tamber
