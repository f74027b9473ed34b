/*
 * Builds the runner's visible model and hangs effects, a pet and a football on the runner or the
 * camera. createRole swaps the model and refreshes what is cached from it: the ball point, the
 * renderers that blinking switches, and the ModelControl that Model() hands out. Effects are
 * usually copied from a prefab under a parent and then placed with Attach. GameInf() may be null,
 * and the code here then falls back to AssetManager's role id or does nothing.
 */
#include <fmt/core.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/companions/pet_control.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "progression/pets/pet_manager.h"
#include "progression/roles/role_manager.h"
#include "roads/loading/asset_manager.h"
#include "roads/loading/quality_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kChestHeight = 5.8f;

// Without an AssetManager the id is 1, so the template path becomes Player/GameModel/Player_1.
int RoleIdWithoutMenus() { return AssetManager::self ? AssetManager::self->roleId : 1; }

Ref<SceneObject> LoadRoleWithoutMenus() {
  const Ref<SceneObject> prefab =
      engine::LoadTemplate(fmt::format("Player/GameModel/Player_{}", RoleIdWithoutMenus()));
  if (!prefab) return {};
  const Ref<SceneObject> model = engine::Instantiate(prefab);
  model->name = "PlayerModel";
  model->Send("Init");
  return model;
}

}  // namespace

// The source is chosen in order: the model passed in, then the one the menus create, then the
// template for the stored role id. The control and the renderers cached from the old model are
// dropped before that choice, so nothing refers to it if no new model can be had.
void PlayerControl::createRole(Ref<SceneObject> newModel) {
  Discard(role);
  modeCtrl = nullptr;
  skinnedMeshRenderers.clear();
  role = newModel ? newModel : GameInf() ? GameInf()->CreateRole() : LoadRoleWithoutMenus();
  if (!role) return;

  Attach(role, tr);
  ballPoint = FindChildByName(role, "ball");
  // Inactive parts are collected too, so ShowRole also reaches a part that is switched on later.
  for (const auto& renderer :
       role->FindAllInChildren<engine::SkinnedRenderer>(engine::Search::IncludeInactive)) {
    skinnedMeshRenderers.emplace_back(renderer);
  }
  modeCtrl = role->FindOrAdd<ModelControl>();
  if (GameInf()) SetShoes(role, GameInf()->IsShoesUnlock());
}

// Callers get a usable control even while there is no role. A child named NoModel then carries it,
// and looking that child up before creating one lets repeated calls share it.
ModelControl& PlayerControl::Model() {
  if (modeCtrl) return *modeCtrl;
  const Ref<SceneObject> blank = tr->FindChild("NoModel");
  return *(blank ? blank : SceneObject::Create("NoModel", tr))->FindOrAdd<ModelControl>();
}

// Without the menus or RoleManager, ids 6 and 9 alone count, so the default id 1 gives false.
bool PlayerControl::IsRoleLomas() const {
  if (GameInf() && RoleManager::instance) return !RoleManager::instance->isTamber(GameInf()->GetRoleId());
  return RoleIdWithoutMenus() == 6 || RoleIdWithoutMenus() == 9;
}

Ref<SceneObject> PlayerControl::FindChildByName(Ref<SceneObject> root, std::string_view name) {
  return !root || root->name == name ? root : root->FindDescendant(name);
}

// Keeps one effect per role id, made on first use. The effects of all roles are hidden before the
// current one is shown, so a change of role leaves no earlier effect on screen.
void PlayerControl::SetShoes(Ref<SceneObject> model, bool isUnlock) {
  TamberGameInf* menus = GameInf();
  if (!menus) return;
  menus->SetShoesShowAndHide(model, isUnlock);
  for (const auto& [roleId, effect] : tempShoesEffect) Show(effect, false);
  // This is a reference into the map, so assigning to it below also stores the new effect for the
  // next call.
  Ref<SceneObject>& effect = tempShoesEffect[menus->GetRoleId()];
  if (!effect) effect = Attach(menus->GenerateShoeEffect(), tr);
  Show(effect, isUnlock);
}

void PlayerControl::SetShoesShowToHide() {
  if (!GameInf()) return;
  GameInf()->GetShoesShowTip();
  SetShoes(role, true);
  GameInf()->SetShoesInGameId();
}

void PlayerControl::ShowShadow(bool visible) { Show(shadow, visible && !QualityManager::isLow); }

void PlayerControl::FrameCamera(float distanceMultiplier, float heightMultiplier) {
  if (CameraFollow::self) CameraFollow::self->SetCameraAttri(distanceMultiplier, heightMultiplier);
}

void PlayerControl::createAwardSpard() {
  Ref<SceneObject> spark;
  // Null entries at the front are dropped until a live spark turns up, and that one leaves the
  // list as well. From {null, A, B} the loop takes A and leaves {B}.
  for (; !spark && !hideSparkList.empty(); hideSparkList.pop_front()) spark = hideSparkList.front();
  if (!spark) spark = CopyUnder(tr, awardSpark, "awardSpark");
  Show(Attach(spark, tr, IsAloft() ? Vector3{0, 4.8f, 10} : Vector3{0, kChestHeight, 1}), true);
}

void PlayerControl::CreateAccSpark(float heightOffset) {
  if (!CameraFollow::self) return;
  const Ref<SceneObject> camera = CameraFollow::self->Object();
  Attach(CopyUnder(camera, accSpark, "accSpark"), camera, {0, heightOffset - 0.8f, 30});
}

void PlayerControl::CreateCollisionSmoke() {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (camera)
    Attach(CopyUnder(camera->Object(), CollisionSmoke, "CollisionSmoke"), camera->Object(), smokePos);
}

void PlayerControl::CreatMushSpark() {
  if (mushSpark) Attach(engine::Instantiate(mushSpark, tr), tr, {0, kChestHeight, 0});
}

void PlayerControl::IsShowShieldParticle(bool isShow) { Show(objShieldParticle, isShow); }

void PlayerControl::StartMagnet() {
  if (GameInf()) GameInf()->StartMagnet();
}

void PlayerControl::StopMagnet() { Discard(magnetObject); }

void PlayerControl::KickObject() {
  if (!InMode(GameMode::Acc)) Model().PlayKick();
}

// The old ball is destroyed first, so the runner holds one at most. ResetFootball then does the
// placing, for a new ball as for one that has been moved.
void PlayerControl::CreateFootball() {
  if (!ballPoint) return;
  DestroyFootball();
  football = CopyUnder(ballPoint, ballPrefab, "ballPrefab");
  ResetFootball();
}

void PlayerControl::ResetFootball() {
  if (!football) return;
  Attach(football, ballPoint)->SetLocalScale(Vector3::kOne);
  football->SetActive(true);
}

void PlayerControl::DestroyFootball() { Discard(football); }

// PetManager::instance must already exist. petControl is looked up only once a pet has really been
// attached.
void PlayerControl::InitPet() {
  pet = PetManager::instance->CreatePet();
  if (Attach(pet, tr, {4, 11.8f, 3})) petControl = pet->Find<PetControl>();
}

}  // namespace tamber
