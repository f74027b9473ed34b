/*
 * Supplies item models, with one loader per category, registered in a static list under the
 * category's first id. A loader first counts its items, then either queues the built-in templates,
 * finds them over several frames and adds those from cached packages, or downloads each missing
 * package in turn. A lookup takes a waiting item out of the queue on the spot, so the answer does
 * not depend on how far the queue has got. loadModle clones a stored template, or falls back to a
 * picture. Downloads fill the same map and report to one listener.
 */
#include "ui/models/game_model_helper.h"

#include "engine/io/packages.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/player_utils.h"
#include "progression/inventory/item_manager.h"
#include "ui/purchase/payment_port.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(GameModelHelper)

namespace {

// Variant 0 is the plain model, 1 a pet's egg and 2 its broken egg.
constexpr int kVariants = 3, kEggVariant = 1;
/// Long enough for the threads that read the figures' files to be done with most of them.
constexpr int kFramesBeforeBuiltIn = 30;
// Routine names, by which CancelDownLoadAsset stops what the download methods have started.
constexpr std::string_view kDownloading = "Download", kDownloadingAll = "DownloadAllAsset1";

struct Category {
  std::string_view tag;
  const char* modelName;
  int firstId;
  /// Followed by the item's number; empty for none.
  std::string_view picturePath;
};

constexpr Category kCategories[] = {
    {"role", "PlayerModel", ItemID::Role1, "Players/playerpic/player_"},
    {"pet", "Pet", ItemID::Pet1, "Pets/petpic/pet_"},
    {"shoes", "Shoes", ItemIDCustom::ShoesStart, ""},
    {"rider", "Driver", ItemID::Rider_Start, "Drivers/driverpic/Driver_"},
    {"weapon", "Weapon", ItemID::WeaponStart, "Weapon/WeaponPic/weapon_"},
};

// Points into the static table, so the result stays valid; null for a tag without a row, such as
// "hat".
const Category* CategoryOf(const Item& item) {
  const auto found = std::ranges::find(kCategories, item.tag, &Category::tag);
  return found == std::end(kCategories) ? nullptr : found;
}

// Serves both file names and map keys, so the two endings agree: 3 with variant 0 gives "3", with
// variant 2 "3_2".
std::string WithVariant(int number, int variant) {
  return variant == 0 ? std::to_string(number) : fmt::format("{}_{}", number, variant);
}

std::string VersionKey(int itemID) { return fmt::format("model_asset_version_{}", itemID); }

Ref<SceneObject> TemplateFor(const GameModelHelper::Templates& templates, int itemID, int variant = 0) {
  const auto found = templates.find(WithVariant(itemID, variant));
  return found == templates.end() ? nullptr : found->second;
}

}  // namespace

void GameModelHelper::Describe(Fields<GameModelHelper>& fields) {
  fields.Add("templatePathName", &GameModelHelper::templatePathName);
  fields.Add("modelPath", &GameModelHelper::modelPath);
  fields.Add("defaultModelPath", &GameModelHelper::defaultModelPath);
  fields.Add("assetBundleFileName", &GameModelHelper::assetBundleFileName);
  fields.Add("m_itemIDStart", &GameModelHelper::m_itemIDStart);
  fields.Add("m_stringSpine", &GameModelHelper::m_stringSpine);
  fields.Add("GameModelPath", &GameModelHelper::GameModelPath);
  fields.Add("m_giftFileName", &GameModelHelper::m_giftFileName);
  fields.Add("m_loadType", &GameModelHelper::m_loadType);
}

Ref<GameModelHelper> GameModelHelper::getGameModelHelperByItemIDStart(int id) {
  const auto found = std::ranges::find(m_dicHelper, id, &Registry::value_type::first);
  return found == m_dicHelper.end() ? nullptr : found->second;
}

// The reference is tested as well, since the list can still hold a loader that is gone.
Ref<SceneObject> GameModelHelper::loadModelGift() {
  for (const auto& [id, loader] : m_dicHelper) {
    if (loader && loader->m_giftTemplate) return Instantiate(loader->m_giftTemplate);
  }
  return nullptr;
}

void GameModelHelper::WhenCreated() {
  // A newer loader for the same category replaces the older one, so that an id has one entry; it
  // moves to the end of the order.
  std::erase_if(m_dicHelper, [this](const auto& entry) { return entry.first == m_itemIDStart; });
  m_dicHelper.emplace_back(m_itemIDStart, this);
  Object().KeepAcrossScenes();
}

void GameModelHelper::WhenStarted() {
  // Must come first: both ways of loading run over m_count items.
  initCount();
  if (m_loadType == TypeLoad::Manually) {
    DownloadAllAssetWithClear(true);
  } else {
    InitModels();
  }
}

// The loops over m_count take the category's ids to follow one another without gaps from
// m_itemIDStart.
void GameModelHelper::initCount() {
  const ItemManager& inventory = *ItemManager::instance;
  const ItemManager::Items* items = inventory.getItemsByTag(inventory.GetItem(m_itemIDStart)->tag);
  m_count = items ? int(items->size()) : 0;
}

