/*
 * Loads adverts for other apps, downloads their pictures and shows them on buttons and a detail
 * page. PromotionManager::Initialize fills `data` from the SDK, or from `testData` in the editor,
 * and starts the downloads. A PromotionBtn gets its own entry whenever it is enabled: one from the
 * SDK or, in the editor, a finished one from the manager, which then downloads its pictures. Those
 * land in a shared PromotionDataVO that manager, button and detail page hold together. A tap ends
 * in OpenUrl, either directly or by way of PromotionDetailUI.
 */
#include "shop/adverts/promotion.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/document.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/math/random.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PromotionManager)
ENGINE_COMPONENT(PromotionBtn)
ENGINE_COMPONENT(PromotionDetailUI)

namespace {

constexpr int kRunsBeforePromotion = 2;
constexpr int kMostSamples = 2;
/// Anything narrower is a server's placeholder.
constexpr int kLeastPictureWidth = 33;

/// A WebRequest speaks only http and https, so no address can name a local file.
Routine FetchPicture(std::string address, std::shared_ptr<Texture>* picture, CallBack_Void arrived) {
  // A failed request and an answer that PictureIn refuses both use up an attempt. After the third,
  // the coroutine ends with the picture left as it was and `arrived` uncalled.
  for (int attempt = 0; attempt < PromotionManager::ERROR_COUNT; ++attempt) {
    const auto request = WebRequest::Get(address, kPictureCap);
    co_await Finished(request);
    if (const auto fetched = PromotionManager::PictureIn(request->Error(), request->Bytes())) {
      *picture = fetched;
      arrived();
      co_return;
    }
  }
}

}  // namespace

std::shared_ptr<Texture> PromotionManager::PictureIn(const std::string& error, const std::string& bytes) {
  if (!error.empty()) return nullptr;
  try {
    const auto picture = Texture::FromImage(bytes);
    return picture->Width() >= kLeastPictureWidth ? picture : nullptr;
  } catch (const ContentError&) {
    // Bytes that are no image count as a failed download, so FetchPicture can try again.
    return nullptr;
  }
}

std::string PromotionDataVO::ToString() const { return fmt::format("link:{} id:{}", download_link, id); }

void PromotionManager::Describe(Fields<PromotionManager>& fields) {
  fields.Add("testData", &PromotionManager::testData);
}

void PromotionManager::WhenCreated() {
  instance = this;
  Object().KeepAcrossScenes();
}

void PromotionManager::Initialize() {
  // The exchange comes last, so that a call off iOS or before enough runs does not mark the load
  // as begun. Once it is marked, further calls return here.
  if (!DataController::IsIos() || !CheckIsPromotion() || std::exchange(isLoadData, true)) return;
  if (Env().IsEditor()) return LoadDataCallback2(testData);
  AdvertSdk::current->RequestPromotions(
      false, 1, WhileAlive([this](const auto& list) {
        // A failed request clears the mark, so a later Initialize can ask again; an empty list
        // counts as an answer.
        isLoadData = list.has_value();
        if (!list) return;
        LoadDataCallback(*list);
        LogInfo(fmt::format("Initilize All! _list.Count = {}", list->size()));
      }));
}

// The count must exceed kRunsBeforePromotion: at 2 the answer is false, at 3 it is true.
bool PromotionManager::CheckIsPromotion() {
  Is_ShowPromotion = DataController::instance->GetEnterGameCount() > kRunsBeforePromotion;
  return Is_ShowPromotion;
}

void PromotionManager::LoadDataCallback(const std::vector<PromotionEntry>& list) {
  if (list.empty()) return LogInfo("wrong");
  data.clear();
  for (const PromotionEntry& entry : list) data.push_back(std::make_shared<PromotionDataVO>(entry));
  // DownImg gets its own copy of the list, whose shared entries outlive a later clearing of
  // `data`.
  Run(DownImg(data));
}

void PromotionManager::LoadDataCallback2(const std::string& json) {
  Json samples = Json::Parse(json);
  if (samples.Count() == 0) return LogInfo("内推数据为空");
  while (samples.Count() > kMostSamples) samples.RemoveAt(Random().Int(0, samples.Count()));
  std::vector<PromotionEntry> list;
  for (const Json& sample : samples.Items()) {
    list.push_back({sample["id"].Int(), sample["title"].Text(), sample["description"].Text(),
                    sample["download_link"].Text(), sample["icon"].Text(), sample["img"].Text(),
                    sample["banner"].Text()});
  }
  LoadDataCallback(list);
}

Routine PromotionManager::DownImg(std::vector<Entry> entries) {
  const CallBack_Void nobody;
  for (const Entry& entry : entries) co_await DownImgLater(entry, nobody);
}

