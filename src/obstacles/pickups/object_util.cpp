/*
 * Fills an older piece with coins, fruit, jewels, event items, boxes and skills, and takes them
 * away again. ShowCoins clears the last use, then a routine draws a Plan and fills one path a
 * frame, giving each slot to the first kind that claims it. Borrowed coins are given back,
 * specialItems are destroyed, and normalShowCoins just marks what CoinBox hides. The counters are
 * reached through CoinSpacing::current, not kept in the piece, so gaps can run on from piece to
 * piece. ShowSkill and ShowPuzzle belong after ShowCoins, whose Clear would destroy their items.
 */
#include "obstacles/pickups/object_util.h"

#include "engine/animation/spline_follower.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "foundation/inhouse/quarn_log.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/pickups/coins.h"
#include "obstacles/pickups/create_coins.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

using engine::Fields;
using engine::LogError;
using engine::NextFrame;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(ObjectUtil)

void ObjectUtil::Describe(Fields<ObjectUtil>& fields) {
  fields.Add("coin", &ObjectUtil::coin);
  fields.Add("other", &ObjectUtil::other);
  fields.Add("skill", &ObjectUtil::skill);
  fields.Add("item_pos", &ObjectUtil::item_pos);
  fields.Add("bridge", &ObjectUtil::bridge);
  fields.Add("coinCount", &ObjectUtil::coinCount);
  fields.Add("shiftCoin", &ObjectUtil::shiftCoin);
  fields.Add("shiftWidth", &ObjectUtil::shiftWidth);
  fields.Add("activeTrapTags", &ObjectUtil::activeTrapTags);
  fields.Add("skillTags", &ObjectUtil::skillTags);
  fields.Add("coinRow", &ObjectUtil::coinRow);
  fields.Add("coinColumn", &ObjectUtil::coinColumn);
  fields.Add("isCreateMoonCake", &ObjectUtil::isCreateMoonCake);
}

void ObjectUtil::WhenCreated() {
  coinControllers = CoinPath::AllUnder(coin);
  // The authored coinCount is overwritten by the sum over the paths, while item_pos is replaced
  // only if skill is set. Paths are gathered once, so children added later are not filled.
  coinCount = 0;
  for (const Ref<engine::SplineFollower>& path : coinControllers) coinCount += CoinPath::CoinCount(*path);
  if (!skill) return;
  item_pos.clear();
  for (int i = 0; i < skill->ChildCount(); ++i) item_pos.push_back(skill->Child(i));
}

void ObjectUtil::WhenEnabled() { CommonTools::SetSafeActive(other, true); }

void ObjectUtil::Clear() {
  // The routine is stopped first, or it would go on filling the lists emptied here.
  // normalShowCoins has to go too: a coin given back may be laid elsewhere, and HideNormalCoins
  // would switch it off there.
  StopRoutines("CreateCoins");
  normalShowCoins.clear();
  CoinPath::PutBack(std::exchange(coins, {}));
  for (const Ref<SceneObject>& item : std::exchange(specialItems, {})) {
    if (item) item->Destroy();
  }
}

void ObjectUtil::ShowCoins() {
  if (coinControllers.empty()) return;
  Clear();
  Run(CreateCoins(), "CreateCoins");
}

void ObjectUtil::HideNormalCoins() {
  // Fruit, event items, skills and the box from ShowPuzzle are not in this list, so they stay when
  // CoinBox swaps the coins.
  for (const Ref<SceneObject>& item : normalShowCoins) CommonTools::SetSafeActive(item, false);
}

ObjectUtil::Plan ObjectUtil::MakePlan() const {
  Plan plan;
  plan.canCreateJewel = CoinSpacing::current && CoinSpacing::current->OffersJewel();
  TamberGameInf* game = GameInf();
  if (!game) return plan;
  const AssetManager& assets = *AssetManager::self;
  // The range must not be empty, which ShowCoins ensures by returning when there are no paths.
  const auto anyPath = [&] { return Random().Int(0, int(coinControllers.size())); };
  if (game->IsDropBox()) plan.dropBox = anyPath();
  if (assets.IsCreateSnowMan() && game->IsShowSnowMan()) plan.m_SnowManId = anyPath();
  if (assets.IsCreateWater() && game->IsShowWater()) plan.m_WaterID = anyPath();
  if (assets.IsCreateFertilize() && game->IsShowFertilize()) plan.m_FertilizeID = anyPath();
  return plan;
}

