/*
 * Builds one fixed timetable of steps on first use and hands the same list to every caller. Times
 * count from the start of the script.
 */
#include "LockstepScript.h"

namespace marvisto::bench {
namespace {

constexpr double holdSeconds = 2;
constexpr double pausedSeconds = 1;
// Every target lies on a frame boundary that is exact in binary, half a second past a keyframe.
constexpr double firstTargetSeconds = 4.5;
constexpr double targetStepSeconds = 8;

std::vector<LockstepScript::Step> MakeSteps() {
  using Kind = LockstepScript::Kind;
  std::vector<LockstepScript::Step> steps;
  // Runs on across rounds: the first has its steps at 0, 2, 4, 6 and 7 s, and the next begins at 9
  // s.
  double at = 0;
  for (int round = 0; round < LockstepScript::rounds; ++round) {
    // A new target each round, from 4.5 and 12.5 up to 36.5 s.
    steps.push_back({at, Kind::Seek, firstTargetSeconds + round * targetStepSeconds});
    steps.push_back({at += holdSeconds, Kind::SpeedUp, 2});
    steps.push_back({at += holdSeconds, Kind::SpeedDown, 1});
    steps.push_back({at += holdSeconds, Kind::Pause, 0});
    steps.push_back({at += pausedSeconds, Kind::Resume, 0});
    at += holdSeconds;
  }
  return steps;
}

}  // namespace

const std::vector<LockstepScript::Step>& LockstepScript::Steps() {
  static const std::vector<Step> steps = MakeSteps();
  return steps;
}

// The last resume is held like the other steps: with five rounds it falls at 43 s, giving 45 s.
double LockstepScript::LengthSeconds() { return Steps().back().atSeconds + holdSeconds; }

std::string LockstepScript::Name(Kind kind) {
  switch (kind) {
    case Kind::Seek: return "transport seek";
    case Kind::SpeedUp: return "speed 1x -> 2x";
    case Kind::SpeedDown: return "speed 2x -> 1x";
    case Kind::Pause: return "pause";
    case Kind::Resume: return "resume";
  }
  return "";
}

}  // namespace marvisto::bench
