#pragma once

#include <map>
#include <set>

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "foundation/callbacks.h"
#include "progression/inventory/item_id.h"

namespace engine {
class PackageRequest;
}

namespace tamber {

class Item;

/// Intelligent takes what is built in or already cached; Manually downloads every package at the start.
enum class TypeLoad { Intelligent, Manually };
ENGINE_ENUM(TypeLoad, Intelligent, Manually)

/// A model that now belongs to the caller, or else a picture of it, or neither.
struct ModelInfoItem {
  engine::Ref<engine::SceneObject> modelObj;
  engine::SpritePtr spriteObj;
};

/// Builds the models of one category of items (roles, pets, riders, weapons, shoes) and downloads those that
/// are not built in. In its path formats "{0}" is the item's number in the category, from 1, followed by "_1"
/// for a pet's egg and "_2" for its broken egg.
class GameModelHelper : public engine::Component {
 public:
  using Template = engine::Ref<engine::SceneObject>;
  /// By item id, with the same endings.
  using Templates = std::map<std::string, Template>;
  /// In the order of creation.
  using Registry = std::vector<std::pair<int, engine::Ref<GameModelHelper>>>;

  static void Describe(engine::Fields<GameModelHelper>& fields);
  /// None when there is no such category.
  static engine::Ref<GameModelHelper> getGameModelHelperByItemIDStart(int id);
  static const Registry& getDictionary() { return m_dicHelper; }
  /// A new gift box, from the first loader that has one.
  static engine::Ref<engine::SceneObject> loadModelGift();

  /// An id below the category's first counts from it. `isGame` asks for a role's running model.
  ModelInfoItem loadModle(int itemID, bool nextLevel, int EggStatePrefix, bool isGame);
  /// A figure for engine::Puppet, or none.
  Template loadSkeletonByItemID(int itemID) const;
  bool HasModel(int itemID) const;
  bool isAllLoaded() const;
  const Templates& getAllModel() const {
    LoadAllBuiltIn();
    return m_dicModel;
  }

  void InitModels();
  void DownloadAsset(int itemID);
  void DownloadAllAssetWithClear(bool isClear);
  void CancelDownLoadAsset();
  /// The one listener hears the item's id after a download, or -1 after a failed one.
  void addListener(CallBack_Void_I listener) { m_callback = std::move(listener); }
  void removeListener(CallBack_Void_I listener) { m_callback -= std::move(listener); }
  static int getVersionByItemID(int itemID);
  /// Makes the next download pass the cached copy by.
  static void addVersionByItemID(int itemID);

  std::string getModelPath(int itemID, int prefix) const { return Formatted(modelPath, itemID, prefix); }
  std::string getGameModelPath(int itemID, int prefix) const {
    return Formatted(GameModelPath, itemID, prefix);
  }
  std::string getAssetPackageFileName(int itemID) const { return Formatted(assetBundleFileName, itemID, 0); }
  /// The model's name inside its package.
  std::string getModelFrontName(int itemID) const;
  /// Counts the items that share the first one's tag.
  void initCount();
  int getCount() const { return m_count; }
  int getItemIDStart() const { return m_itemIDStart; }
  const std::string& getTemplatePath() const { return templatePathName; }
  const std::string& getDefaultModelPath() const { return defaultModelPath; }
  const std::string& getGiftFileName() const { return m_giftFileName; }
  /// How many packages the last bulk download asked for.
  int getLoadCount() const { return m_loadCount; }

  /// A wrapper to put each model in; may be empty.
  std::string templatePathName;
  std::string modelPath, defaultModelPath, GameModelPath, assetBundleFileName, m_stringSpine, m_giftFileName;
  int m_itemIDStart = ItemID::None;
  TypeLoad m_loadType = TypeLoad::Intelligent;

 private:
  void WhenCreated() override;
  void WhenStarted() override;
  std::string Formatted(const std::string& format, int itemID, int prefix) const;
  void LoadBuiltIn(int itemID) const;
  /// What is built in is found a few items a frame, so that no frame takes them all; whoever asks for one
  /// first has it found at once.
  engine::Routine LoadBuiltInAcrossFrames();
  void LoadBuiltInNow(int itemID) const;
  void LoadAllBuiltIn() const;
  engine::Routine initModelCacheOrDownload();
  engine::Routine DownloadAllAsset1(bool isClear);
  engine::Routine Download(int itemID);
  bool Adopt(int itemID, const engine::PackageRequest& request);
  engine::Ref<engine::SceneObject> Build(const Item& item, bool nextLevel, int eggState, bool isGame) const;
  engine::Ref<engine::SceneObject> Wrapped(engine::Ref<engine::SceneObject> model) const;

  static inline Registry m_dicHelper;
  int m_count = 0;
  int m_loadCount = 0;
  // Filled across the first frames, and by a lookup of an item that is still waiting.
  mutable Templates m_dicModel, m_dicGameModel;
  mutable std::map<int, Template> m_dicSkeleton;
  mutable std::set<int> m_builtInToLoad;
  Template m_template, m_giftTemplate;
  std::shared_ptr<engine::PackageRequest> m_assetRequest;
  CallBack_Void_I m_callback;
};

}  // namespace tamber
