#pragma once

#include <optional>
#include <string>

namespace marvisto {

class TimelineScene;

// What the music does as the timeline runs: a line when a track starts, when the music pauses
// with the presentation or at its end, and when it plays on again.
class TimelineMusicLines {
 public:
  explicit TimelineMusicLines(const TimelineScene& timeline) : timeline(timeline) {}

  // After each frame: the line for what changed, without the time, if anything did.
  std::optional<std::string> Next();

 private:
  const TimelineScene& timeline;
  bool wasPlaying = false;
  std::string startedPath;
  int startedPosition = -1;
};

}  // namespace marvisto
