/*
 * Starts a run without the menus and turns the road towards a chosen theme by writing to
 * MapManager's own state.
 */
#include "playtest/run/detour.h"

#include "gameflow/master.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"

namespace tamber {

void StartBareRun(Playtest& test) {
  test.game.runOnly = true;
  test.Start();
  test.WaitFor("the run to begin", Master::IsRunning);
}

int ThemeCount() { return int(MapManager::Instance()->mapRandom->mapContentArrList.size()); }

// Theme 1 changes nothing; theme 2 sets SceneID to 1 and theme 3 sets it to 2.
void DetourToTheme(int theme) {
  if (theme == 1) return;
  MapManager& chain = *MapManager::Instance();
  // The transition is chosen by where the run comes from.
  chain.mapRandom->SceneID = theme == 2 ? 1 : 2;
  chain.themeId = theme;
  chain.ShowTranslateMap();
}

void ReviveBareRun(Playtest& test) {
  test.Wait(1);
  test.Press(engine::Key::R);
}

}  // namespace tamber
