#pragma once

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
  float DeltaTime() const;
  int FrameCount() const;
  double RealtimeSinceStartup() const;

 private:
  std::shared_ptr<Clock> clock;
  double sceneStart;
  double frameStart;
  float frameTime = 0.0F;
  float deltaTime = 0.0F;
  int frameCount = 0;
};

}  // namespace marvisto::engine
