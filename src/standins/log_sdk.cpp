/*
 * Simulates the log SDKs of Android and iOS, which build a record step by step and then send it.
 * Both platforms share one record in memory: the start call replaces it, the setters add fields,
 * and the send call writes it to the log file and answers the game. The order start, set, send
 * therefore matters, and two records cannot be built side by side. Page and error logs are written
 * in a single call and leave that record alone.
 */
#include "standins/log_sdk.h"

#include <filesystem>

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "platform/ios/ios_sdk.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "standins/device.h"
#include "standins/settings.h"
#include "standins/stored_state.h"

namespace tamber::standins {

using engine::Json;

namespace {

constexpr std::string_view kLogClass = "com.tovr.gamecenter.sdk.offline.api.LogAPI";
constexpr std::pair<int, const char*> kKinds[] = {{1, "death"},  {2, "consume"},  {3, "charge"},
                                                  {5, "output"}, {6, "snapshot"}, {7, "click"},
                                                  {8, "page"},   {10, "shown"}};

std::string LogPath() { return StateFolder() + "/log.jsonl"; }

Json StartRecord(int type) {
  for (const auto& [number, kind] : kKinds) {
    if (number == type) return Json::Object({{"record", kind}});
  }
  // A type without a name keeps its number: 3 is recorded as "charge", but 4 as 4.
  return Json::Object({{"record", type}});
}

}  // namespace

void WriteLogRecord(Json record) {
  const std::string line = record.Set("time", engine::DateTime::Now().Format()).Write() + "\n";
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(LogPath(), error);
  // A missing file sets `error` and skips the renaming. With a limit of 64 the file may hold 65536
  // bytes: at 65500 a line of 100 would pass that, so the file is renamed and the line starts a
  // new one. The 64-bit factor keeps a large limit from overflowing.
  if (!error && int64_t(size + line.size()) > Settings::Int("server.log_kilobytes") * int64_t{1024}) {
    engine::RenameFile(LogPath(), LogPath() + ".old");
  }
  engine::AppendToFile(LogPath(), line);
}

std::vector<Json> ReadLogRecords(std::string_view kind) {
  std::vector<Json> records;
  // The older file is read first, which keeps the records in order. A file that does not exist
  // counts as empty.
  for (const std::string& path : {LogPath() + ".old", LogPath()}) {
    for (const std::string& line : engine::Split(engine::ReadFile(path).value_or(""), '\n')) {
      if (Json record = Json::Parse(line); record["record"].Text() == kind)
        records.push_back(std::move(record));
    }
  }
  return records;
}

void InstallLogSdks(Device& device) {
  const auto record = std::make_shared<Json>();
  const auto start = [record](const Arguments& call) { *record = StartRecord(call[0].Int()); };
  const auto setter = [record](std::string_view prefix) {
    return [record, prefix](const Arguments& call) {
      // Cutting the prefix gives both platforms the same field: "setLevel" and "_LogSDK_SetLevel"
      // both become "Level". The prefix is a view of a string literal, so keeping it in the
      // handler is sound.
      record->Set(call.name.substr(prefix.size()), call[0].Text());
    };
  };
  const auto send = [record](const Arguments& call, const char* receiver, const std::string& message) {
    WriteLogRecord(*record);
    Answer(call.name, receiver, message, R"({"status":1})");
  };

  device.Method(kLogClass, "initLogT", start);
  device.Method(kLogClass, "set*", setter("set"));
  // On Android the call's last argument names the message for the answer; on iOS the name is
  // fixed.
  device.Method(kLogClass, "sendLogT",
                [send](const Arguments& call) { send(call, TovarinManager::kObjectName, call.LastText()); });
  device.Entry("_LogSDK_InitLog", start);
  device.Entry("_LogSDK_Set*", setter("_LogSDK_Set"));
  device.Entry("_LogSDK_SendLog",
               [send](const Arguments& call) { send(call, IOSSDK::kObjectName, "requestSendLogFinished"); });

  device.Method(TovarinSDK::kClassName, "writePageLog", [](const Arguments& call) {
    // The same kind that a record of type 10 gets, so both are read back together.
    WriteLogRecord(Json::Object({{"record", "shown"}, {"page", call[0].Int()}}));
  });
  device.Method(TovarinSDK::kClassName, "recordErrorLog", [](const Arguments& call) {
    WriteLogRecord(Json::Object({{"record", "error"}, {"text", call[0].Text()}}));
  });
  device.Method("com.tovr.PaymentSdkV2.PaymentTov", "setMapid", Accept);
}

}  // namespace tamber::standins
