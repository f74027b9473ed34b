#pragma once

#include <functional>

namespace engine {

/// Where the engine's own systems take their turn in a frame, in order.
enum class Phase {
  Input,       ///< latch input; deliver web answers and native messages
  Pointer,     ///< the interface reacts to the pointer
  Physics,     ///< after FixedStep, before Step
  Animation,   ///< clips, tweens, particles and sound: after routines, before LateStep
  Visibility,  ///< after LateStep
  Commit,      ///< after destruction: the frame's writes reach the disk
};

/// For good. A system adds its hook when it is first used.
void AddFrameHook(Phase phase, void (*hook)());
/// Runs once, at the start of the next frame, in the order posted.
void Post(std::function<void()> call);

/// Advances the simulation by one step of 1/60 s. It never draws.
void StepFrame();

/// Tells every created component on an active object.
void SetPaused(bool paused);
bool IsPaused();
void RequestQuit();
bool QuitRequested();
/// Sends WhenQuitting, destroys every object and commits.
void Shutdown();

}  // namespace engine
