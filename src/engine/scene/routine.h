#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

class RoutineTask;

/// Waits. Each of them lets at least one frame pass, and routines resume after all Steps of a frame.
struct NextFrame {};
struct Seconds {
  explicit Seconds(float scaled) : scaled(scaled) {}
  float scaled;
};
struct RealSeconds {
  explicit RealSeconds(float unscaled) : unscaled(unscaled) {}
  float unscaled;
};

/// A routine that Component::Run has started. Awaiting it waits until it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Ref<RoutineTask> task) : task(task) {}

  bool IsRunning() const { return bool(task); }
  /// From inside the routine itself, it runs on to its next wait and ends there.
  void Stop() const;

 private:
  Ref<RoutineTask> task;
};

/// Work spread over frames, written as a coroutine that takes its arguments by value. It does nothing until
/// given to Component::Run or awaited by another routine, which runs it as a part of itself.
///
///     co_await NextFrame();   co_await Seconds(0.5f);   co_await Blink(3);   co_await Run(Fade(), "Fade");
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  /// Enters a nested routine and passes on what it throws.
  struct Nested {
    bool await_ready() const { return false; }
    bool await_suspend(Frame caller) const;
    void await_resume() const;

    Frame inner;
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { return {}; }
    std::suspend_always await_transform(Seconds wait);
    std::suspend_always await_transform(RealSeconds wait);
    std::suspend_always await_transform(RoutineHandle other);
    Nested await_transform(Routine&& inner) { return {inner.frame}; }

    RoutineTask* task = nullptr;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  ~Routine() {
    if (frame) frame.destroy();
  }

 private:
  friend class RoutineTask;
  explicit Routine(Frame frame) : frame(frame) {}

  Frame frame;
};

}  // namespace engine
