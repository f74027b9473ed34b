/*
 * Throws rewards out of a tree and carries each one to its end. TreePanel copies a template under
 * dropParent and calls ResetAni, which sets the speed and the amount; FixedStep then takes the
 * drop through bouncing and waiting to Leave. Coins are granted at the end of their flight and
 * other items at the throw, so the two kinds must not be granted again elsewhere.
 */
#include "events/planting/tree_drops.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "events/planting/planting_rewards.h"
#include "events/rules.h"
#include "progression/inventory/item_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(PlantingTreeRewardTips)
ENGINE_COMPONENT(ThrowItem)

namespace {

constexpr float kTipSeconds = 1, kFlightSeconds = 1, kFadeSeconds = 0.5f;
/// A slower bounce is the last.
constexpr float kRestSpeed = 0.5f;
/// So far below the floor, a drop has fallen back before it was seen above it.
constexpr float kSunk = 50;

Ref<SceneObject> MakeUnder(Ref<SceneObject> original, Ref<SceneObject> parent) {
  const Ref<SceneObject> made = engine::Instantiate(original, parent);
  made->SetActive(true);
  return made;
}

}  // namespace

void PlantingTreeRewardTips::Describe(engine::Fields<PlantingTreeRewardTips>& fields) {
  fields.Add("tipText", &PlantingTreeRewardTips::tipText);
  fields.Add("offsetY", &PlantingTreeRewardTips::offsetY);
}

void PlantingTreeRewardTips::Show(int num, Vector3 pos) {
  tipText->text = fmt::format("+{}", num);
  Object().SetLocalPosition(pos);
  engine::MoveTo(Object(), pos + Vector3::kUp * offsetY, kTipSeconds);
  engine::FadeTo(Object(), 0, kTipSeconds).With(engine::Ease::In);
  Object().Destroy(kTipSeconds);
}

void ThrowItem::Describe(engine::Fields<ThrowItem>& fields) {
  fields.Add("ID", &ThrowItem::ID);
  fields.Add("Power", &ThrowItem::Power);
  fields.Add("Angle", &ThrowItem::Angle);
  fields.Add("AngleOffset", &ThrowItem::AngleOffset);
  fields.Add("Gravity", &ThrowItem::Gravity);
  fields.Add("FromPosL", &ThrowItem::FromPosL);
  fields.Add("FromPosR", &ThrowItem::FromPosR);
  fields.Add("FloorPos", &ThrowItem::FloorPos);
  fields.Add("Damping", &ThrowItem::Damping);
  fields.Add("BounceCount", &ThrowItem::BounceCount);
  fields.Add("StayTime", &ThrowItem::StayTime);
  fields.Add("AddNums", &ThrowItem::AddNums);
  fields.Add("isCoin", &ThrowItem::isCoin);
  fields.Add("coinFlyToPos", &ThrowItem::coinFlyToPos);
  fields.Add("coinParticle", &ThrowItem::coinParticle).Optional();
  fields.Message("OnClickItem", &ThrowItem::OnClickItem);
}

// Sets every value the bounce starts from, then fixes item and amount. Both sides share one angle,
// mirrored by its sign: 15 degrees becomes -15 to the right. For a tree drop, ID names a reward
// row that supplies the real item; otherwise ID is the item itself.
void ThrowItem::ResetAni(bool toLeft, CallBack_Void callback, int number) {
  phase = Phase::Bouncing;
  onArrival = std::move(callback);
  tempStayTime = StayTime;
  tempCount = BounceCount;
  dTime = 0;
  if (coinParticle) coinParticle->SetActive(false);
  Object().SetLocalPosition(toLeft ? FromPosL : FromPosR);
  const float tilt = Angle + engine::Random().Float(-AngleOffset, AngleOffset);
  tempAngle = engine::Quaternion::Euler({0, 0, toLeft ? tilt : -tilt});
  MoveSpeed = tempAngle * Vector3::kUp * Power;

  itemID = ID;
  dropCoinNum = number;
  if (number == kTreeDrop) {
    const PlantingTreeRewardItem* row =
        PlantingTreeRewardItemManager::instance->GetPlantingTreeRewardItemByID(ID);
    if (!row) throw std::out_of_range(fmt::format("the tree has no reward row {}", ID));
    itemID = row->itemID;
    dropCoinNum = AddNums.at(engine::Random().Int(0, int(AddNums.size())));
  }
  if (!isCoin) ItemManager::instance->AddItem(itemID, dropCoinNum);
}

// The last bounce only lowers tempCount; the next step turns that into waiting and already takes
// its time off the stay.
void ThrowItem::FixedStep() {
  if (phase == Phase::Bouncing && tempCount <= 0) phase = Phase::Waiting;
  if (phase == Phase::Bouncing) Bounce();
  if (IsWaiting() && (tempStayTime -= engine::kStepSeconds) <= 0) Leave(/*tapped=*/false);
}

