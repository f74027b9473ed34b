#include "support/start_values.h"

namespace tamber::test {
namespace {

void RestoreBase() {}

const StartValues base{RestoreBase};

}  // namespace
}  // namespace tamber::test
