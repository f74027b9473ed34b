/*
 * Registers the component and passes the native side's answer about a sent log to the callback
 * held in SendLog's slot.
 */
#include "platform/ios/ios_log_sdk.h"

#include "engine/scene/registry.h"
#include "foundation/log.h"

namespace tamber {

ENGINE_COMPONENT(IOSLogSDK)

void IOSLogSDK::Describe(engine::Fields<IOSLogSDK>& fields) {
  fields.Message("requestSendLogFinished", &IOSLogSDK::requestSendLogFinished);
}

void IOSLogSDK::requestSendLogFinished(const std::string& returnValue) {
  Log::d("requestSendLogFinished returnValue----->" + returnValue);
  onSendLogCallback(returnValue);
}

}  // namespace tamber
