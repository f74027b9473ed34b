/*
 * Registers, during static initialisation, a function that sets four static fields of DynamicData
 * to zero.
 */
#include "foundation/dynamic_data.h"
#include "support/start_values.h"

namespace tamber::test {
namespace {

void RestoreBase() {
  DynamicData::RunTime = DynamicData::RunDistance = DynamicData::RunScore = DynamicData::UsePropTime = 0;
}

const StartValues base{RestoreBase};

}  // namespace
}  // namespace tamber::test
