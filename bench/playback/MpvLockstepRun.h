#pragma once

#include <string>

#include "LockstepLog.h"

namespace marvisto::bench {

// Four mpv processes playing one video, read from the frames they show (true-colour text output),
// sampled at 60 pictures a second as a stage would draw them, and put through the lockstep script
// with commands sent to all four at once.
class MpvLockstepRun {
 public:
  explicit MpvLockstepRun(std::string video) : video(std::move(video)) {}

  // Steady playback for the given seconds, then the script. Throws std::runtime_error when mpv
  // does not start.
  LockstepLog Play(double steadySeconds) const;

 private:
  std::string video;
};

}  // namespace marvisto::bench
