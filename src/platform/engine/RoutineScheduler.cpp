/*
 * Runs routines step by step and keeps their state until they end. Start runs the first step at
 * once; BeginWait records what a suspended routine waits for, and the two resume passes test those
 * waits and call Step. Completion, an escaped exception and Stop all lead to Free, which destroys
 * the root frame. Two guards delay cleanup: executing keeps a running frame alive, and iterating
 * keeps the task list from shrinking during a pass.
 */
#include "platform/engine/RoutineScheduler.h"

#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/Time.h"

namespace marvisto::engine {

namespace {

// Rethrows the stored exception because an exception_ptr gives no direct access to its message.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time, Event<std::string>& onRoutineException)
    : time(time), onRoutineException(onRoutineException) {}

RoutineScheduler::~RoutineScheduler() {
  // Stopping a task can erase it from tasks through Sweep, so the loop walks a copy. StopAll does
  // the same.
  const auto remaining = tasks;
  for (const auto& task : remaining) {
    Stop(task);
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // From here the scheduler owns the frame, and Free destroys it.
  const Routine::Frame frame = routine.Release();
  if (!frame) {
    return {};
  }
  auto task = std::make_shared<RoutineState>();
  task->owner = &owner;
  task->scheduler = this;
  task->root = frame;
  task->current = frame;
  frame.promise().task = task.get();
  // Listed before the first step, so a StopAll called within that step finds the routine. The
  // handle returned below may already be for an ended one.
  tasks.push_back(task);
  Step(task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(std::shared_ptr<RoutineState> task) {
  if (!task || task->ended) {
    return;
  }
  task->ended = true;
  // A routine cannot free the frame it is running in; Step frees it when it returns.
  if (task->executing) {
    return;
  }
  Free(*task);
}

void RoutineScheduler::StopAll(const Component& owner) {
  const auto snapshot = tasks;
  for (const auto& task : snapshot) {
    if (task->owner == &owner) {
      Stop(task);
    }
  }
}

void RoutineScheduler::ResumeFrameWaits() { ResumePass(false); }

void RoutineScheduler::ResumeEndOfFrameWaits() { ResumePass(true); }

void RoutineScheduler::BeginWait(RoutineState& task, std::coroutine_handle<> frame, const Wait& wait) {
  if (task.ended) {
    return;
  }
  task.current = frame;
  task.waitFrame = time.FrameCount();
  task.waitTarget = 0.0;
  if (wait.kind == WaitKind::Seconds) {
    task.waitTarget = time.FrameTime() + static_cast<float>(wait.seconds);
  }
  if (wait.kind == WaitKind::RealSeconds) {
    task.waitTarget = time.RealtimeSinceStartup() + wait.seconds;
  }
  task.wait = wait;
}

void RoutineScheduler::ResumePass(bool endOfFrame) {
  // A count rather than a flag, so that after a nested pass the list is still not swept under the
  // outer one.
  ++iterating;
  // Routines started during the pass are appended past the end and so wait
  // for a later pass; a routine resumed here is behind the cursor already.
  const std::size_t count = tasks.size();
  for (std::size_t index = 0; index < count; ++index) {
    // Holds its own reference: a step may start routines, and growing the vector would invalidate
    // a reference into it.
    const std::shared_ptr<RoutineState> task = tasks[index];
    // The order matters: IsWaitingFor establishes that there is a wait, which IsOver dereferences,
    // and keeps conditions of disabled owners from being called.
    if (IsWaitingFor(*task, endOfFrame) && IsOver(task)) {
      Step(task);
    }
  }
  --iterating;
  Sweep();
}

bool RoutineScheduler::IsWaitingFor(const RoutineState& task, bool endOfFrame) const {
  if (task.ended || !task.wait || !task.owner->Enabled()) {
    return false;
  }
  if ((task.wait->kind == WaitKind::EndOfFrame) != endOfFrame) {
    return false;
  }
  // A frame wait begun in frame 7 is first tested in frame 8, even for zero seconds. An
  // end-of-frame wait begun in frame 7 can still finish in that frame.
  return endOfFrame || time.FrameCount() > task.waitFrame;
}

bool RoutineScheduler::IsOver(const std::shared_ptr<RoutineState>& task) {
  switch (task->wait->kind) {
    case WaitKind::Seconds: return time.FrameTime() >= static_cast<float>(task->waitTarget);
    case WaitKind::RealSeconds: return time.RealtimeSinceStartup() >= task->waitTarget;
    case WaitKind::Until: return Check(task, true);
    case WaitKind::While: return Check(task, false);
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame: return true;
  }
  return true;
}

bool RoutineScheduler::Check(const std::shared_ptr<RoutineState>& task, bool resumeWhen) {
  std::exception_ptr error;
  bool value = !resumeWhen;
  // The condition may stop its own routine, so it counts as running.
  task->executing = true;
  try {
    value = task->wait->condition();
  } catch (...) {
    error = std::current_exception();
  }
  task->executing = false;
  if (error) {
    Fail(*task, error);
    return false;
  }
  // Stop saw the routine as executing and left its frame alone, so it is freed here and must not
  // be stepped.
  if (task->ended) {
    Free(*task);
    return false;
  }
  return value == resumeWhen;
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& task) {
  task->wait.reset();
  // This is the innermost suspended frame, perhaps an awaited child, while root is the outermost.
  // It is cleared because BeginWait sets it again at the next wait.
  const std::coroutine_handle<> frame = std::exchange(task->current, {});
  task->executing = true;
  frame.resume();
  task->executing = false;
  // Tested before ended, so an exception that escapes a routine stopped during this very step is
  // still reported.
  if (task->root.done()) {
    // Copied out, since Free destroys the promise that holds it.
    const std::exception_ptr error = task->root.promise().exception;
    if (error) {
      Fail(*task, error);
      return;
    }
    Free(*task);
    return;
  }
  if (task->ended) {
    Free(*task);
  }
}

void RoutineScheduler::Fail(RoutineState& task, const std::exception_ptr& error) {
  // Freed first, so listeners find the routine already ended.
  Free(task);
  onRoutineException.Invoke(Describe(error));
}

void RoutineScheduler::Free(RoutineState& task) {
  task.ended = true;
  task.wait.reset();
  task.current = {};
  // The state is marked ended and emptied before destroy, because destructors of the frame's
  // locals may call back into the scheduler; a Stop from there then returns at once.
  const Routine::Frame root = std::exchange(task.root, {});
  if (root) {
    root.destroy();
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Erasing during a pass would shift entries under its index. Ended tasks stay listed until then,
  // and IsWaitingFor skips them.
  if (iterating > 0) {
    return;
  }
  std::erase_if(tasks, [](const std::shared_ptr<RoutineState>& task) { return task->ended; });
}

}  // namespace marvisto::engine
