/*
 * Binds message names to the TovarinSDK handlers that answer them, and implements those for the
 * user id, the channel login, links into the game and the activity logo. A link is parsed, its
 * panel and method are looked up in linkPanels and linkHandlers, and the arguments go to the panel
 * once it is shown. The logo's picture and the widget that shows it can arrive in either order:
 * each is kept in a member, and ShowActLogo joins them when both are there.
 */
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/environment.h"
#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/render/texture.h"
#include "engine/ui/picture.h"
#include "foundation/log.h"
#include "foundation/path_config.h"
#include "platform/editor_server.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

using engine::Json;

namespace {

/// The file that `path` really names, links followed, if that lies in the game's image folder.
std::optional<std::string> ResolveImageFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Neither the folder nor the file need be on the disk yet while they are being written.
  const std::string folder =
      fs::weakly_canonical(PathConfig::getDirPath(ConfigType::IMAGE), error).string() + "/";
  if (error) return std::nullopt;
  const std::string file = fs::weakly_canonical(path, error);
  // The slash at the end of the folder matters: without it a sibling such as "image2" would pass
  // for a path inside "image".
  if (error || !file.starts_with(folder)) return std::nullopt;
  // One that is being written is known by the name that it was written under, which the message gives; the
  // disk may still hold an older file under the other.
  for (const std::string& name : {path, file}) {
    if (engine::FileExists(name)) return name;
  }
  return std::nullopt;
}

// A file that cannot be read is passed on as empty bytes. On ContentError the file is removed, so
// a broken picture does not stay on the disk, and the null result later makes ShowActLogo report a
// failure.
engine::SpritePtr LoadPictureOrDelete(const std::string& file) {
  try {
    return engine::Sprite::FromTexture(
        engine::Texture::FromImage(engine::ReadFile(file, engine::kPictureCap).value_or(""), file));
  } catch (const engine::ContentError&) {
    engine::RemoveFile(file);
    return nullptr;
  }
}

// Entries without a key are skipped, and a repeated key keeps its last text.
LinkArguments ReadLinkArguments(const Json& param) {
  LinkArguments arguments;
  for (const Json& value : param.Items()) {
    if (value.Key().empty()) continue;
    Log::e("key : " + value.Key());
    arguments[value.Key()] = value.Text();
  }
  return arguments;
}

void RefuseLink(const std::string& reason) { Log::e("JumpIntoGameType::--" + reason); }

}  // namespace

// A message is bound to the string, not to the C++ name, so several strings can share a handler
// and a handler can be renamed without touching them.
void TovarinSDK::DescribeMessages(engine::Fields<TovarinSDK>& fields) {
  for (const char* name : {"giveUserReward", "AddItem", "addUserItem"})
    fields.Message(name, &TovarinSDK::giveUserReward);
  for (const char* name : {"LoginQHSuccess", "LoginAZSuccess"})
    fields.Message(name, &TovarinSDK::OnLoginSuccess);
  fields.Message("LeShiLoginStatus", &TovarinSDK::LeShiLoginStatus);
  fields.Message("onGotUid", &TovarinSDK::onGotUid);
  fields.Message("reduceUserItems", &TovarinSDK::reduceUserItems);
  fields.Message("IsCanDoCharge", &TovarinSDK::IsCanDoCharge);
  fields.Message("discount", &TovarinSDK::discount);
  fields.Message("discountForLottery", &TovarinSDK::discountForLottery);
  fields.Message("JumpIntoGameType", &TovarinSDK::JumpIntoGameType);
  fields.Message("activityIconPath", &TovarinSDK::activityIconPath);
}

void TovarinSDK::onGotUid(const std::string& data) {
  // An empty answer keeps the uid that is already known.
  if (data.empty()) return;
  Log::d("onGotUid:" + data);
  uid = data;
}

void TovarinSDK::LeShiLoginStatus(const std::string& status) {
  // Text that is no number gives an empty optional, which is unequal to 1 and so counts as a
  // failed login.
  OnChannelLoginResult(engine::ParseInt(status) == 1);
}

void TovarinSDK::JumpIntoGameType(const std::string& data) {
  Log::d("listen data is" + data);
  const Json link = Json::Parse(data);
  if (!link.Has("pageName")) return;
  const std::string pageName = link["pageName"].Text(), method = link["method"].Text();
  if (link.Has("vector") && !link["vector"].TryInt()) return RefuseLink("the vector is no whole number");
  if (!std::ranges::count(linkPanels, pageName)) return RefuseLink("no link leads to " + pageName);
  // Read before the panel opens, as are the checks above, so a link refused by them changes
  // nothing on the screen.
  const LinkArguments arguments = ReadLinkArguments(link["param"]);

  TovarinManager::Ui().ShowPanel(pageName, link["depth"].Int());
  const engine::Ref<engine::SceneObject> panel = TovarinManager::Ui().getPanel(pageName);
  // A link without a method or arguments only opens its panel.
  if (!panel || arguments.empty() || method.empty()) return;
  if (!std::ranges::count(linkHandlers, method)) return RefuseLink("no link may call " + method);
  Log::d(fmt::format("method {}  {}", method, link["param"].Text()));
  panel->Send(method, arguments);
}

void TovarinSDK::activityIconPath(const std::string& imgPath) {
  const std::optional<std::string> file = ResolveImageFile(imgPath);
  // A path outside the image folder, or one with no file yet, leaves the present logo alone and
  // runs no callback.
  if (!file) return;
  mTexLogoRes = LoadPictureOrDelete(*file);
  ShowActLogo();
}

void TovarinSDK::RegisterActLogo(engine::Ref<engine::Picture> image, bool autoFit, CallBack_Void_B callback) {
  // The three members are set before ShowActLogo, which reads them all. If the picture is already
  // loaded, the callback runs inside this call; otherwise it waits for activityIconPath.
  texActLogo = image;
  isAutoFitActLogo = autoFit;
  OnActLogoLoadResult = std::move(callback);
  if (mTexLogoRes) ShowActLogo();
  if (engine::Env().IsEditor()) EditorServer::DownloadActLogo();
}

void TovarinSDK::ShowActLogo() {
  if (mTexLogoRes && texActLogo) {
    texActLogo->sprite = mTexLogoRes;
    if (isAutoFitActLogo) texActLogo->SetNativeSize();
  }
  // Reports whether there is a picture, even when no widget has been registered to show it. The
  // callback is kept, so each further logo is reported too.
  OnActLogoLoadResult(mTexLogoRes != nullptr);
}

}  // namespace tamber
