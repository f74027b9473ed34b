#pragma once

#include <map>

#include "engine/scene/routine.h"
#include "engine/ui/picture.h"

namespace tamber {

/// A sprite that an atlas names by its resource path.
struct AtlasItem {
  std::string name;
  std::string path;
};

/// The sprites of one atlas.
class AtlasMap {
 public:
  void SetName(std::string name) { mAtalsName = std::move(name); }
  /// The first of that name, or null.
  engine::SpritePtr GetSpriteByName(std::string_view name) const;
  void AddSprite(engine::SpritePtr sprite) { spriteList.push_back(std::move(sprite)); }
  void AddSprite(std::string name, std::string spPath) {
    paths.push_back({std::move(name), std::move(spPath)});
  }
  const std::vector<engine::SpritePtr>& Sprites() const { return spriteList; }
  const std::vector<AtlasItem>& SpriteItems() const { return paths; }

  /// Makes every atlas give its items instead of its sprites.
  static inline bool dontSerialized = false;
  std::string mAtalsName;

 private:
  std::vector<engine::SpritePtr> spriteList;
  std::vector<AtlasItem> paths;
};

/// All sprites of the interface by name. A later atlas wins a name, and a miss loads the atlases at once.
class ImageUtil {
 public:
  static void LoadAll();
  /// One atlas a frame.
  static engine::Routine LoadAllAync();

  /// A name may also be the resource path of a picture. An unknown one is a fault and gives null.
  static engine::SpritePtr GetSprite(std::string_view imageName);
  static void SetSprite(engine::Ref<engine::Picture> image, std::string_view spriteName);
  static bool HasImage(std::string_view imageName) { return Find(imageName) != nullptr; }
  /// Of the atlas so named; null when it is not loaded.
  static const std::vector<engine::SpritePtr>* GetSpritesAt(std::string_view folderName);
  /// In the order in which the names first came.
  static std::vector<engine::SpritePtr> GetSpriteWithPrefix(std::string_view prefix);
  static void AddSprite(const std::string& spriteName, engine::SpritePtr sprite);

  static inline bool HasLoaded = false;

 private:
  static engine::SpritePtr Find(std::string_view imageName);
  static std::vector<std::string> BeginLoading();
  static void LoadAtlas(const std::string& path);
  static void FinishLoading(float startTime);

  static inline std::vector<AtlasMap> atlasMapCache;
  static inline std::map<std::string, engine::SpritePtr, std::less<>> imageCache;
  static inline std::vector<std::string> namesInOrder;
};

}  // namespace tamber
