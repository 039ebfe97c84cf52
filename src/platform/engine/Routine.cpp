/*
 * Passes ownership of coroutine frames around and lets one routine await another. Awaiting moves
 * the child into an Awaiter kept in the parent's frame, so destroying a suspended parent destroys
 * the child too.
 */
#include "platform/engine/Routine.h"

#include <utility>

#include "platform/engine/RoutineState.h"

namespace marvisto::engine {

Routine::Awaiter::Awaiter(Routine child) noexcept : child(std::move(child)) {}

// An empty or finished child does not suspend the parent, which goes straight on to await_resume.
bool Routine::Awaiter::await_ready() const noexcept { return !child.frame || child.frame.done(); }

std::coroutine_handle<> Routine::Awaiter::await_suspend(Frame parent) const noexcept {
  RoutineState* task = parent.promise().task;
  // A routine stopped during this step must not start anything new.
  if (task->ended) {
    return std::noop_coroutine();
  }
  RoutinePromise& promise = child.frame.promise();
  // Parent and child share one task, so stopping it ends the whole chain; the continuation brings
  // control back when the child finishes.
  promise.task = task;
  promise.continuation = parent;
  // Returning the handle transfers control to the child without nesting a resume call on the
  // stack.
  return child.frame;
}

void Routine::Awaiter::await_resume() const {
  if (!child.frame) {
    return;
  }
  const std::exception_ptr error = child.frame.promise().exception;
  if (error) {
    std::rethrow_exception(error);
  }
}

Routine::Routine(Frame frame) noexcept : frame(frame) {}

Routine::Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame) {
      frame.destroy();
    }
    frame = std::exchange(other.frame, {});
  }
  return *this;
}

Routine::~Routine() {
  if (frame) {
    frame.destroy();
  }
}

// The caller must destroy the returned frame, since the destructor no longer sees it.
Routine::Frame Routine::Release() noexcept { return std::exchange(frame, {}); }

Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter(std::move(*this)); }

}  // namespace marvisto::engine
