#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

// Every test runs in a process of its own, with an empty data folder, the baked content, seed 1 and a fixed
// calendar. It fails if it leaves a fault behind; one that expects faults takes them with engine::TakeFaults.

namespace engine {

void StepFrames(int count);
void StepSeconds(float seconds);
/// False when `done` is still false after that many seconds of simulation.
bool StepUntil(const std::function<bool()>& done, float seconds = 30);

/// A live object from template YAML, under its authored name.
Ref<SceneObject> Spawn(std::string_view yaml);

void PrintTo(const Vector3& vector, std::ostream* stream);

MATCHER_P2(IsNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  return Distance(arg, expected) <= tolerance;
}

}  // namespace engine
