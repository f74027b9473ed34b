/*
 * Turns atlas indexes and whole pictures into shared sprites and finds them by name. The first
 * FindSprite builds one index over the atlases, loading them through LoadAtlas, which keeps its
 * result by path; both live as long as the process. Pixels are not read along with an index: an
 * atlas sprite holds its texture's path until GetTexture needs it. A failed atlas sets
 * someAtlasUnread during that first search, so callers test the flag only after FindSprite has
 * returned.
 */
#include "engine/ui/sprite.h"

#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Vector4 FourNumbers(const Document& node) {
  const std::vector<Document>& items = node.Items();
  // Checked first, as the next line reads items 0 to 3 without looking at the count.
  if (items.size() != 4) node.Fail("needs four numbers");
  return {items[0].Float(), items[1].Float(), items[2].Float(), items[3].Float()};
}

using SpriteIndex = std::map<std::string, SpritePtr, std::less<>>;

/// Set when an atlas's index could not be read, which was reported then: the sprites missing since are
/// likely its own, and reporting each of them would only repeat it.
bool someAtlasUnread = false;

SpriteIndex IndexAtlases() {
  SpriteIndex index;
  for (const std::string& path : ListResources(kAtlasFolder, ".yaml")) {
    const bool read = Guarded("atlas", [&] {
      // Guarded one by one, so that an atlas that throws leaves the others indexed. When two
      // atlases share a sprite name, the one listed later wins.
      for (const SpritePtr& sprite : LoadAtlas(path)) index[sprite->name] = sprite;
    });
    if (!read) someAtlasUnread = true;
  }
  return index;
}

}  // namespace

SpritePtr Sprite::FromContent(const Document& node) {
  // A null or empty value means no sprite and is not reported.
  if (node.IsNull() || node.Text().empty()) return nullptr;
  SpritePtr sprite = FindSprite(node.Text());
  // The rest of the template is still of use, so this is reported rather than thrown.
  if (!sprite && !someAtlasUnread)
    Guarded("sprite", [&] { node.Fail(fmt::format("there is no sprite \"{}\"", node.Text())); });
  return sprite;
}

SpritePtr Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  // Measured before the texture is moved into the sprite below.
  const Rect whole{0, 0, texture->Size().x, texture->Size().y};
  return std::make_shared<Sprite>(
      Sprite{.name = std::move(name), .rect = whole, .texture = std::move(texture)});
}

std::shared_ptr<Texture> Sprite::GetTexture() const {
  // The member is mutable so that a const sprite can keep its texture. A load that gave null is
  // tried again at the next call.
  if (!texture) texture = Texture::Load(texturePath);
  return texture;
}

const std::vector<SpritePtr>& LoadAtlas(std::string_view path) {
  // Never destroyed, and entries are never erased, so the returned references stay valid. An atlas
  // that throws is not stored, and the next call reads it again.
  static auto& atlases = *new std::map<std::string, std::vector<SpritePtr>, std::less<>>;
  if (const auto known = atlases.find(path); known != atlases.end()) return known->second;

  const std::optional<std::string> yaml = ReadResource(path, ".yaml");
  if (!yaml) throw ContentError(fmt::format("{}: there is no such atlas", path));
  const Document index = Document::Parse(*yaml, std::string(path) + ".yaml");
  std::vector<SpritePtr> sprites;
  for (const Document& entry : index["sprites"].Items()) {
    // Written as left, top, width, height: [10, 20, 64, 32] is 64 by 32 pixels with its corner at
    // (10, 20).
    const Vector4 rect = FourNumbers(entry["rect"]);
    const Document* border = entry.Find("border");
    const Document* opaque = entry.Find("opaque");
    const Document* clear = entry.Find("clear");
    sprites.push_back(std::make_shared<Sprite>(Sprite{.name = entry.Key(),
                                                      .rect = {rect.x, rect.y, rect.z, rect.w},
                                                      .border = border ? FourNumbers(*border) : Vector4{},
                                                      .texturePath = std::string(path),
                                                      .opaque = opaque && opaque->Bool(),
                                                      .clear = clear ? FourNumbers(*clear) : Vector4{}}));
  }
  return atlases[std::string(path)] = std::move(sprites);
}

SpritePtr FindSprite(std::string_view name) {
  static const SpriteIndex& index = *new SpriteIndex(IndexAtlases());
  if (const auto found = index.find(name); found != index.end()) return found->second;
  // Only a name with a slash is tried as a path, so a misspelt sprite name does not go looking for
  // a texture. Such a sprite is made anew at each call and has no texturePath.
  if (name.find('/') == name.npos) return nullptr;
  return Sprite::FromTexture(Texture::Load(name), std::string(name));
}

SpritePtr LoadSprite(std::string_view name) {
  SpritePtr sprite = FindSprite(name);
  if (!sprite && !someAtlasUnread) ReportFault(fmt::format("There is no sprite \"{}\"", name));
  return sprite;
}

std::string OwnPicturePath(const Sprite& sprite) {
  if (!sprite.texturePath.starts_with(kAtlasFolder) || sprite.name.empty()) return {};
  return sprite.texturePath + "/" + sprite.name;
}

SpritePtr ShownAlone(const SpritePtr& sprite) {
  const std::string own = sprite ? OwnPicturePath(*sprite) : std::string();
  if (own.empty() || !FindResource(own, ".png")) return sprite;
  auto alone = std::make_shared<Sprite>(*sprite);
  alone->texturePath = own;
  // The copy may carry the atlas's texture, which GetTexture would then return instead of loading
  // the new path. The rectangle moves to the corner because this picture holds nothing but the
  // sprite.
  alone->texture = nullptr;
  alone->rect = {0, 0, sprite->rect.width, sprite->rect.height};
  return alone;
}

}  // namespace engine
