#pragma once

#include <coroutine>

#include "platform/engine/RoutinePromise.h"

namespace marvisto::engine {

// A timed routine: a coroutine that does nothing until Component::StartRoutine
// runs it, or another routine awaits it. Owns its frame until then.
class Routine {
 public:
  using promise_type = RoutinePromise;
  using Frame = std::coroutine_handle<RoutinePromise>;

  class Awaiter;

  explicit Routine(Frame frame) noexcept;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Frame Release() noexcept;

  Awaiter operator co_await() && noexcept;

 private:
  Frame frame;
};

// Awaiting a routine runs its first step at once and continues the awaiting
// routine in the step where it finishes, rethrowing what escaped it.
class Routine::Awaiter {
 public:
  explicit Awaiter(Routine child) noexcept;

  bool await_ready() const noexcept;
  std::coroutine_handle<> await_suspend(Frame parent) const noexcept;
  void await_resume() const;

 private:
  Routine child;
};

}  // namespace marvisto::engine
