/*
 * Wraps a new coroutine frame in its owning Routine and decides where control goes at the end: to
 * the awaiting parent or, for a routine without one, back to whoever resumed the chain.
 */
#include "platform/engine/RoutinePromise.h"

#include "platform/engine/Routine.h"

namespace marvisto::engine {

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> frame) const noexcept {
  const std::coroutine_handle<> parent = frame.promise().continuation;
  if (parent) {
    return parent;
  }
  return std::noop_coroutine();
}

Routine RoutinePromise::get_return_object() noexcept {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

}  // namespace marvisto::engine
