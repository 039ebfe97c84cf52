#pragma once

#include <cstddef>
#include <optional>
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
    // Where firstAfter is in Frames().
    std::size_t index;
  };

  // A picture showing the frame it showed before, or no readable frame, adds nothing.
  void Show(double wallSeconds, int number);

  const std::vector<Frame>& Frames() const { return frames; }
  // Turns are steps back, or forward by more than maxStep frames (dropped frames are smaller).
  std::vector<Turn> Turns(int maxStep) const;
  // How long the frame at an index stayed up: until the next one appeared; none for the last.
  std::optional<double> HeldMs(std::size_t index) const;

 private:
  std::vector<Frame> frames;
};

}  // namespace marvisto::bench
