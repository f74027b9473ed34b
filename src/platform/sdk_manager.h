#pragma once

#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "platform/sdk_instance.h"

namespace tamber {

enum class SDKType { None, Qihoo, Baidu, QQ, PPS, AnZhi, Momo, LeTV, Lenvov, MI };
ENGINE_ENUM(SDKType, None, Qihoo, Baidu, QQ, PPS, AnZhi, Momo, LeTV, Lenvov, MI)

struct SDKFactory {
  static std::unique_ptr<SDKInstance> CreateSDKInstance(SDKType type);
};

/// Turns the build's channel symbol into the game's channel and its adapter.
class SDKManager : public engine::Component {
 public:
  static void Describe(engine::Fields<SDKManager>& fields);
  /// None in a scene without the object "SDKManager".
  static engine::Ref<SDKManager> Instance();
  /// The channel's adapter, or the plain one where there is no manager.
  static SDKInstance& Adapter();
  /// Makes sure that the manager exists and has published the channel symbol, even before its own object has
  /// been created.
  static void Empty() { Instance(); }

  void Initialize();

  static inline engine::Ref<SDKManager> instance;
  /// Never null: the plain adapter until Initialize.
  std::unique_ptr<SDKInstance> sdkInstance = std::make_unique<SDKInstance>();
  /// The adapter for a symbol that fixes none.
  SDKType type = SDKType::None;
  std::string scriptDefineSymbol;

 private:
  void WhenCreated() override;
  void Register();
};

}  // namespace tamber
