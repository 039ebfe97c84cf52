/*
 * Samples the clock once per frame and derives the scene's frame values from that reading, while
 * RealtimeSinceStartup asks the clock anew.
 */
#include "platform/engine/Time.h"

#include <stdexcept>
#include <utility>

namespace marvisto::engine {

namespace {

std::shared_ptr<Clock> Required(std::shared_ptr<Clock> clock) {
  if (!clock) {
    throw std::invalid_argument("Time needs a clock");
  }
  return clock;
}

}  // namespace

// The parameter has been moved from by then, so this->clock names the member.
Time::Time(std::shared_ptr<Clock> clock)
    : clock(Required(std::move(clock))), sceneStart(this->clock->Now()), frameStart(sceneStart) {}

void Time::BeginFrame() {
  const double now = clock->Now();
  // The first frame has no predecessor and gets 0. With a scene created at 10.0 and frames at 10.5
  // and 10.75, the deltas are 0 and 0.25, the frame times 0.5 and 0.75.
  deltaTime = frameCount == 0 ? 0.0F : static_cast<float>(now - frameStart);
  frameStart = now;
  frameTime = static_cast<float>(now - sceneStart);
  ++frameCount;
}

float Time::FrameTime() const { return frameTime; }

float Time::DeltaTime() const { return deltaTime; }

std::int64_t Time::FrameCount() const { return frameCount; }

double Time::RealtimeSinceStartup() const { return clock->Now(); }

}  // namespace marvisto::engine