// With a first id of 100, item 102 and prefix 1 turn "{0}" into "3_1".
std::string GameModelHelper::Formatted(const std::string& format, int itemID, int prefix) const {
  return Replace(format, "{0}", WithVariant(itemID - m_itemIDStart + 1, prefix));
}

// The part after the last slash of the plain model's path: "a/b/pet_3" gives "pet_3".
std::string GameModelHelper::getModelFrontName(int itemID) const {
  return Split(getModelPath(itemID, 0), '/').back();
}

int GameModelHelper::getVersionByItemID(int itemID) { return PlayerUtils::GetInt(VersionKey(itemID), 1); }

void GameModelHelper::addVersionByItemID(int itemID) {
  PlayerUtils::Save(VersionKey(itemID), getVersionByItemID(itemID) + 1);
}

// Const to the caller, yet it may load: an item still waiting is taken from the queue first, or it
// would be reported missing. Only the plain model counts, not an egg or a running model.
bool GameModelHelper::HasModel(int itemID) const {
  LoadBuiltInNow(itemID);
  return bool(TemplateFor(m_dicModel, itemID));
}

bool GameModelHelper::isAllLoaded() const {
  for (int i = 0; i < m_count; ++i) {
    if (!HasModel(m_itemIDStart + i)) return false;
  }
  return true;
}

GameModelHelper::Template GameModelHelper::loadSkeletonByItemID(int itemID) const {
  LoadBuiltInNow(itemID);
  const auto found = m_dicSkeleton.find(itemID);
  return found == m_dicSkeleton.end() ? nullptr : found->second;
}

void GameModelHelper::InitModels() {
  // Empties the queue of an earlier call before the models are cleared and every id is queued
  // again.
  LoadAllBuiltIn();
  m_dicModel.clear();
  if (!templatePathName.empty()) m_template = LoadTemplate(templatePathName);
  if (!m_giftFileName.empty() && !m_giftTemplate) m_giftTemplate = LoadTemplate(m_giftFileName);
  for (int i = 0; i < m_count; ++i) m_builtInToLoad.insert(m_itemIDStart + i);
  Run(LoadBuiltInAcrossFrames());
}

Routine GameModelHelper::LoadBuiltInAcrossFrames() {
  // The menus' figures are read from their files beside the first frames, and a figure built before its file
  // is read waits for it. Whatever asks for a figure sooner builds it at once.
  for (int frame = 0; frame < kFramesBeforeBuiltIn; ++frame) co_await NextFrame();
  // The set is looked at again after the wait, because a lookup during that frame may have taken
  // the last item, and an empty set has no first element to read.
  while (!m_builtInToLoad.empty()) {
    co_await NextFrame();
    if (!m_builtInToLoad.empty()) LoadBuiltInNow(*m_builtInToLoad.begin());
  }
  // Comes after the queue is empty, so that HasModel in there no longer has to load built-in
  // models itself.
  co_await initModelCacheOrDownload();
}

void GameModelHelper::LoadBuiltInNow(int itemID) const {
  // The erase doubles as the test: an id that is not waiting, or was loaded before, costs nothing,
  // and none is loaded twice for one queueing.
  if (m_builtInToLoad.erase(itemID) > 0) LoadBuiltIn(itemID);
}

void GameModelHelper::LoadAllBuiltIn() const {
  while (!m_builtInToLoad.empty()) LoadBuiltInNow(*m_builtInToLoad.begin());
}

// Tries all variants and stores just those found. Item 1203 can thus get the keys "1203", "1203_1"
// and "1203_2" in either map.
void GameModelHelper::LoadBuiltIn(int itemID) const {
  for (int variant = 0; variant < kVariants; ++variant) {
    const auto load = [&](Templates& templates, const std::string& path) {
      if (const Template found = path.empty() ? nullptr : FindTemplate(path)) {
        // Keeps an entry that is already there.
        templates.emplace(WithVariant(itemID, variant), found);
      }
    };
    load(m_dicModel, getModelPath(itemID, variant));
    load(m_dicGameModel, getGameModelPath(itemID, variant));
  }
  if (m_stringSpine.empty()) return;
  const std::string path = Formatted(m_stringSpine, itemID, 0);
  // A figure that is not found is stored as null, which loadSkeletonByItemID returns just as it
  // does for an unknown id.
  if (!(m_dicSkeleton[itemID] = FindTemplate(path))) {
    LogError(fmt::format("加载 Version {} Skeleton {}", EnumName(ItemID::Id(m_itemIDStart)), path));
  }
}

// Opens cached packages one after another, for items without a built-in model; it starts no
// request for a package that is not cached.
Routine GameModelHelper::initModelCacheOrDownload() {
  for (int itemID = m_itemIDStart; itemID < m_itemIDStart + m_count; ++itemID) {
    const std::string address = getAssetPackageFileName(itemID);
    if (HasModel(itemID) || !PackageRequest::IsCached(address, getVersionByItemID(itemID))) continue;
    const auto request = PackageRequest::Start(address, getVersionByItemID(itemID));
    co_await Finished(request);
    if (!Adopt(itemID, *request))
      LogError("LoadFromCache ------->" + address + " Error. " + request->Error());
  }
}

