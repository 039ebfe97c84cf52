/*
 * Declares how routines are started, stopped and resumed for a scene. Scene::RunFrame calls
 * ResumeFrameWaits between the Update and LateUpdate hooks, and ResumeEndOfFrameWaits after
 * onRender. Between those passes a routine reports what it waits for through BeginWait.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/engine/Wait.h"

namespace marvisto::engine {

class Component;
class Time;
struct RoutineState;

// Runs the routines of one scene: their first step when started, later steps
// in the frame's two resume passes, in the order they were started.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Event<std::string>& onRoutineException);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  // Taking the shared pointer by value keeps the record alive for the whole call, even if the
  // caller's own copy goes away meanwhile.
  void Stop(std::shared_ptr<RoutineState> task);
  void StopAll(const Component& owner);

  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();

  // Reached from Wait::await_suspend; frame is the coroutine that awaited, which in a nested chain
  // is not the root.
  void BeginWait(RoutineState& task, std::coroutine_handle<> frame, const Wait& wait);

 private:
  void ResumePass(bool endOfFrame);
  bool IsWaitingFor(const RoutineState& task, bool endOfFrame) const;
  bool IsOver(const std::shared_ptr<RoutineState>& task);
  bool Check(const std::shared_ptr<RoutineState>& task, bool resumeWhen);
  void Step(const std::shared_ptr<RoutineState>& task);
  void Fail(RoutineState& task, const std::exception_ptr& error);
  void Free(RoutineState& task);
  void Sweep();

  // Both references must outlive the scheduler. Scene declares their targets before it, so they
  // are destroyed after it.
  const Time& time;
  Event<std::string>& onRoutineException;
  std::vector<std::shared_ptr<RoutineState>> tasks;
  int iterating = 0;
};

}  // namespace marvisto::engine
