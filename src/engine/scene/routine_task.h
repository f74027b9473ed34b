#pragma once

// Private to engine/scene.

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// One running routine, with those nested in it, or one delayed call. Stopping it expires it at once; its
/// frames are freed at the end of the frame, so that it can be stopped from inside.
class RoutineTask : public Entity {
 public:
  static RoutineTask& Start(Component& owner, std::string_view name);
  static void ResumeDue();
  static void FreeEnded();

  RoutineTask(Component& owner, std::string_view name) : name(name), owner(owner) {}

  void RunRoutine(Routine routine);
  /// Without an interval it is called once.
  void ScheduleCall(float delay, std::optional<float> repeatInterval, std::function<void()> function);
  void Stop() { Expire(); }
  bool IsCall() const { return call != nullptr; }

  const std::string name;

 private:
  friend class Routine;

  bool IsDue() const;
  void Resume();
  void Call();
  void Enter(Routine::Frame frame);

  Component& owner;
  std::optional<Routine> outermost;
  std::vector<Routine::Frame> stack;
  std::function<void()> call;
  std::optional<float> interval;

  int lastFrame = FrameCount();
  double gameDeadline = 0;
  double realDeadline = 0;
  RoutineHandle awaited;
};

}  // namespace engine
