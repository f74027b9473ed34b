#include "events/drops/item_drop_mgr.h"
#include "support/start_values.h"

namespace tamber::test {
namespace {

void RestoreGame() {
  // An unanswered question for the last toy card ends here, as the screen that asked is gone.
  ItemDropMgr::ServerCallback(false);
  ItemDropMgr::LevelInit();
  ItemDropMgr::InitActivity(0);
}

const StartValues game{RestoreGame};

}  // namespace
}  // namespace tamber::test
