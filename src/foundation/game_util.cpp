/*
 * Small helpers without state of their own: layers go through QuarnTransformUtil, page visits
 * through PlayerUtils.
 */
#include "foundation/game_util.h"

#include "foundation/inhouse/quarn_transform_util.h"
#include "foundation/player_utils.h"

namespace tamber {
namespace {

std::string PageKey(std::string_view pageName) { return "enter_" + std::string(pageName); }

}  // namespace

void GameUtil::SetObjectLayer(engine::Ref<engine::SceneObject> object, engine::Layer layer) {
  QuarnTransformUtil::SetLayer(object, layer);
}

// Adds up the weights until the running sum exceeds `p`: with {10, 20, 70}, p = 10 gives index 1
// and p = 100 falls through to 0.
int GameUtil::GetIDByRateArray(const std::vector<int>& rates, int p) {
  int64_t end = 0;
  for (size_t bucket = 0; bucket < rates.size(); ++bucket) {
    end += rates[bucket];
    if (p < end) return static_cast<int>(bucket);
  }
  return 0;
}

bool GameUtil::isFirstEnterPage(std::string_view pageName) {
  return PlayerUtils::GetInt(PageKey(pageName)) == 0;
}

void GameUtil::SaveEnterPage(std::string_view pageName) { PlayerUtils::Save(PageKey(pageName), 1); }

}  // namespace tamber
