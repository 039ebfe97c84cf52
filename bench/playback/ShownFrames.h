#pragma once

#include <vector>

namespace marvisto::bench {

// The frames a viewer saw, in order: each frame number with the wall time it first appeared.
class ShownFrames {
 public:
  struct Frame {
    double wallSeconds;
    int number;
  };
  // Where playback left its course: the last frame shown before and the first one after.
  struct Turn {
    Frame lastBefore;
    Frame firstAfter;
  };

  // A picture showing the frame it showed before, or no readable frame, adds nothing.
  void Show(double wallSeconds, int number);

  const std::vector<Frame>& Frames() const { return frames; }
  // Turns are steps back, or forward by more than maxStep frames (dropped frames are smaller).
  std::vector<Turn> Turns(int maxStep) const;

 private:
  std::vector<Frame> frames;
};

}  // namespace marvisto::bench
