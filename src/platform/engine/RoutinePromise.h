#pragma once

#include <coroutine>
#include <exception>

namespace marvisto::engine {

class Routine;
struct RoutineState;

// The coroutine promise behind Routine: lazy start, and at its end it hands
// control back to the routine that awaited it.
class RoutinePromise {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> frame) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  RoutineState* task = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
};

}  // namespace marvisto::engine
