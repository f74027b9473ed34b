/*
 * Keeps one list of tasks, each either a stack of nested coroutines or a delayed call, and runs
 * those that are due. Awaiting a wait stores a deadline or another routine's handle in the task,
 * and IsDue tests them together. A stopped task stays in the list until FreeEnded moves it out, so
 * ResumeDue can walk by index while the work it runs starts or stops tasks.
 */
#include "engine/scene/routine.h"

#include "engine/core/simulation_clock.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_task.h"

namespace engine {

namespace {

std::vector<std::unique_ptr<RoutineTask>>& Tasks() {
  static auto& tasks = *new std::vector<std::unique_ptr<RoutineTask>>;
  return tasks;
}

}  // namespace

void RoutineHandle::Stop() const {
  if (task) task->Stop();
}

bool Routine::Nested::await_suspend(Frame caller) const {
  // Puts the inner frame on top of the caller's. The loop in Resume then finds a new top and runs
  // it in the same frame.
  caller.promise().task->Enter(inner);
  return true;
}

void Routine::Nested::await_resume() const {
  if (inner.promise().error) std::rethrow_exception(inner.promise().error);
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
  task->gameDeadline = ExactGameTime() + wait.scaled;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
  task->realDeadline = ExactRealTime() + wait.unscaled;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle other) {
  task->awaited = other;
  return {};
}

RoutineTask& RoutineTask::Start(Component& owner, std::string_view name) {
  return *Tasks().emplace_back(std::make_unique<RoutineTask>(owner, name));
}

void RoutineTask::ResumeDue() {
  // By index: a routine may start more.
  for (size_t i = 0; i < Tasks().size(); ++i) {
    RoutineTask& task = *Tasks()[i];
    if (!task.IsDue()) continue;
    if (task.IsCall()) {
      task.Call();
    } else {
      task.Resume();
    }
  }
}

void RoutineTask::FreeEnded() {
  // Freed only once the list is whole again, because a local's destructor may start a routine.
  std::vector<std::unique_ptr<RoutineTask>> ended;
  for (auto& task : Tasks()) {
    if (!task->IsAlive()) ended.push_back(std::move(task));
  }
  if (!ended.empty()) std::erase(Tasks(), nullptr);
}

void RoutineTask::RunRoutine(Routine routine) {
  Enter(outermost.emplace(std::move(routine)).frame);
  Resume();
}

void RoutineTask::ScheduleCall(float delay, std::optional<float> repeatInterval,
                               std::function<void()> function) {
  call = std::move(function);
  interval = repeatInterval;
  gameDeadline = ExactGameTime() + delay;
  // With an empty function IsCall is false, and ResumeDue would take the task for a routine,
  // though it has no frame.
  if (!call) Stop();
}

bool RoutineTask::IsDue() const {
  return IsAlive() && lastFrame < FrameCount() && HasReached(ExactGameTime(), gameDeadline) &&
         HasReached(ExactRealTime(), realDeadline) && !awaited.IsRunning();
}

void RoutineTask::Enter(Routine::Frame frame) {
  frame.promise().task = this;
  stack.push_back(frame);
}

void RoutineTask::Resume() {
  lastFrame = FrameCount();
  // Goes on until the top frame waits. With outer awaiting inner, the stack grows to [outer,
  // inner]; when inner is done it is popped and outer resumes at once, rethrowing inner's error if
  // there is one.
  while (!stack.empty()) {
    const Routine::Frame frame = stack.back();
    frame.resume();
    if (frame.done()) {
      stack.pop_back();
    } else if (stack.back() == frame) {
      return;
    }
  }
  Stop();
  // Nothing awaits the outermost routine, so its error is rethrown here, inside the guard.
  GuardedCallback(owner, [this] { Routine::Nested{outermost->frame}.await_resume(); });
}

void RoutineTask::Call() {
  if (interval) {
    // Counted from the old deadline, so lateness does not add up: due at 1.0 with interval 0.5 but
    // run at 1.02, it is next due at 1.5.
    gameDeadline += *interval;
  } else {
    Stop();
  }
  GuardedCallback(owner, call);
}

}  // namespace engine