// It is no pointer area, so that a finger can sweep up many drops and still reach the tree behind them.
void ThrowItem::Step() {
  if (!IsWaiting() || !engine::input::PointerIsHeld()) return;
  if (GetRect().ContainsCanvasPoint(engine::ScreenToCanvas(engine::input::PointerPosition()))) OnClickItem();
}

void ThrowItem::Bounce() {
  Vector3 position = Object().LocalPosition();
  // changeFlag stops a drop still on the floor from bouncing again before it has risen.
  if (position.y <= FloorPos.y && !changeFlag) {
    position.y = FloorPos.y;
    // The rebound comes from the speed gained by gravity alone: a fall at 10 with a Damping of 0.6
    // starts back up at 4, tilted by the throw angle.
    MoveSpeed = tempAngle * Vector3{0, -GritySpeed.y * (1 - Damping), 0};
    changeFlag = true;
    dTime = 0;
    if (--tempCount > 0 && MoveSpeed.y <= kRestSpeed) tempCount = -1;
  } else {
    dTime += engine::kStepSeconds;
    // Worked out from the time since the last bounce rather than added up, which is why a bounce
    // must set dTime to zero.
    GritySpeed.y = Gravity * dTime;
    position += (MoveSpeed + GritySpeed) * engine::kStepSeconds;
    if (position.y > FloorPos.y || position.y < FloorPos.y - kSunk) changeFlag = false;
  }
  Object().SetLocalPosition(position);
}

void ThrowItem::OnClickItem() {
  // Both the message and the sweep in Step end here, and the phase test keeps a drop from leaving
  // twice.
  if (IsWaiting()) Leave(/*tapped=*/true);
}

// A coin shows its tip and flies to the wallet, tapped or not. Another item, already granted,
// vanishes at once when tapped; untapped, it fades where it is and shows its tip at the end.
void ThrowItem::Leave(bool tapped) {
  phase = Phase::Leaving;
  if (coinParticle) coinParticle->SetActive(true);
  if (tapped) MusicManager::PlayOneShotUI("CoinFly");
  if (isCoin || tapped) ShowTip();
  if (!isCoin && tapped) return Object().Destroy();

  engine::FadeTo(Object(), 0, kFadeSeconds).After(kFlightSeconds - kFadeSeconds);
  const Vector3 target = isCoin ? coinFlyToPos : Object().LocalPosition();
  // For anything but a coin the target is where it already lies, so the move serves only as a
  // one-second timer.
  engine::MoveTo(Object(), target, kFlightSeconds).Then([this] {
    if (isCoin) {
      ItemManager::instance->AddItem(itemID, dropCoinNum);
      MusicManager::PlayOneShotUI("CoinFly");
    } else {
      ShowTip();
    }
    Object().Destroy();
  });
}

void ThrowItem::ShowTip() const {
  // The drop has to sit somewhere below a TreePanel, which makes the tip.
  Object().FindInParents<TreePanel>()->CreateTips(dropCoinNum, Object().LocalPosition());
}

void TreePanel::Describe(engine::Fields<TreePanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("tree", &TreePanel::tree);
  fields.Add("dropParent", &TreePanel::dropParent);
  fields.Add("tipTemplate", &TreePanel::tipTemplate);
  fields.Add("tipParent", &TreePanel::tipParent);
  fields.Add("growTreeTime", &TreePanel::growTreeTime);
}

void TreePanel::CreateTips(int num, Vector3 pos) {
  MakeUnder(tipTemplate, tipParent)->Find<PlantingTreeRewardTips>()->Show(num, pos);
}

void TreePanel::ClearDrops() {
  for (const Ref<SceneObject>& parent : {dropParent, tipParent}) {
    for (const Ref<SceneObject>& child : parent->Children()) child->Destroy();
  }
}

void TreePanel::Throw(Ref<SceneObject> dropTemplate, int number) {
  const bool toLeft = RollPercent() < 50;
  MakeUnder(dropTemplate, dropParent)->Find<ThrowItem>()->ResetAni(toLeft, {}, number);
}

// A count of 5 goes out as 2, 2 and 1: the first pair almost at once, the others growTreeTime
// apart. A count of zero throws nothing and plays no sound.
engine::Routine TreePanel::ThrowInPairs(Ref<SceneObject> dropTemplate, int count, int number) {
  for (float wait = kFirstDropSeconds; count > 0; wait = growTreeTime) {
    co_await engine::Seconds(wait);
    for (int thrown = 0; thrown < 2 && count > 0; ++thrown, --count) Throw(dropTemplate, number);
    MusicManager::PlayOneShotUI("MoneyTree");
  }
}

}  // namespace tamber
