/*
 * Advances the simulation by whole frames, turning seconds into a rounded frame count, so that
 * waits do not depend on real time.
 */
#include "support/scene_test.h"

#include <fmt/core.h>

namespace engine {

void StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void StepSeconds(float seconds) { StepFrames(RoundToInt(seconds / kStepSeconds)); }

bool StepUntil(const std::function<bool()>& done, float seconds) {
  // `done` is asked before each frame, so none is stepped if it already holds.
  for (int left = RoundToInt(seconds / kStepSeconds); left > 0 && !done(); --left) StepFrame();
  return done();
}

Ref<SceneObject> Spawn(std::string_view yaml) {
  static int count = 0;
  const Ref<SceneObject> source = DefineTemplate(fmt::format("spawned/{}", ++count), yaml);
  source->SetParent(nullptr, Keep::LocalPose);
  return source;
}

void PrintTo(const Vector3& vector, std::ostream* stream) {
  *stream << fmt::format("({}, {}, {})", vector.x, vector.y, vector.z);
}

}  // namespace engine
