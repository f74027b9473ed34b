/*
 * Sets the shared isLow flag when the component starts: the debug switch comes first, iPhones keep
 * the current value, and other devices are judged by memory or screen width.
 */
#include "roads/loading/quality_manager.h"

#include "engine/core/environment.h"
#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(QualityManager)

void QualityManager::Describe(Fields<QualityManager>& fields) {
  fields.Add("isDebugLow", &QualityManager::isDebugLow);
}

void QualityManager::WhenStarted() {
  constexpr int kEnoughMegabytes = 1200;
  constexpr float kWideScreen = 500;
  Object().KeepAcrossScenes();
  LogInfo("输出QualityManager");
  if (isDebugLow) {
    isLow = true;
  } else if (!Env().IsIPhone()) {
    // Exactly 1200 is not low, 1199 is. A negative value with a screen 480 wide is low.
    const int memory = Env().memoryMegabytes;
    LogInfo(fmt::format("QualityManager:MemorySize:{}", memory));
    // A device that does not report its memory is judged by its screen.
    isLow = memory < 0 ? Env().screenSize.x < kWideScreen : memory < kEnoughMegabytes;
  }
}

}  // namespace tamber
