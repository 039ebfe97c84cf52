#pragma once

#include <coroutine>
#include <functional>

namespace marvisto::engine {

class RoutinePromise;

enum class WaitKind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While };

// What a routine waits for before its next step; made by the functions below
// and handed to co_await.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the routine step of the next frame.
Wait NextFrame();
// Resumes after this frame has been rendered (the next frame's, when already past).
Wait EndOfFrame();
// Resumes on the first later frame whose frame time has reached now + seconds.
Wait Seconds(float seconds);
// Like Seconds, on the clock's real time.
Wait RealSeconds(double seconds);
// Checked once per frame from the next frame on; resumes when it returns true.
Wait Until(std::function<bool()> condition);
// Checked once per frame from the next frame on; resumes when it returns false.
Wait While(std::function<bool()> condition);

}  // namespace marvisto::engine