// `entry` is held by value because FetchPicture writes through pointers to its textures while it
// waits. The large picture comes last, and isDone is set even when downloads have failed.
Routine PromotionManager::DownImgLater(Entry entry, CallBack_Void callback) {
  co_await FetchPicture(entry->icon, &entry->iconTexture, callback);
  co_await FetchPicture(entry->banner, &entry->bannerTexture, callback);
  co_await FetchPicture(entry->img, &entry->imgTexture, callback);
  entry->isDone = true;
}

void PromotionManager::StartDownImg(Entry entry, CallBack_Void callback) {
  dataVO = entry;
  Run(DownImgLater(std::move(entry), std::move(callback)));
}

// Filters a copy, so `data` stays whole. An entry whose banner failed is ruled out for BANNER but
// can still be drawn for ICON; with `hasDetail` it needs the large picture too.
PromotionManager::Entry PromotionManager::GetPromontion(PromotionType type, bool hasDetail) const {
  std::vector<Entry> ready = data;
  std::erase_if(ready, [&](const Entry& entry) {
    return !entry->isDone || !entry->Face(type) || (hasDetail && !entry->imgTexture);
  });
  if (ready.empty()) return nullptr;
  return ready[ready.size() == 1 ? 0 : Random().Int(0, int(ready.size()))];
}

void PromotionManager::OpenUrl(int position, const Entry& entry) {
  if (!entry) return;
  LogInfo(fmt::format("内推打开{} {} {}", entry->download_link, position, entry->id));
  entry->clickEvent(position);
}

void PromotionBtn::Describe(Fields<PromotionBtn>& fields) {
  fields.Add("btn", &PromotionBtn::btn);
  fields.Add("img", &PromotionBtn::img);
  fields.Add("pos", &PromotionBtn::pos);
  fields.Add("btnType", &PromotionBtn::btnType);
  fields.Add("hasDetail", &PromotionBtn::hasDetail);
  fields.Message("OnBtnClick", &PromotionBtn::OnBtnClick);
}

void PromotionBtn::WhenEnabled() {
  if (DataController::IsIos() && PromotionManager::instance) Init();
}

void PromotionBtn::Init() {
  // Hidden first, since the former picture would otherwise stay on show until the new one arrives.
  btn->Object().SetActive(false);
  LogInfo("PromotionBtn Init");
  if (!Env().IsEditor())
    return AdvertSdk::current->RequestPromotions(true, 0, {this, &PromotionBtn::OnPromotions});
  if (const auto entry = PromotionManager::instance->GetPromontion(btnType, hasDetail)) Download(entry);
}

void PromotionBtn::OnPromotions(const std::optional<std::vector<PromotionEntry>>& list) {
  // The button asks the SDK without going through Initialize, so the number of runs is tested
  // here.
  if (list && !list->empty() && PromotionManager::instance->CheckIsPromotion()) {
    Download(std::make_shared<PromotionDataVO>(list->front()));
  }
}

void PromotionBtn::Download(PromotionManager::Entry entry) {
  data = std::move(entry);
  PromotionManager::instance->StartDownImg(data, {this, &PromotionBtn::OnPicture});
}

// Called after each picture that arrives, in the order icon, banner, large one. A BANNER button
// thus finds no face at the icon's call and shows itself at the banner's.
void PromotionBtn::OnPicture() {
  LogInfo("Down Image Complete");
  if (const auto& picture = data->Face(btnType)) {
    img->SetTexture(picture);
    btn->Object().SetActive(true);
  }
  AdvertSdk::current->LogPromotionShown(int(pos), data->id);
}

void PromotionBtn::OnBtnClick() {
  if (hasDetail) return PromotionDetailUI::OpenUI(pos, data);
  PromotionManager::OpenUrl(int(pos), data);
}

void PromotionDetailUI::Describe(Fields<PromotionDetailUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("img", &PromotionDetailUI::img);
  fields.Message("OnClickOpen", &PromotionDetailUI::OnClickOpen);
  fields.Message("OnClose", &PromotionDetailUI::OnClose);
}

void PromotionDetailUI::OpenUI(PromotionPos position, PromotionManager::Entry entry) {
  UIManager::instance->ShowPanel(Name, 0)->Find<PromotionDetailUI>()->SetData(position, std::move(entry));
}

void PromotionDetailUI::Close() { UIManager::instance->HidePanel(Name, true); }

void PromotionDetailUI::SetData(PromotionPos position, PromotionManager::Entry entry) {
  pos = position;
  data = std::move(entry);
  // A tap may come before the large picture, which is downloaded last; the panel then keeps the
  // picture it has.
  if (data && data->imgTexture) img->SetTexture(data->imgTexture);
}

void PromotionDetailUI::OnClickOpen() {
  PromotionManager::OpenUrl(int(pos), data);
  Close();
}

}  // namespace tamber