Routine ObjectUtil::CreateCoins() {
  Plan plan = MakePlan();
  for (int pathIndex = 0; pathIndex < std::ssize(coinControllers); ++pathIndex) {
    Slot slot{coinControllers[pathIndex], pathIndex, 0, CoinPath::CoinCount(*coinControllers[pathIndex])};
    slot.path->SetUp();
    for (; slot.index < slot.count; ++slot.index) {
      Lay(slot, plan);
      // Counts each slot, even one left bare. It follows Lay, so a count just reset to 0 stands at
      // 1 for the next slot.
      if (CoinSpacing::current) CoinSpacing::current->CountSlot();
    }
    co_await NextFrame();
  }
}

void CoinSpacing::CountSlot() {
  for (int* count : {&CoinCount, &PineappleCount, &BananaCount, &LollipopCount, &RedEnvelopeCount,
                     &PineAppleCountNew, &StrawBerryCountNew, &orangeCountNew})
    ++*count;
}

void ObjectUtil::Lay(const Slot& slot, Plan& plan) {
  const float fraction = CoinPath::FractionOf(slot.index, slot.count);
  const Vector3 position = slot.path->PointAtFraction(fraction);
  if (LayCollectible(position, plan) || LayEventItem(slot, position, plan)) return;
  // The box takes the middle slot of its path, index 3 of 7, unless something above has claimed
  // that slot.
  if (plan.dropBox == slot.pathIndex && slot.index == slot.count / 2) {
    normalShowCoins.push_back(Put(AssetManager::self->CreatePuzzle(), position));
  } else {
    LayCoin(slot, position, slot.path->RotationAtFraction(fraction));
  }
}

bool ObjectUtil::LayCollectible(Vector3 position, const Plan& plan) {
  const AssetManager& assets = *AssetManager::self;
  // With isCreateMoonCake each slot counts as taken here, so neither event items nor coins follow.
  if (isCreateMoonCake || (GameInf() && assets.CanCreateShoesObj() && GameInf()->IsCurShoesCanShowOnce())) {
    normalShowCoins.push_back(
        Put(isCreateMoonCake ? assets.createMoonCakeObj() : assets.createShoesObj(), position, Object()));
    return true;
  }
  if (!CoinSpacing::current) return false;

  CoinSpacing& spacing = *CoinSpacing::current;
  const auto isDue = [](int& count, int least, int most) {
    // The threshold is drawn anew for each slot. With bounds 5 and 10, a count of 4 is never due,
    // 7 is due for draws of 5 to 7, and 9 is always due.
    if (count < Random().Int(least, most)) return false;
    count = 0;
    return true;
  };
  if (plan.canCreateJewel && isDue(spacing.CoinCount, spacing.MinCoinCount, spacing.MaxCoinCount)) {
    return bool(normalShowCoins.emplace_back(Put(assets.createJewelObj(), position)));
  }
  Ref<SceneObject> fruit;
  // At most one fruit takes the slot; a later kind that is also due keeps its count and can claim
  // the next. If nothing was created, Put returns null and the slot passes on to LayEventItem.
  if (isDue(spacing.PineappleCount, spacing.minPineapple, spacing.maxPineapple)) {
    fruit = assets.CreatePineappleObj();
  } else if (isDue(spacing.BananaCount, spacing.minBanana, spacing.maxBanana)) {
    fruit = assets.CreateBananaObj();
  } else if (isDue(spacing.LollipopCount, spacing.minLollipop, spacing.maxLollipop)) {
    fruit = assets.CreateLollipop();
  }
  return bool(Put(fruit, position, Object()));
}

