#pragma once

#include <vector>

#include "engine/io/json.h"

// The maker's log SDKs, for Android and for iOS. Records go to "log.jsonl" in the stand-ins' folder, one JSON
// object a line, with its "time", its kind as "record", and its fields named as their setters without "set".
// When the file is full it replaces "log.jsonl.old".

namespace tamber::standins {

class Device;

void InstallLogSdks(Device& device);
void WriteLogRecord(engine::Json record);
/// Those of one kind, such as "death", "consume", "charge" or "page", oldest first.
std::vector<engine::Json> ReadLogRecords(std::string_view kind);

}  // namespace tamber::standins
