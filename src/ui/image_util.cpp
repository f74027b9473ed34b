/*
 * Gathers the sprites of the atlases into one cache by name and answers lookups from it. Both
 * loaders take the same path: BeginLoading lists the atlases, LoadAtlas runs for each, and
 * FinishLoading sets HasLoaded. A lookup that misses runs the whole load at once before it tries
 * the name as a resource path. AddSprite alone adds names, to imageCache and namesInOrder
 * together, so the two hold the same ones.
 */
#include "ui/image_util.h"

#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace tamber {

using namespace engine;

namespace {

/// The buttons and frames, the currency and other icons, the portraits, and the run's own.
constexpr std::string_view kSharedAtlases[] = {"kit", "icons", "portraits", "hud"};
/// What the loading screen shows besides, which is needed at once but not for long.
constexpr std::string_view kLoadingAtlases[] = {"loading", "logo"};

}  // namespace

SpritePtr AtlasMap::GetSpriteByName(std::string_view name) const {
  const auto found =
      std::ranges::find_if(spriteList, [&](const SpritePtr& s) { return s && s->name == name; });
  return found == spriteList.end() ? nullptr : *found;
}

// Both tests count: AddSprite can fill the cache before any load, and only FinishLoading sets
// HasLoaded. When no atlas is found it stays false, so the next call looks again.
void ImageUtil::LoadAll() {
  if (HasLoaded && !imageCache.empty()) return;
  const float startTime = RealTime();
  const std::vector<std::string> paths = BeginLoading();
  for (const std::string& path : paths) LoadAtlas(path);
  if (!paths.empty()) FinishLoading(startTime);
}

Routine ImageUtil::LoadAllAync() {
  if (HasLoaded && !imageCache.empty()) co_return;
  // The atlases that most panels draw from are decoded beside the frames and then stay; the first panel to
  // show one waits only for what is left. The others come and go with the panels that use them.
  for (const std::string_view name : kSharedAtlases)
    Texture::LoadAhead(fmt::format("{}/{}", kAtlasFolder, name));
  const float startTime = RealTime();
  co_await NextFrame();
  const std::vector<std::string> paths = BeginLoading();
  if (paths.empty()) co_return;
  for (const std::string& path : paths) {
    LoadAtlas(path);
    co_await NextFrame();
  }
  FinishLoading(startTime);
  co_await NextFrame();
}

// Only the atlas list is emptied. Sprites already in imageCache can still be found during a load
// and are replaced name by name.
std::vector<std::string> ImageUtil::BeginLoading() {
  std::vector<std::string> paths = ListResources(kAtlasFolder, ".yaml");
  if (paths.empty()) LogWarning("在Images下面没有找到图片资源");
  atlasMapCache.clear();
  return paths;
}

void ImageUtil::LoadAtlas(const std::string& path) {
  AtlasMap atlas;
  // GetSpritesAt compares with this last part of the path: "a/kit" becomes "kit". Without a slash,
  // rfind gives npos, which plus 1 wraps to 0 and keeps the whole path.
  atlas.SetName(path.substr(path.rfind('/') + 1));
  Guarded("atlas", [&] {
    for (const SpritePtr& sprite : engine::LoadAtlas(path)) atlas.AddSprite(sprite);
  });
  if (AtlasMap::dontSerialized) {
    for (const AtlasItem& item : atlas.SpriteItems()) AddSprite(item.name, FindSprite(item.path));
  } else {
    for (const SpritePtr& sprite : atlas.Sprites()) AddSprite(sprite->name, sprite);
  }
  atlasMapCache.push_back(std::move(atlas));
}

void ImageUtil::FinishLoading(float startTime) {
  LogWarning(fmt::format("加载图片资源，使用了 {}s", RealTime() - startTime));
  HasLoaded = true;
}

SpritePtr ImageUtil::Find(std::string_view imageName) {
  if (!imageCache.contains(imageName)) LoadAll();
  const auto found = imageCache.find(imageName);
  if (found != imageCache.end()) return found->second;
  SpritePtr picture = FindSprite(imageName);
  // Kept under the full path, so the next lookup hits the cache. A failure is not remembered and
  // is searched for again each time.
  if (picture) AddSprite(std::string(imageName), picture);
  return picture;
}

SpritePtr ImageUtil::GetSprite(std::string_view imageName) {
  SpritePtr sprite = Find(imageName);
  if (!sprite) {
    ReportFault(fmt::format("在Images文件夹下面没有找到:{}的图片资源,尝试更新图片资源或者检查是否资源丢失",
                            imageName));
  }
  return sprite;
}

void ImageUtil::SetSprite(Ref<Picture> image, std::string_view spriteName) {
  image->sprite = GetSprite(spriteName);
}

// The result points into atlasMapCache, so it must not be held across a load, which clears that
// list.
const std::vector<SpritePtr>* ImageUtil::GetSpritesAt(std::string_view folderName) {
  const auto found = std::ranges::find(atlasMapCache, folderName, &AtlasMap::mAtalsName);
  return found == atlasMapCache.end() ? nullptr : &found->Sprites();
}

// Walks namesInOrder because the map is sorted by text and would put "run10" before "run2".
std::vector<SpritePtr> ImageUtil::GetSpriteWithPrefix(std::string_view prefix) {
  LoadAll();
  std::vector<SpritePtr> sprites;
  for (const std::string& name : namesInOrder) {
    if (name.starts_with(prefix)) sprites.push_back(imageCache[name]);
  }
  return sprites;
}

// The second value is true only for a new name. Adding x, y and x again leaves the order x, y,
// with x now giving the later sprite.
void ImageUtil::AddSprite(const std::string& spriteName, SpritePtr sprite) {
  if (imageCache.insert_or_assign(spriteName, std::move(sprite)).second) namesInOrder.push_back(spriteName);
}

}  // namespace tamber