bool GameModelHelper::Adopt(int itemID, const PackageRequest& request) {
  // Takes the item out of the queue, so that its built-in model is in place before the package's
  // replaces it.
  LoadBuiltInNow(itemID);
  const Template model =
      request.Result() ? request.Result()->LoadTemplate(getModelFrontName(itemID)) : nullptr;
  // Replaces the plain model alone; eggs and running models remain the built-in ones. Without a
  // model in the package the entry stays as it was.
  if (model) m_dicModel[std::to_string(itemID)] = model;
  return bool(model);
}

void GameModelHelper::DownloadAsset(int itemID) { Run(Download(itemID), kDownloading); }

void GameModelHelper::DownloadAllAssetWithClear(bool isClear) {
  Run(DownloadAllAsset1(isClear), kDownloadingAll);
}

void GameModelHelper::CancelDownLoadAsset() {
  if (m_assetRequest) std::exchange(m_assetRequest, nullptr)->Cancel();
  StopRoutines(kDownloading);
  StopRoutines(kDownloadingAll);
}

// Fetches one package at a time. A failed download counts too: of 10 items with 4 already there,
// the count ends at 6.
Routine GameModelHelper::DownloadAllAsset1(bool isClear) {
  m_loadCount = 0;
  for (int itemID = m_itemIDStart; itemID < m_itemIDStart + m_count; ++itemID) {
    if (HasModel(itemID)) continue;
    co_await Download(itemID);
    ++m_loadCount;
  }
  if (!isClear) co_return;
  // Empties the queue first; an item still waiting would otherwise put its model back after the
  // clearing.
  LoadAllBuiltIn();
  m_dicModel.clear();
}

Routine GameModelHelper::Download(int itemID) {
  const std::string address = getAssetPackageFileName(itemID);
  const auto request = m_assetRequest = PackageRequest::Start(address, getVersionByItemID(itemID));
  co_await Finished(request);
  if (!request->Error().empty()) {
    // A failure without a connection leaves the version alone, so a copy in the cache still
    // counts.
    if (PaymentPort::current->isHaveInternet()) addVersionByItemID(itemID);
    LogInfo("loadFormCache -----> " + address + " Error. " + request->Error());
  }
  // Also runs for each package of a bulk download, so the listener can hear many ids in a row.
  m_callback(Adopt(itemID, *request) ? itemID : -1);
}

ModelInfoItem GameModelHelper::loadModle(int itemID, bool nextLevel, int EggStatePrefix, bool isGame) {
  // Has to precede the item lookup: with a first id of 1200, a passed 3 means item 1203.
  if (itemID < m_itemIDStart) itemID += m_itemIDStart;
  const std::shared_ptr<Item> item = ItemManager::instance->GetItem(itemID);
  if (HasModel(itemID)) return {Build(*item, nextLevel, EggStatePrefix, isGame)};
  const Category* category = CategoryOf(*item);
  // Shoes have no pictures, so without a model the result is empty in both parts.
  if (!category || category->picturePath.empty()) return {};
  return {nullptr, FindSprite(fmt::format("{}{}", category->picturePath, itemID - category->firstId + 1))};
}

Ref<SceneObject> GameModelHelper::Build(const Item& item, bool nextLevel, int eggState, bool isGame) const {
  // A missing running model or egg is stood in for by the plain model.
  Template original;
  if (item.tag == "role" && isGame) original = TemplateFor(m_dicGameModel, item.itemId);
  // A state past the known variants is shown as the egg: 2 picks the broken egg, 3 or more the
  // ending "_1".
  if (item.tag == "pet")
    original = TemplateFor(m_dicModel, item.itemId, eggState < kVariants ? eggState : kEggVariant);
  // The caller has checked with HasModel that the plain model exists, so there is something to
  // clone.
  const Ref<SceneObject> model = Instantiate(original ? original : TemplateFor(m_dicModel, item.itemId));

  const Category* category = CategoryOf(item);
  model->name = category ? category->modelName : "Model";
  if (item.tag == "role") model->Send("Init");
  const Ref<SceneObject> result = Wrapped(model);
  // A role without a wrapper had its "Init" above and must not get a second one with a number;
  // with a wrapper, the wrapper gets it.
  if (!category || (item.tag == "role" && result == model)) return result;
  // Counts from 0 here, while file names count from 1.
  result->Send("Init", item.itemId - category->firstId);
  // For a preview of the next level the skin is one above the item's own: level 4 shows skin 5.
  if (item.tag == "rider" || item.tag == "weapon")
    result->Send("UpdateSkin", item.Level() + (nextLevel ? 1 : 0));
  return result;
}

Ref<SceneObject> GameModelHelper::Wrapped(Ref<SceneObject> model) const {
  if (!m_template) return model;
  const Ref<SceneObject> wrapper = Instantiate(m_template);
  model->SetParent(wrapper);
  // Set after the parent, so that zero means the wrapper's own origin.
  model->SetLocalPosition({});
  return wrapper;
}

}  // namespace tamber
