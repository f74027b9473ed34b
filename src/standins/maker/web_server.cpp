#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/ui/sprite.h"
#include "standins/device.h"
#include "standins/log_sdk.h"
#include "standins/maker/maker_sdks.h"
#include "standins/maker/maker_server.h"

namespace tamber::standins {

using engine::Json;
using engine::LocalAnswer;
using engine::LocalRequest;
using engine::WebForm;

namespace {

constexpr int kNotFound = 404;

struct Endpoint {
  const char* path;
  std::string (*answer)(MakerServer& server, const WebForm& form);
};

std::string Nothing(MakerServer&, const WebForm&) { return MakerServer::Success(Json::Array()); }
std::string No(MakerServer&, const WebForm&) { return MakerServer::Success(0); }

std::string AddAppLog(MakerServer&, const WebForm& form) {
  WriteLogRecord(Json::Object({{"record", "step"}, {"step", form["type"]}}));
  return MakerServer::Success();
}

const Endpoint kEndpoints[] = {
    {"/bigtamber/getPacksList/", [](auto& server, auto&) { return server.PackageList(); }},
    {"/bigtamber/getAddRank/", [](auto& server, auto&) { return server.RankList(); }},
    {"/bigtamber/getCDKey", [](auto& server, auto& form) { return server.RedeemCode(form["cdkey"]); }},
    {"/bigtamber/getPuzzlePieces", [](auto& server, auto&) { return server.PuzzlePiece(); }},
    {"/bigtamber/getZhengBaiSai", [](auto& server, auto&) { return server.Championship(); }},
    {"/user/updateUser", [](auto& server, auto& form) { return server.Rename(form["nickname"]); }},
    {"/game/addAppLog", AddAppLog},
    // This server runs no activities and sends no physical prizes.
    {"/game/getCollectionData", [](auto&, auto&) { return MakerServer::Refusal(); }},
    {"/activity/*", Nothing},
    {"/bigtamber/isSendShiWu/", No},
    {"/bigtamber/addRewards", No},
};

/// The baker writes each sprite of an atlas as a picture of its own into the atlas's folder, so that an
/// answer reads a small file rather than decoding the whole atlas.
LocalAnswer SpriteAsPng(std::string_view name) {
  const engine::SpritePtr sprite = engine::IsSafeFileName(name) ? engine::FindSprite(name) : nullptr;
  const std::string own = sprite ? engine::OwnPicturePath(*sprite) : std::string();
  if (own.empty()) return {.status = kNotFound};
  std::optional<std::string> png = engine::ReadResource(own, ".png");
  if (!png) return {.status = kNotFound};
  return {.body = std::move(*png)};
}

/// The player's own files come first, so that configuration updates and packages can be tried out.
LocalAnswer ServeFile(const LocalRequest& request) {
  constexpr std::string_view kSprites = "/sprites/", kPng = ".png";
  const std::string& path = request.path;
  if (!engine::IsSafeRelativePath(path.substr(1))) return {.status = kNotFound};
  if (auto bytes = engine::ReadFile(StateFolder() + "/www" + path)) return {.body = std::move(*bytes)};
  if (path == "/225/img_activity.png") return SpriteAsPng("icon_gift");
  if (!path.starts_with(kSprites) || !path.ends_with(kPng)) return {.status = kNotFound};
  return SpriteAsPng(path.substr(kSprites.size(), path.size() - kSprites.size() - kPng.size()));
}

}  // namespace

void InstallWebServer(Device& device, std::shared_ptr<MakerServer> server) {
  for (const Endpoint& endpoint : kEndpoints) {
    device.Serve(endpoint.path, [server, &endpoint](const LocalRequest& request) {
      return LocalAnswer{.body = endpoint.answer(*server, request.fields)};
    });
  }
  device.Serve("/*", ServeFile);
}

}  // namespace tamber::standins
