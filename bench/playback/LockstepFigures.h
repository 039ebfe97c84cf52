#pragma once

#include <map>
#include <optional>

#include "FigureTable.h"
#include "LockstepLog.h"
#include "Samples.h"

namespace marvisto::bench {

// How well several screens keep to one frame, read from a LockstepLog: in steady playback, after
// each kind of step of the script, while paused, and how playback moved around speed changes.
class LockstepFigures {
 public:
  struct Spread {
    std::size_t pictures = 0;
    std::size_t same = 0;
    Samples spreadMs;

    void Add(const Spread& other);
    double SharePercent() const { return pictures ? 100.0 * static_cast<double>(same) / static_cast<double>(pictures) : 0; }
  };
  struct AfterStep {
    // From the step to the start of the rest of its segment in which 99 % of pictures show one frame.
    Samples recoveryMs;
    // Pictures from 1 s after the step to the next step.
    Spread settled;
    // Speed changes: the longest any screen held a frame around the change, and the largest step
    // forward (in frames) within 1 s of it; beside them the same in the steady rest of the segment.
    Samples holdAroundMs;
    Samples holdSteadyMs;
    Samples stepAround;
    Samples stepSteady;
    // Seeks: from the step to the target frame shown on every screen.
    Samples targetShownMs;
  };

  explicit LockstepFigures(const LockstepLog& log);
  // Pools another run's figures into these.
  void Add(const LockstepFigures& other);

  // Pictures before the script began.
  Spread steady;
  Spread script;
  // Paused pictures from 100 ms after the pause to the resume.
  Spread paused;
  std::map<LockstepScript::Kind, AfterStep> afterSteps;

  static void AddRows(FigureTable& table, const std::string& oursLabel, const LockstepFigures& ours,
                      const std::optional<LockstepFigures>& mpv, std::optional<double> oneScreenSeekMs);
};

}  // namespace marvisto::bench
