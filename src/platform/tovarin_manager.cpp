/*
 * Records the root when it is created and starts the platform SDK from there, at once if payments
 * are already initialised, otherwise from the payment manager's result callback. Other code
 * reaches the interface through Ui(), which falls back to a shared silent object whenever no
 * usable services are registered.
 */
#include "platform/tovarin_manager.h"

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "online/logs/log_sender.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

ENGINE_COMPONENT(TovarinManager)

namespace {

UIInf& NoUi() {
  static EmptyGameDataInf empty;
  return empty;
}

}  // namespace

void EmptyGameDataInf::showNotePanel(NOTE_FROM, NOTE_REASON, const std::string&) {
  Log::e("这里需要显示提示框");
}

void TovarinManager::Describe(engine::Fields<TovarinManager>& fields) {
  fields.Add("useGameCenter", &TovarinManager::useGameCenter);
}

engine::Ref<TovarinManager> TovarinManager::Instance() {
  if (!instance) instance = engine::FindInScene<TovarinManager>();
  return instance;
}

bool TovarinManager::isLandscape() { return engine::Env().screenSize.x > engine::Env().screenSize.y; }

UIInf& TovarinManager::Ui() {
  if (!instance || !instance->mUIInf) return NoUi();
  // The raw pointer cannot tell that its component was destroyed, so the stored id is looked up on
  // every call. An empty id marks services that are no component, and these never count as gone.
  const bool gone = instance->uiOwner != Id{} && !Lookup(instance->uiOwner);
  return gone ? NoUi() : *instance->mUIInf;
}

void TovarinManager::RegisterUIInf(UIInf* inf) {
  const auto* owner = dynamic_cast<const engine::Entity*>(inf);
  mUIInf = inf;
  uiOwner = owner ? owner->GetId() : Id{};
}

void TovarinManager::WhenCreated() {
  instance = this;
  if (PaymentManager::isInited) return loadPayLoadResult();
  PaymentManager::onResult = {this, &TovarinManager::loadPayLoadResult};
}

void TovarinManager::loadPayLoadResult() { InitTovarinManager(&NoUi()); }

void TovarinManager::InitTovarinManager(UIInf* inf) {
  // Services registered earlier win; the payment path passes the silent ones, which must not
  // replace them.
  if (!mUIInf) RegisterUIInf(inf);
  Object().KeepAcrossScenes();
  logSender = Object().Find<LogSender>();
  tovarinSDK = Object().Find<TovarinSDK>();
  tovarinSDK->initSDK();
  logSender->Initialize();
}

}  // namespace tamber
