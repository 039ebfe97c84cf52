#pragma once

#include <string>
#include <vector>

#include "FigureTable.h"
#include "ShownFrames.h"

namespace marvisto::bench {

// One course through a video, played twice: by the editor's mark engine (a document with five
// Jump marks and a Loop mark repeated five times) and by mpv (the same jumps as exact seeks sent
// on its input socket, the loop as its own A-B loop). Both are read from the frames shown.
class JumpLoopBench {
 public:
  explicit JumpLoopBench(std::string video) : video(std::move(video)) {}

  // Returns the worst time from a jump mark firing to its target shown: one screen's exact seek.
  // Rounds play the course that many times on each side, taking turns, and pool every leap.
  double Run(FigureTable& table, int rounds = 1) const;

 private:
  // What a viewer saw, and when each leap was asked for (by a mark firing, or a seek sent).
  struct PlayedCourse {
    ShownFrames shown;
    std::vector<double> askedSeconds;
  };

  PlayedCourse PlayOurs() const;
  PlayedCourse PlayMpv() const;

  std::string video;
};

}  // namespace marvisto::bench
