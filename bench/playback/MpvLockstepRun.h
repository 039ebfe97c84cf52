#pragma once

#include <string>
#include <vector>

#include "LockstepLog.h"

namespace marvisto::bench {

// Four mpv processes, one per video, read from the frames they show (true-colour text output),
// sampled at 60 pictures a second as a stage would draw them, and put through the lockstep script
// with commands sent to all four at once.
class MpvLockstepRun {
 public:
  explicit MpvLockstepRun(std::vector<std::string> videos) : videos(std::move(videos)) {}

  // Steady playback for the given seconds, then the script. Throws std::runtime_error when mpv
  // does not start.
  LockstepLog Play(double steadySeconds) const;

 private:
  std::vector<std::string> videos;
};

}  // namespace marvisto::bench
