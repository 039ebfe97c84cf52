#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Clock.h"

namespace marvisto::engine {

// The frame clock of one scene: frame values are fixed at the frame's start,
// real time is read live.
class Time {
 public:
  explicit Time(std::shared_ptr<Clock> clock);

  void BeginFrame();

  float FrameTime() const;
  // The clock's reading at this frame's start, unrounded: times computed from it stay exact.
  double FrameClockSeconds() const { return frameStart; }
  float DeltaTime() const;
  std::int64_t FrameCount() const;
  double RealtimeSinceStartup() const;

 private:
  std::shared_ptr<Clock> clock;
  double sceneStart;
  double frameStart;
  float frameTime = 0.0F;
  float deltaTime = 0.0F;
  // Wide enough that no run lasts long enough to overflow it.
  std::int64_t frameCount = 0;
};

}  // namespace marvisto::engine