bool ObjectUtil::LayEventItem(const Slot& slot, Vector3 position, Plan& plan) {
  const std::optional<int> pending = plan.m_SnowManId ? plan.m_SnowManId
                                     : plan.m_WaterID ? plan.m_WaterID
                                                      : plan.m_FertilizeID;
  if (!pending) return false;
  // Claims the slot without laying anything, so coins are held back until the item is down. With
  // the snowman on path 2, paths 0 and 1 get no coins.
  if (slot.pathIndex != *pending || slot.index != 0) return true;

  const AssetManager& assets = *AssetManager::self;
  if (plan.m_SnowManId) {
    LogError("创建雪人");
    Put(assets.CreateSnowMan(), position, Object())->SetLocalRotation(Quaternion::kIdentity);
    plan.m_SnowManId.reset();
    // The planting item's own path may be over by now, and it would then hold back every coin.
    for (std::optional<int>* planting : {&plan.m_WaterID, &plan.m_FertilizeID}) {
      // An empty optional compares below any number, so resetting it changes nothing. After a
      // snowman on path 2, water on 1 or 2 is dropped, as the first slot is gone, and water on 3
      // is kept.
      if (*planting <= slot.pathIndex) planting->reset();
    }
    return true;
  }
  if (plan.m_WaterID) {
    LogError("创建水壶");
    Put(assets.CreateWater(), position, StartPoint())->SetLocalRotation(Quaternion::kIdentity);
  } else {
    QuarnLog::Error("创建化肥");
    Put(assets.CreateFertilize(), position, StartPoint())->SetLocalRotation(Object().LocalRotation());
  }
  // Both are struck out, so one plan yields water or fertilizer, not both.
  plan.m_WaterID = plan.m_FertilizeID = std::nullopt;
  return true;
}

void ObjectUtil::LayCoin(const Slot& slot, Vector3 position, const Quaternion& rotation) {
  const Ref<SceneObject> laid = AssetManager::self->GetCoin();
  if (!laid) return;
  laid->SetPosition(position);
  // A row that spun in step would vanish each time it stood edge-on.
  constexpr float kDegreesApart = 25;
  laid->SetRotation(rotation * Quaternion::Euler(0, kDegreesApart * slot.index, 0));
  laid->SetActive(true);
  coins.push_back(laid);
  normalShowCoins.push_back(laid);
  if (const Ref<AbsorbCoinsTrigger> absorber = slot.path->Object().Find<AbsorbCoinsTrigger>())
    absorber->AddCoins(laid->Find<Coins>());
}

Ref<SceneObject> ObjectUtil::Put(Ref<SceneObject> item, Vector3 position, Ref<SceneObject> parent) {
  // Null is passed over unrecorded; anything else stays in specialItems until Clear destroys it.
  if (!item) return {};
  item->SetParent(parent);
  item->SetPosition(position);
  return specialItems.emplace_back(item);
}

Ref<SceneObject> ObjectUtil::StartPoint() const {
  const Ref<SceneObject> start = Object().FindChild("Start");
  return start ? start : Object();
}

void ObjectUtil::ShowSkill(bool show) {
  // Passing false does not hide anything: a skill already shown stays until Clear.
  if (!show || !GameInf() || item_pos.empty() || skillTags.empty()) return;
  const std::string& skillTag = skillTags[Random().Int(0, int(skillTags.size()))];
  const Ref<SceneObject> place = item_pos[Random().Int(0, int(item_pos.size()))];
  if (!place) return;
  const Ref<SceneObject> item = Put(GameInf()->GetSkill(skillTag), place->Position());
  if (!item) return;
  item->SetRotation(place->Rotation());
  item->SetActive(true);
}

void ObjectUtil::ShowPuzzle() {
  constexpr float kHeight = 10;
  if (!GameInf() || !GameInf()->IsCreatePuzzle()) return;
  // The height is measured along the start point's own up, so the box follows a tilted piece.
  Put(AssetManager::self->CreatePuzzle(), StartPoint()->Position() + StartPoint()->Up() * kHeight);
}

void ObjectUtil::ShowItemDrap() {
  if (GameInf()) GameInf()->IsDropBox();
}

}  // namespace tamber
