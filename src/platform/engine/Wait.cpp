/*
 * Builds the waits that routines hand to co_await. A factory only fills in a record; the scheduler
 * learns of it when the routine suspends and await_suspend passes it on.
 */
#include "platform/engine/Wait.h"

#include <utility>

#include "platform/engine/RoutinePromise.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineState.h"

namespace marvisto::engine {

void Wait::await_suspend(std::coroutine_handle<RoutinePromise> routine) const {
  // The promise leads to the task, which knows its scheduler, so a wait needs no reference to
  // either when it is made.
  RoutineState& task = *routine.promise().task;
  task.scheduler->BeginWait(task, routine, *this);
}

Wait NextFrame() { return Wait{WaitKind::NextFrame, 0.0, {}}; }

Wait EndOfFrame() { return Wait{WaitKind::EndOfFrame, 0.0, {}}; }

Wait Seconds(float seconds) { return Wait{WaitKind::Seconds, seconds, {}}; }

Wait RealSeconds(double seconds) { return Wait{WaitKind::RealSeconds, seconds, {}}; }

Wait Until(std::function<bool()> condition) { return Wait{WaitKind::Until, 0.0, std::move(condition)}; }

Wait While(std::function<bool()> condition) { return Wait{WaitKind::While, 0.0, std::move(condition)}; }

}  // namespace marvisto::engine
