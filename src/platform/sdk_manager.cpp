/*
 * Maps the manager's channel symbol to a GameChannel and a store adapter. Register records the
 * manager and publishes the symbol, either from WhenCreated or earlier through Instance.
 * Initialize then looks the symbol up and replaces the plain adapter with the one chosen, which
 * callers reach through Adapter.
 */
#include "platform/sdk_manager.h"

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"

namespace tamber {

ENGINE_COMPONENT(SDKManager)

namespace {

struct Channel {
  std::string_view symbol;
  GameChannel channel = GameChannel::NORMAL;
  /// Absent where the scene decides.
  std::optional<SDKType> adapter;
};

constexpr Channel kChannels[] = {
    {"qihoo", GameChannel::QIHOO, SDKType::Qihoo},
    {"tencent", GameChannel::TENCENT, SDKType::QQ},
    {"tecent", GameChannel::TENCENT, SDKType::QQ},
    {"qq", GameChannel::TENCENT_SPECIAL, SDKType::QQ},
    {"baidu", GameChannel::BAIDU, SDKType::Baidu},
    {"cmmm", GameChannel::CMMM, {}},
    {"baidu2", GameChannel::BaiDu_Special, SDKType::Baidu},
    {"uuc", GameChannel::悠悠村, {}},
    {"pps", GameChannel::PPS, SDKType::PPS},
    {"pure", GameChannel::纯净包, {}},
    {"anzhi", GameChannel::安智包, SDKType::AnZhi},
    {"momo", GameChannel::陌陌包, SDKType::Momo},
    {"letv", GameChannel::乐视, SDKType::LeTV},
    {"lenvov", GameChannel::联想, SDKType::Lenvov},
};

Channel ChannelOf(std::string_view symbol) {
  for (const Channel& row : kChannels) {
    // The whole symbol must match, whatever its case: "BAIDU2" gives BaiDu_Special, not BAIDU. A
    // symbol found in no row falls through to NORMAL with no adapter.
    if (engine::EqualsIgnoringCase(row.symbol, symbol)) return row;
  }
  return {};
}

}  // namespace

void SDKManager::Describe(engine::Fields<SDKManager>& fields) {
  fields.Add("type", &SDKManager::type);
  fields.Add("scriptDefineSymbol", &SDKManager::scriptDefineSymbol);
}

engine::Ref<SDKManager> SDKManager::Instance() {
  if (instance) return instance;
  const auto object = engine::FindObject("SDKManager");
  // Registering here publishes the symbol even if WhenCreated has not run yet; when it does, it
  // registers the same manager again.
  if (const auto found = object ? object->Find<SDKManager>() : nullptr) found->Register();
  return instance;
}

SDKInstance& SDKManager::Adapter() {
  static SDKInstance plain;
  return Instance() ? *instance->sdkInstance : plain;
}

void SDKManager::WhenCreated() {
  Object().KeepAcrossScenes();
  Register();
}

void SDKManager::Register() {
  instance = this;
  GameDataManager::Initialize();
  GameDataManager::setVal(G_DataType::Channel_ScriptDefineSymbol, scriptDefineSymbol);
}

void SDKManager::Initialize() {
  Log::e("scriptDefineSymbol===" + scriptDefineSymbol);
  const Channel row = ChannelOf(scriptDefineSymbol);
  // The row for "cmmm" has no adapter, so `type` decides there. The assignment destroys the former
  // adapter, so a reference taken from Adapter() must not be kept across this call.
  sdkInstance = SDKFactory::CreateSDKInstance(row.adapter.value_or(type));
  GameDataManager::setCurrentChannel(row.channel);
  if (engine::Env().IsAndroid()) sdkInstance->Init();
}

}  // namespace tamber
