/*
 * Keeps marks of start-up steps and posts a single step to a server. StepLoggerManager stores its
 * marks in the preferences, DevieceLogManager stores its gate through PlayerUtils, and NetLoader
 * sends a web form; the three do not call one another.
 */
#include "online/logs/step_logs.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/native.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "platform/server_hosts.h"

namespace tamber {

using namespace engine;

namespace {

std::string GateKey(int flag) { return fmt::format("appLog_{}", flag); }

}  // namespace

ENGINE_COMPONENT(StepLoggerManager)
ENGINE_COMPONENT(NetLoader)

Ref<StepLoggerManager> StepLoggerManager::Instance() {
  if (!_instance) _instance = FindInScene<StepLoggerManager>();
  // The new object's WhenCreated is what sets _instance. Without that assignment the return below
  // would hand back an empty reference.
  if (!_instance) SceneObject::Create("StepLoggerManager")->Add<StepLoggerManager>();
  return _instance;
}

void StepLoggerManager::WhenCreated() {
  _instance = this;
  Object().KeepAcrossScenes();
}

void StepLoggerManager::SendStep(int /*step*/) {
  LogError("StepLoggerManager的调用游戏可以取消了，2017年7月18日10:35:11");
}

std::string StepLoggerManager::StepKey(int step) const {
  return fmt::format("Step_Logger_{}{}", step, version);
}

void StepLoggerManager::SaveStepSaved(int step) { Prefs().SetInt(StepKey(step), 1); }

bool StepLoggerManager::IsStepSend(int step) const { return Prefs().Int(StepKey(step)) == 1; }

DevieceLogManager& DevieceLogManager::instance() {
  static DevieceLogManager manager;
  return manager;
}

bool DevieceLogManager::NeedSendStep() {
  // A stored flag of "3" makes the key "appLog_3", and the gate is open until a value above 0 is
  // saved there. With no stored flag curFlag keeps its last value, at first -1.
  if (const std::string flag = PlayerUtils::GetString("appLog"); !flag.empty())
    curFlag = ParseInt(flag).value_or(0);
  return ParseInt(PlayerUtils::GetString(GateKey(curFlag))).value_or(0) <= 0;
}

void DevieceLogManager::SendStartGameStep() { PlayerUtils::Save(GateKey(curFlag), "1"); }

void NetLoader::Describe(Fields<NetLoader>& fields) { fields.Add("msgSendURL", &NetLoader::msgSendURL); }

float NetLoader::getLoadPecent() const { return www && www->Error().empty() ? www->Progress() : 0; }

Routine NetLoader::doSendStepLogMsg(int step) {
  WebForm form;
  form.Add("type", step).Add("imei", DeviceId()).Add("name", Env().deviceModel).Add("app_id", "225");
  if (Env().IsAndroid())
    Log::d("pkgName : " + NativeClass::Find(NativeClass::kActivity).Call("getPackageName").Text());
  // The member lets getLoadPecent follow the progress, while the local copy keeps this request
  // alive across the wait.
  const auto request = www = WebRequest::Post(
      msgSendURL.empty() ? ServerHosts::user + "/game/addAppLog" : msgSendURL, form, kReplyCap);
  co_await Finished(request);
  Log::d(request->Error().empty() ? request->Text() : request->Error());
  Log::d(fmt::format("sendLogOver{}", step));
  // Reached after a failed request too, so the object does not outlive its one attempt.
  destroyThis();
}

}  // namespace tamber
