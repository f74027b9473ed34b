/*
 * Runs a frame as a fixed sequence of engine hooks and Lifecycle passes, and handles pausing and
 * shutdown. Hooks, posted calls and flags share one FrameState. Hooks and posted calls run
 * guarded.
 */
#include "engine/scene/frame.h"

#include "engine/core/simulation_clock.h"
#include "engine/core/workers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_task.h"

namespace engine {

namespace {

struct FrameState {
  // Sized by Commit, which must therefore stay the last Phase.
  std::vector<void (*)()> hooks[static_cast<int>(Phase::Commit) + 1];
  std::vector<std::function<void()>> posted;
  double nextFixedStep = kStepSeconds;
  bool paused = false;
  bool quitRequested = false;
};

FrameState& State() {
  static FrameState& state = *new FrameState;
  return state;
}

void RunHooks(Phase phase) {
  const auto& hooks = State().hooks[static_cast<int>(phase)];
  // By index: a hook may be the first user of another system.
  for (size_t i = 0; i < hooks.size(); ++i) Guarded("frame hook", *hooks[i]);
}

// Catches up with game time, so a frame may hold no fixed step or several. If game time moves 1/30
// s the loop runs twice; at 1/120 s it runs in every other frame.
void RunFixedSteps() {
  for (; HasReached(ExactGameTime(), State().nextFixedStep); State().nextFixedStep += 1.0 / 60) {
    Lifecycle::Step(Lifecycle::Pass::Fixed);
  }
}

}  // namespace

void AddFrameHook(Phase phase, void (*hook)()) { State().hooks[static_cast<int>(phase)].push_back(hook); }

void Post(std::function<void()> call) { State().posted.push_back(std::move(call)); }

void StepFrame() {
  AdvanceClock();
  AdvanceSceneLoad();
  Lifecycle::StartNewComponents();
  // The list is taken out first, so a call posted by one of these waits for the next frame.
  for (const auto& call : std::exchange(State().posted, {})) Guarded("posted call", call);
  RunHooks(Phase::Input);
  RunHooks(Phase::Pointer);
  RunFixedSteps();
  RunHooks(Phase::Physics);
  Lifecycle::Step(Lifecycle::Pass::Frame);
  RoutineTask::ResumeDue();
  RunHooks(Phase::Animation);
  Lifecycle::Step(Lifecycle::Pass::Late);
  RunHooks(Phase::Visibility);
  Lifecycle::EndFrame();
  RunHooks(Phase::Commit);
}

void SetPaused(bool paused) {
  if (paused == std::exchange(State().paused, paused)) return;
  Lifecycle::TellPaused(paused);
  // Commits at once on either change instead of waiting for the next frame to end.
  RunHooks(Phase::Commit);
}

bool IsPaused() { return State().paused; }

void RequestQuit() { State().quitRequested = true; }

bool QuitRequested() { return State().quitRequested; }

// Components hear of quitting while the scene still exists. The commit follows destruction so that
// it includes what those callbacks wrote.
void Shutdown() {
  Lifecycle::TellQuitting();
  Lifecycle::DestroyScene(/*evenKept=*/true);
  Lifecycle::EndFrame();
  RunHooks(Phase::Commit);
  JoinWorkers();
}

}  // namespace engine
