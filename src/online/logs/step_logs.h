#pragma once

// Three reports of how far a device gets through start-up. All are retired, and only their entries are live.

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class WebRequest;
}

namespace tamber {

class StepLoggerManager : public engine::Component {
 public:
  /// Made on first use.
  static engine::Ref<StepLoggerManager> Instance();

  /// Only says that the step log is retired.
  void SendStep(int step);
  void SaveStepSaved(int step);
  bool IsStepSend(int step) const;

  int version = 0;

 private:
  void WhenCreated() override;
  std::string StepKey(int step) const;

  static inline engine::Ref<StepLoggerManager> _instance;
};

/// A gate that opens once for each value of the server's app-log flag.
class DevieceLogManager {
 public:
  static DevieceLogManager& instance();

  /// The server no longer takes steps.
  void sendStepLog(int /*step*/) {}
  bool NeedSendStep();
  /// Closes the gate for the flag that NeedSendStep last read.
  void SendStartGameStep();

  int curFlag = -1;
};

/// Posts one step to the user server and then destroys its object.
class NetLoader : public engine::Component {
 public:
  static void Describe(engine::Fields<NetLoader>& fields);

  void startSendLog(int step) { Run(doSendStepLogMsg(step)); }
  /// From 0 to 1; 0 without a request and after a failure.
  float getLoadPecent() const;
  void destroyThis() { Object().Destroy(); }

  /// Empty for the user server's own endpoint.
  std::string msgSendURL;

 private:
  void WhenCreated() override { Object().KeepAcrossScenes(); }
  engine::Routine doSendStepLogMsg(int step);

  std::shared_ptr<engine::WebRequest> www;
};

}  // namespace tamber
