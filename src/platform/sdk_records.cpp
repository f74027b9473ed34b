/*
 * Writes one rank entry to the debug log, leaving out `mySelf`.
 */
#include "platform/sdk_records.h"

#include <fmt/core.h>

#include "foundation/log.h"

namespace tamber {

void TovarinUserInfo::LogShow() const {
  Log::d(fmt::format("nickName:{} userId:{} rank:{} score:{}", nickName, userId, rank, score));
}

}  // namespace tamber
