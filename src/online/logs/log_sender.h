#pragma once

#include <optional>
#include <span>

#include "engine/io/json.h"
#include "engine/io/native.h"
#include "engine/scene/component.h"
#include "foundation/game_event.h"
#include "online/logs/pay_log_info.h"
#include "ui/purchase/pay_pos_custom.h"

namespace tamber {

class Item;
class TovarinManager;

/// Death, consume, charge, output, snapshot, click, page jump and page shown.
enum class _LogType {
  死亡日志 = 1,
  消费日志 = 2,
  计费日志 = 3,
  产出日志 = 5,
  临时日志 = 6,
  点击日志 = 7,
  页面跳转日志 = 8,
  界面展示日志 = 10
};
using LogType_1 = _LogType;

/// Turns moments of the game into records of the log SDK. It sits on the SDK root object. Without a network
/// only page jumps are recorded.
class LogSender : public engine::Component {
 public:
  // What the panels call. These two do nothing before the SDK root exists.
  /// A button press is (false, the panel's name, the button's name, a remark).
  static void SendPageLog(bool isPage, const std::string& from, const std::string& to,
                          const std::string& mark);
  /// The death record, from the run's values on the blackboard.
  static void sendPlayLog(bool isSuccess);

  /// Comes just before a purchase or a spend.
  static void SaveIntentPayInfo(PayReason reason, int itemId, int itemLevel, int param2, PayPos path,
                                std::string extra);
  static void SaveIntentPayInfo(PayReason reason, int itemId, int itemLevel, int param2, PayPosCustom path,
                                std::string extra);
  static const PayLogInfo& LastPayInfo() { return curPayLog; }
  /// -9999 outside a run.
  static int CurLevel();
  static int MaxLevel();

  /// Once, after the SDK bridge has started.
  void Initialize();

  void sendPlayLog(int code);
  void SendStartGameLog();
  /// An `itemId` of 0 or less stands for the pay intent's item.
  void sendConsumeLog(int cost, int costItemId, int itemId);
  void sendPaymentLog(int chargeId);
  void SendCollectInfo(std::span<const Item* const> items, int type);
  void SendCollectInfo(const Item& item, int type);
  void SendTmpLog(int type, int level, int getPetId, std::span<const Item* const> items);
  void SendDebugLog(bool page, int uniqueId, const std::string& param);
  void OnPageChangeEvent(const std::string& from, const std::string& to, const std::string& mark);

  /// The pay intent as one text. It warns when nobody has saved a new intent since the last one.
  std::string getExtraData();
  /// The server's switch for a type. Records are sent whatever it says.
  bool CanSendLog(_LogType type) const;
  bool IsHaveInternet() const;

  void onGotInitLog(const std::string& data);
  void OnItemCountListener(const std::any& sender, const GameEvent& evt);
  void OnPayResult(int requestCode, int resultCode, int chargeId, bool alreadyAddToUserData);
  /// The log SDK wants a method to answer to. The answer is of no use to the game.
  void OnSendLogResult(const std::string& /*result*/) {}

  static void Describe(engine::Fields<LogSender>& fields);

  static inline engine::Ref<LogSender> instance;
  /// One switch for each record type from 1 on; empty until the server has answered.
  std::vector<int> logsFlag;

 private:
  void WhenCreated() override;
  void WhenDestroyed() override;

  void InitLog(_LogType type);
  template <class Value>
  void CallMethod(std::string_view method, const Value& param);
  void SendLog(_LogType type);
  static std::string ParseHeroId(bool isGaming);

  static inline PayLogInfo curPayLog;
  engine::Ref<TovarinManager> tovarinManager;
  engine::NativeClass mJavaClass, mLogJavaCls;
  /// The record in the making, for the trace.
  engine::Json logData;
  float lastTime = 0;
  std::optional<PayLogInfo> lastPayInfo;
};

}  // namespace tamber
