/*
 * Plays the opening movie and loads the game scene when it ends, or at once if PlayMovie returns
 * false.
 */
#include "roads/loading/start_loading.h"

#include "engine/render/movie.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace tamber {

ENGINE_COMPONENT(StartLoading)

void StartLoading::WhenStarted() {
  constexpr int kGameScene = 1;
  const auto loadGame = [] { engine::LoadScene(kGameScene); };
  if (!engine::PlayMovie("let_2.mp4", {.whenDone = loadGame})) loadGame();
}

}  // namespace tamber
