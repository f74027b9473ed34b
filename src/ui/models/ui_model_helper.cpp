/*
 * Shows one item in a menu: its model, or a picture with a download button when there is none,
 * with name, text and background. init and InitPet store what to show and call Refresh, which
 * rebuilds when the item, egg state or parent has changed or no model stands, then starts the
 * animation. Models come from the loader of the item's category and belong to this component; it
 * destroys them on a change or when disabled, and rebuilds from the stored arguments when enabled
 * again. A gift box takes the same m_model, and a delayed call ends its animation.
 */
#include "ui/models/ui_model_helper.h"

#include "engine/animation/clip_player.h"
#include "engine/render/particles.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/role_manager.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/models/game_model_helper.h"
#include "ui/purchase/payment_port.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(UIModelHelper)

namespace {

// Names the delayed call that ends the gift's opening, so that it can be cancelled.
constexpr std::string_view kOpeningGift = "getPackage";
/// This pair of shoes is modelled in other units than the rest.
constexpr int kTinyShoes = 1505;
constexpr float kTinyShoesScale = 24;

/// The first ids of the categories whose models can be downloaded.
constexpr std::pair<std::string_view, int> kFirstIds[] = {{"role", ItemID::Role1},
                                                          {"pet", ItemID::Pet1},
                                                          {"rider", ItemID::Rider_Start},
                                                          {"weapon", ItemID::WeaponStart}};
/// In the order of their pictures, after the picture of all other packages.
constexpr int kPackages[] = {ItemIDCustom::PetPackage, ItemIDCustom::RiderPackage,
                             ItemIDCustom::WeaponPackage, ItemIDCustom::TimeLimitedPackage};

// Accepts a missing part, since the scene may leave any of them out, and switches its whole object
// rather than the part alone.
template <class Part>
void SetShown(const Ref<Part>& part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

}  // namespace

void PosInfo::Describe(Fields<PosInfo>& fields) {
  fields.Add("size", &PosInfo::size);
  fields.Add("pos", &PosInfo::pos);
  fields.Add("rotate", &PosInfo::rotate);
}

// All three values are local and overwrite what was there, so the object must have its final
// parent before this runs.
void PosInfo::ApplyTo(SceneObject& object) const {
  object.SetLocalPosition(pos);
  object.SetLocalEuler(rotate);
  object.SetLocalScale(Vector3::kOne * size);
}

void UIModelHelper::Describe(Fields<UIModelHelper>& fields) {
  using Self = UIModelHelper;
  // Every field is optional, so a menu sets just the parts it has; the methods test a reference
  // before they use it.
  const auto add = [&](std::string_view name, auto member) { fields.Add(name, member).Optional(); };
  add("m_modelParent", &Self::m_modelParent);
  add("giftParent", &Self::giftParent);
  add("downloadButton", &Self::downloadButton);
  add("Download", &Self::Download);
  add("defaultSprite", &Self::defaultSprite);
  add("PackageImage", &Self::PackageImage);
  add("PackageSprites", &Self::PackageSprites);
  add("m_spriteItem", &Self::m_spriteItem);
  add("m_spriteGrade", &Self::m_spriteGrade);
  add("m_textureBackground", &Self::m_textureBackground);
  add("m_labelDescription", &Self::m_labelDescription);
  add("m_labelName", &Self::m_labelName);
  add("rolePos", &Self::rolePos);
  add("petPos", &Self::petPos);
  add("riderPos", &Self::riderPos);
  add("shoesPos", &Self::shoesPos);
  add("defaultRolePos", &Self::defaultRolePos);
  add("defaultPetPos", &Self::defaultPetPos);
  add("defaultRiderPos", &Self::defaultRiderPos);
  add("defaultshoesPos", &Self::defaultshoesPos);
  add("weaponPos", &Self::weaponPos);
  add("defaultWeaponPos", &Self::defaultWeaponPos);
  add("packagePos", &Self::packagePos);
  add("texturePos", &Self::texturePos);
  add("Menu_TextHatch", &Self::Menu_TextHatch);
  add("m_backgroundRole", &Self::m_backgroundRole);
  add("m_backgroundEquipment", &Self::m_backgroundEquipment);
  add("m_backgroundHat", &Self::m_backgroundHat);
  add("m_backgroundBackpack", &Self::m_backgroundBackpack);
  add("m_backgroundPet", &Self::m_backgroundPet);
  add("m_vec3Role", &Self::m_vec3Role);
  add("m_vec3Equipment", &Self::m_vec3Equipment);
  add("m_vec3Hat", &Self::m_vec3Hat);
  add("m_vec3Backpck", &Self::m_vec3Backpck);
  add("m_vec3Pet", &Self::m_vec3Pet);
  add("roleUpgradeEffect", &Self::roleUpgradeEffect);
  add("roleUpgradePosInfo", &Self::roleUpgradePosInfo);
  add("petUpgradeEffect", &Self::petUpgradeEffect);
  add("petUpgradePosInfo", &Self::petUpgradePosInfo);
  add("riderUpgradeEffect", &Self::riderUpgradeEffect);
  add("riderUpgradePosInfo", &Self::riderUpgradePosInfo);
  add("weaponUpgradeEffect", &Self::weaponUpgradeEffect);
  add("weaponUpgradePosInfo", &Self::weaponUpgradePosInfo);
  add("petHatchEffect", &Self::petHatchEffect);
  add("petHatchPosInfo", &Self::petHatchPosInfo);
  fields.Message("DownloadCurModel", &Self::DownloadCurModel);
  fields.Message("RefreshAnim", &Self::RefreshAnim);
  fields.Message("RefreshPackage", &Self::RefreshPackage);
  fields.Message("StopTreasureAnimation", &Self::StopTreasureAnimation);
  fields.Message("PlayIdleAni", &Self::PlayIdleAni);
  fields.Message("playUpgradeAnimation", &Self::playUpgradeAnimation);
  fields.Message("PlayPetSelectAni", &Self::PlayPetSelectAni);
  fields.Message("PlayRoleResurrectionUIAni", &Self::PlayRoleResurrectionUIAni);
  fields.Message("PlayRoleUpgradeEffect", &Self::PlayRoleUpgradeEffect);
  fields.Message("PlayPetUpgradeEffect", &Self::PlayPetUpgradeEffect);
  fields.Message("PlayRiderUpgradeEffect", &Self::PlayRiderUpgradeEffect);
  fields.Message("PlayWeaponUpgradeEffect", &Self::PlayWeaponUpgradeEffect);
  fields.Message("PlayHatchEffect", &Self::PlayHatchEffect);
}

void UIModelHelper::WhenEnabled() {
  // Runs only after an earlier disabling, which destroyed the model; the first enabling has
  // nothing to restore. The same item is passed again, and the missing model is what makes Refresh
  // rebuild.
  if (std::exchange(isDisabled, false) && m_item)
    init(*m_item, m_isTouch, m_isNextLevel, m_withAni, m_isWithEquip);
  if (Download) downloadListener = Download->clicked.Add([this] { DownloadCurModel(); });
}

void UIModelHelper::WhenDisabled() {
  // Otherwise the opening would end, and call back, while the component is disabled and its model
  // gone.
  CancelCalls(kOpeningGift);
  isDisabled = true;
  DropModel();
  // Pairs with the adding in WhenEnabled; without it each new enabling would add one more download
  // per click.
  if (Download) Download->clicked.Remove(downloadListener);
}

// Stores all arguments before Refresh, which reads them, and they also serve to restore the view
// after a disabling. The egg state is left as the last InitPet set it.
void UIModelHelper::init(int itemID, bool isTouch, bool isNextLevel, bool withAnimation,
                         int isEquipedRiderState) {
  SetItem(itemID, isNextLevel);
  m_isTouch = isTouch;
  m_withAni = withAnimation;
  m_isWithEquip = isEquipedRiderState;
  Refresh();
}

void UIModelHelper::InitPet(int itmeID, EggState state, bool isNextLevel) {
  SetItem(itmeID, isNextLevel);
  // Keeps the former state for Refresh to compare, so that a pet whose egg opens is rebuilt
  // although its id is the same. Touch and animation settings remain those of the last init.
  m_EggStateBackup = std::exchange(m_EggState, state);
  Refresh();
}

void UIModelHelper::SetItem(int itemID, bool isNextLevel) {
  m_isNextLevel = isNextLevel;
  // The former item is kept for the comparison in Refresh: after two calls with one id both are
  // equal, and the model can stay.
  m_itemOld = std::exchange(m_item, itemID);
}

// False while no item is set, so callers need no check of their own.
bool UIModelHelper::Is(std::string_view tag) const {
  return m_item && ItemManager::instance->GetItem(*m_item)->tag == tag;
}

SceneObject& UIModelHelper::ModelParent() {
  // Without a parent from the scene the component's own object takes the role, from the first use
  // on.
  if (!m_modelParent) m_modelParent = Object();
  return *m_modelParent;
}

void UIModelHelper::DropModel() {
  // The reference is emptied before the object is destroyed, so m_model never points to a model
  // that was dropped here.
  if (m_model) std::exchange(m_model, nullptr)->Destroy();
}

void UIModelHelper::Refresh() {
  if (giftParent) giftParent->SetActive(false);
  if (!m_item) return DropModel();
  // Notes the parent used now and compares it with that of the last refresh. On the first call
  // there was none, which counts as a move.
  const bool moved = std::exchange(m_modelParentBackup, ModelParent()) != m_modelParent;
  // Loading and cloning are skipped when nothing here has changed. An item shown as a picture has
  // no model, so it is tried again at each refresh and gets its model once that is downloaded.
  if (moved || !m_model || m_item != m_itemOld || m_EggState != m_EggStateBackup) {
    RefreshModel();
    RefreshInfo();
    RefreshGrade();
    RefreshBackGround();
  }
  // Runs without a rebuild too, so showing the same item again restarts its animation.
  RefreshAnim();
}

void UIModelHelper::RefreshModel() {
  // Hidden for every item first; ShowPackagePicture turns it on again for packages.
  SetShown(PackageImage, false);
  if (Is("role")) return ShowFromLoader(ItemID::Role1, *m_item, 0, rolePos, defaultRolePos);
  // The number of the egg state is the loader's variant.
  if (Is("pet")) return ShowFromLoader(ItemID::Pet1, *m_item, int(m_EggState), petPos, defaultPetPos);
  if (Is("rider")) return ShowFromLoader(ItemID::Rider_Start, *m_item, 0, riderPos, defaultRiderPos);
  if (Is("shoes")) return ShowFromLoader(ItemIDCustom::ShoesStart, *m_item, 0, shoesPos, defaultshoesPos);
  if (Is("ballonpackage")) return ShowPackagePicture();
  // Worn things have no model of their own here: the role in use is shown in their place, with the
  // role's placement.
  if (Is("equipment") || Is("hat") || Is("backpack")) {
    ShowFromLoader(ItemID::Role1, RoleManager::instance->cur_RoleId(), 0, rolePos, defaultRolePos);
  }
}

// Needs a registered loader for the category. When the loader has neither model nor picture, the
// second branch still runs with an empty sprite, so the download button appears.
void UIModelHelper::ShowFromLoader(int category, int itemID, int variant, const PosInfo& modelPos,
                                   const PosInfo& picturePos) {
  const ModelInfoItem info = GameModelHelper::getGameModelHelperByItemIDStart(category)->loadModle(
      itemID, m_isNextLevel, variant, false);
  if (info.modelObj) {
    SetModelInfo(info.modelObj, modelPos);
  } else {
    SetModelInfo(info.spriteObj, picturePos);
  }
}

// Takes over a model that must exist; the one shown before is destroyed.
void UIModelHelper::SetModelInfo(Ref<SceneObject> model, const PosInfo& placement) {
  LogInfo("SetModelInfo:" + model->name);
  ShowFallback(false);
  DropModel();
  m_model = model;
  GameHelper::SetLayer(*model, Layer::UI);
  // The parent comes before the placement, whose values are local to it.
  model->SetParent(ModelParent());
  placement.ApplyTo(*model);
  // Multiplies the scale just placed: a size of 2 becomes 48.
  if (m_item == kTinyShoes) model->SetLocalScale(model->LocalScale() * kTinyShoesScale);
  model->SetSiblingIndex(0);
}

void UIModelHelper::SetModelInfo(SpritePtr sprite, const PosInfo& placement) {
  // Precedes the test for the picture, so the download button shows even in a menu without one.
  ShowFallback(true);
  DropModel();
  if (!defaultSprite) return;
  defaultSprite->sprite = std::move(sprite);
  placement.ApplyTo(defaultSprite->Object());
}

void UIModelHelper::ShowPackagePicture() {
  DropModel();
  ShowFallback(false);
  if (!PackageImage) return;
  const auto special = std::ranges::find(kPackages, *m_item);
  PackageImage->Object().SetActive(true);
  // Index 0 is the common picture; the special packages follow in the order of kPackages, so the
  // rider package, second in that list, takes index 2. The scene has to supply pictures for
  // indices 0 to 4.
  PackageImage->sprite =
      PackageSprites.at(special == std::end(kPackages) ? 0 : size_t(special - kPackages) + 1);
}

// Picture and download button go together, because the picture stands for a model that is not
// there.
void UIModelHelper::ShowFallback(bool show) {
  SetShown(defaultSprite, show);
  if (downloadButton) downloadButton->SetActive(show);
}

// Needs an item; Refresh has returned before this when there is none.
void UIModelHelper::RefreshInfo() {
  const std::shared_ptr<Item> item = ItemManager::instance->GetItem(*m_item);
  if (m_labelDescription) m_labelDescription->text = item->description;
  if (m_labelName) m_labelName->text = item->name;
  if (m_spriteItem) ImageUtil::SetSprite(m_spriteItem, item->spriteName);
}

void UIModelHelper::RefreshGrade() {
  // Pets and backpacks leave the mark as it is; a role turns it on and any other item turns it
  // off.
  if (m_spriteGrade && !Is("pet") && !Is("backpack")) m_spriteGrade->SetEnabled(Is("role"));
}

void UIModelHelper::RefreshBackGround() {
  // An item has one tag, so at most one of the offers below takes effect. For a tag that is not
  // offered, such as "rider", the background stays as it was.
  const auto offer = [this](std::string_view tag, const SpritePtr& sprite, Vector3 position) {
    if (!m_textureBackground || !Is(tag)) return;
    m_textureBackground->sprite = sprite;
    m_textureBackground->Object().SetLocalPosition(position);
  };
  offer("equipment", m_backgroundEquipment, m_vec3Equipment);
  offer("role", m_backgroundRole, m_vec3Role);
  offer("hat", m_backgroundHat, m_vec3Hat);
  offer("pet", m_backgroundPet, m_vec3Pet);
  offer("backpack", m_backgroundBackpack, m_vec3Backpck);
}

void UIModelHelper::RefreshAnim() {
  // A picture has nothing to animate, and a caller of init can ask for a still model.
  if (m_model && m_withAni) RefreshAnimation();
}

void UIModelHelper::RefreshAnimation() {
  const bool equipped = m_isWithEquip != kShowcase;
  if (Is("role")) {
    // Holds the item id and its number from 1: the third role gives its id followed by "_0_0_3".
    const std::string look = fmt::format("{}_0_0_{}", *m_item, *m_item - ItemID::Role1 + 1);
    // An equipped role gets no animation message here, while an equipped pet or rider gets its own
    // idle one.
    if (!equipped) Tell(m_isTouch ? "playTouch" : "playSelectRoleAni", look);
    Tell("hideWaterParticle");
  } else if (Is("pet")) {
    Tell("stopAllParticle");
    Tell("UpdateSkin", ItemManager::LevelOf(*m_item));
    // Repeated because UpdateSkin comes between; this one also reaches particles which that
    // message may have started.
    Tell("stopAllParticle");
    Tell(equipped ? "playEquipedIdle" : m_isTouch ? "playTouch" : "PlaySelectAnima");
  } else if (Is("rider")) {
    Tell("UpdateSkin", ItemManager::LevelOf(*m_item));
    Tell(equipped ? "playEquipedIdle" : "PlaySelectAnima");
  }
}

// Without a model the message is dropped, so callers can send at any time, also while a picture is
// shown.
void UIModelHelper::Tell(std::string_view message, const std::any& argument) {
  if (m_model) m_model->Send(message, argument);
}

void UIModelHelper::PlayIdleAni() {
  // Stays 0 for an item outside the listed categories; otherwise it counts from 1 within the
  // category.
  int number = 0;
  for (const auto& [tag, firstId] : kFirstIds) {
    if (Is(tag)) number = *m_item - firstId + 1;
  }
  Tell("playIdleAni", number);
}

void UIModelHelper::playUpgradeAnimation() {
  if (Is("pet") || Is("rider")) Tell("playLevelUp");
}

void UIModelHelper::PlayPetSelectAni() {
  if (Is("pet")) Tell("PlaySelectAnima");
}

void UIModelHelper::PlayRoleResurrectionUIAni() {
  if (Is("role")) Tell("PlayResurrectionUIAni");
}

void UIModelHelper::hide() {
  if (giftParent) giftParent->SetActive(false);
  if (m_model) m_model->SetActive(false);
  ShowFallback(false);
}

void UIModelHelper::DownloadCurModel() {
  // A model on show means that nothing is left to fetch.
  if (m_model) return;
  if (!PaymentPort::current->isHaveInternet()) return GameHelper::Tip("没有网络连接");
  for (const auto& [tag, firstId] : kFirstIds) {
    const Ref<GameModelHelper> loader = GameModelHelper::getGameModelHelperByItemIDStart(firstId);
    // Just the loader whose tag matches is asked, so at most one download starts. Its outcome goes
    // to the loader's listener; nothing here waits for it.
    if (loader && Is(tag)) loader->DownloadAsset(*m_item);
  }
}

// Gives the effect the same layer and parent as the model, so its placement is measured as the
// model's is.
Ref<SceneObject> UIModelHelper::SpawnEffect(Ref<SceneObject> effect, const PosInfo& placement) {
  const Ref<SceneObject> copy = Instantiate(effect, ModelParent());
  GameHelper::SetLayer(*copy, Layer::UI);
  placement.ApplyTo(*copy);
  return copy;
}

void UIModelHelper::PlayUpgradeEffect(Ref<SceneObject> effect, const PosInfo& placement) {
  if (!effect) return;
  const Ref<SceneObject> copy = SpawnEffect(effect, placement);
  // Placed under the model's parent first, then handed to this object; the rotation is set again
  // because it is local and now has to count from the new parent.
  copy->SetParent(Object());
  copy->SetLocalEuler(placement.rotate);
}

void UIModelHelper::PlayHatchEffect() {
  if (!petHatchEffect) return;
  // The copy stays under the model's parent, and the first particle system found in it is started.
  if (const Ref<Particles> particles =
          SpawnEffect(petHatchEffect, petHatchPosInfo)->FindInChildren<Particles>()) {
    particles->Play();
  }
}

void UIModelHelper::RefreshPackage() {
  if (!giftParent) return LogError("缺少礼包的父节点");
  DropModel();
  SetShown(defaultSprite, false);
  // The box becomes m_model, so the next DropModel destroys it like any other model.
  m_model = GameModelHelper::loadModelGift();
  if (!m_model) return;
  giftParent->SetActive(true);
  GameHelper::SetLayer(*m_model, Layer::UI);
  m_model->SetParent(giftParent);
  PosInfo().ApplyTo(*m_model);
  PlayTreasureAnimation([] { LogInfo("callback"); });
}

void UIModelHelper::PlayTreasureAnimation(CallBack_Void callback) {
  const Ref<ClipPlayer> player = m_model->FindInChildren<ClipPlayer>();
  // Both the player and its default clip may be missing; the particles are then shown all the
  // same.
  const ClipState* clip = player ? player->DefaultState() : nullptr;
  if (clip) player->Play(clip->name);
  // Inactive ones are included, since they are the ones that need switching on.
  for (const Ref<Particles>& particles : m_model->FindAllInChildren<Particles>(Search::IncludeInactive)) {
    particles->Object().SetActive(true);
  }
  m_callback = std::move(callback);
  // A second opening replaces the first, so its end does not come early from the call still
  // pending and the callback runs once.
  CancelCalls(kOpeningGift);
  // The delay is the clip's length, so a clip of 2 seconds ends after 2 seconds; without a clip
  // the delay is 0.
  CallLater(
      clip ? clip->Length() : 0, [this] { getPackage(); }, kOpeningGift);
}

void UIModelHelper::getPackage() {
  // The box is brought to rest before the callback, which may then start something new on it.
  StopTreasureAnimation();
  m_callback();
}

void UIModelHelper::StopTreasureAnimation() {
  // Can be called by message at any time, so there may be no box.
  if (!m_model) return;
  if (const Ref<ClipPlayer> player = m_model->FindInChildren<ClipPlayer>();
      player && player->DefaultState()) {
    // Keeps the clip from starting again when the object is next enabled.
    player->playOnEnable = false;
    // Puts the box back into the pose of the clip's first moment, as Stop follows with no pose
    // given.
    player->Sample(player->DefaultState()->name, 0);
    player->Stop();
  }
  SetShown(m_model->FindInChildren<Particles>(), false);
}

}  // namespace tamber
