#pragma once

#include <string>
#include <vector>

namespace marvisto::bench {

// What the four screens are put through after their steady run, the same on both sides: rounds of
// a transport seek, a speed change to 2x and back, and a pause and resume, each held long enough to
// see whether the screens come back together.
class LockstepScript {
 public:
  enum class Kind { Seek, SpeedUp, SpeedDown, Pause, Resume };

  struct Step {
    double atSeconds;
    Kind kind;
    // The seek's target in media seconds, or the new rate.
    double value;
  };

  static constexpr int rounds = 5;

  static const std::vector<Step>& Steps();
  static double LengthSeconds();
  static std::string Name(Kind kind);
};

}  // namespace marvisto::bench
