/*
 * Pushes a panel's positive page id on a shared stack when the panel is enabled and takes it off
 * when it is disabled. The manager reports each push to the platform SDK, and after each push or
 * removal hands the id now on top to the payment SDK.
 */
#include "online/logs/log_page.h"

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LogPage)
ENGINE_COMPONENT(LogPageManager)

void LogPage::Describe(Fields<LogPage>& fields) {
  fields.Add("pageId", &LogPage::pageId);
  fields.Add("CN_Name", &LogPage::CN_Name);
}

void LogPage::WhenEnabled() {
  if (pageId <= 0) return LogError(Object().name + " 的界面ID设置为非正数，请检查预制体脚本设置");
  if (const auto manager = LogPageManager::Instance()) manager->Add(pageId);
}

void LogPage::WhenDisabled() {
  // WhenEnabled never pushes such an id, so there is nothing to take off.
  if (pageId <= 0) return;
  if (const auto manager = LogPageManager::Instance()) manager->Remove(pageId);
}

Ref<LogPageManager> LogPageManager::Instance() {
  if (!_instance) _instance = FindInScene<LogPageManager>();
  if (!_instance) LogError("你没有挂载LogPageManager对象");
  return _instance;
}

void LogPageManager::WhenCreated() {
  _instance = this;
  Object().KeepAcrossScenes();
}

void LogPageManager::Add(int pageId) {
  pages.push_back(pageId);
  SetCurTopPage(pageId);
  if (!mLogCls) mLogCls = TovarinSDK::GetSDKJavaClass();
  mLogCls.Call("writePageLog", pageId);
}

void LogPageManager::Remove(int pageId) {
  // With pages 3, 5, 3, removing 3 leaves 5, 3, so 3 stays on top.
  if (const auto found = std::ranges::find(pages, pageId); found != pages.end()) pages.erase(found);
  SetCurTopPage(pages.empty() ? 0 : pages.back());
}

void LogPageManager::SetCurTopPage(int pageId) {
  _curTopPage = pageId;
  // The id is stored before this check, so TopPageId is right even where no payment class is used.
  if (!Env().IsAndroid() || !PaymentSDK::useGameCenter()) return;
  if (!mPayCls) mPayCls = NativeClass::Find("com.tovr.PaymentSdkV2.PaymentTov");
  SetMapId();
}

void LogPageManager::SetMapId() const {
  if (!mPayCls) return;
  mPayCls.Call("setMapid", _curTopPage);
  Log::d("SetMapId : " + std::to_string(_curTopPage));
}

}  // namespace tamber
