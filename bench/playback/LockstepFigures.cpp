/*
 * Measures from a log of pictures and cues how well the screens stay on the same frame, and turns
 * that into table rows. The constructor splits the pictures at the first cue into a steady part
 * and a script part, then gives each cue the window up to the next one and derives its recovery,
 * its settled share and the figures particular to its kind. Add pools several runs, and AddRows
 * sets ours beside mpv's. Pictures and cues must both be in rising order of time, as the windows
 * are found by binary search.
 */
#include "LockstepFigures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace marvisto::bench {
namespace {

using Picture = LockstepLog::Picture;
using Kind = LockstepScript::Kind;

constexpr double frameMs = 1000.0 / 30;
// Serves twice: as the time after which a step should have settled, and as the border between the
// holds around a speed change and the steady ones after it.
constexpr double settleSeconds = 1;
constexpr double pauseSettleSeconds = 0.1;
// Leaves room for one mixed picture in a hundred.
constexpr double settledShare = 0.99;

int SpreadOf(const Picture& picture) {
  // A picture without frames gives 0 and so counts as being in one frame. Frames 120, 121, 120 and
  // 120 give 1.
  if (picture.frames.empty()) return 0;
  const auto [low, high] = std::ranges::minmax(picture.frames);
  return high - low;
}

void Count(LockstepFigures::Spread& spread, const Picture& picture) {
  ++spread.pictures;
  const int frames = SpreadOf(picture);
  if (frames == 0) ++spread.same;
  // Kept as time in the video: two frames apart is 66.7 ms.
  spread.spreadMs.Add(frames * frameMs);
}

// The pictures of [from, to), as indices.
std::pair<std::size_t, std::size_t> Range(const std::vector<Picture>& pictures, double from, double to) {
  // Both ends use the same search, so a picture exactly at a cue falls into the window that cue
  // opens and not into the one before. A start later than the end gives no pictures, because the
  // callers loop only while below last.
  const auto first = std::ranges::lower_bound(pictures, from, {}, &Picture::wallSeconds);
  const auto last = std::ranges::lower_bound(pictures, to, {}, &Picture::wallSeconds);
  return {static_cast<std::size_t>(first - pictures.begin()), static_cast<std::size_t>(last - pictures.begin())};
}

// Gives the seconds from the step to the picture that starts the settled rest. If only the first
// three of 200 pictures are mixed, the third is chosen: from there 197 of 198 agree (99.5 %), from
// the second only 197 of 199 (just under 99 %). Without such a start, or without pictures, the
// result is empty.
std::optional<double> RecoverySeconds(const std::vector<Picture>& pictures, std::size_t first, std::size_t last,
                                      double stepSeconds) {
  std::size_t same = 0;
  std::optional<double> settledAt;
  // From the end back: the earliest start whose rest is settled.
  for (std::size_t i = last; i > first; --i) {
    if (SpreadOf(pictures[i - 1]) == 0) ++same;
    const double share = static_cast<double>(same) / static_cast<double>(last - (i - 1));
    // The search goes on after a miss, since a mixed picture near the end weighs heavily at first:
    // if it is the very last, 99 even ones before it are needed to reach the share.
    if (share >= settledShare) settledAt = pictures[i - 1].wallSeconds - stepSeconds;
  }
  return settledAt;
}

// Each screen's frames with the wall time they stayed up, within the pictures [first, last).
struct Hold {
  double fromSeconds;
  double toSeconds;
  int step;
};

// A hold runs from one change of frame to the next; the frame already up at the start is left out,
// as its beginning was not seen. Frames 10, 10, 12, 12 and 13 at 0, 20, 40, 60 and 80 ms give one
// hold of 40 ms with a step of 2.
std::vector<Hold> HoldsOf(const std::vector<Picture>& pictures, std::size_t first, std::size_t last, std::size_t screen) {
  std::vector<Hold> holds;
  for (std::size_t i = first + 1; i < last; ++i) {
    const int before = pictures[i - 1].frames[screen];
    const int now = pictures[i].frames[screen];
    if (now == before) continue;
    if (!holds.empty()) holds.back().toSeconds = pictures[i].wallSeconds;
    holds.push_back({pictures[i].wallSeconds, pictures[i].wallSeconds, now - before});
  }
  // The last hold's end was not seen, so it would stand as 0 ms.
  if (!holds.empty()) holds.pop_back();
  return holds;
}

void AddSpeedFigures(LockstepFigures::AfterStep& after, const std::vector<Picture>& pictures, std::size_t first,
                     std::size_t last, double stepSeconds) {
  // A complete hold needs two changes of frame, and so at least three pictures.
  if (last - first < 3) return;
  double holdAround = 0;
  double holdSteady = 0;
  int stepAround = 0;
  int stepSteady = 0;
  const double settled = stepSeconds + settleSeconds;
  // From the picture before the step, so the frame up at the change counts.
  const std::size_t from = first > 0 ? first - 1 : first;
  for (std::size_t screen = 0; screen < pictures[first].frames.size(); ++screen) {
    for (const Hold& hold : HoldsOf(pictures, from, last, screen)) {
      const double heldMs = (hold.toSeconds - hold.fromSeconds) * 1000;
      // A hold belongs where it begins: one starting 0.9 s after the step counts as around it,
      // even if it ends after the first second.
      if (hold.fromSeconds < settled) {
        holdAround = std::max(holdAround, heldMs);
        stepAround = std::max(stepAround, hold.step);
      } else {
        holdSteady = std::max(holdSteady, heldMs);
        stepSteady = std::max(stepSteady, hold.step);
      }
    }
  }
  // One worst value over all screens for each speed change; 0 means that no complete hold was
  // seen.
  after.holdAroundMs.Add(holdAround);
  after.holdSteadyMs.Add(holdSteady);
  after.stepAround.Add(stepAround);
  after.stepSteady.Add(stepSteady);
}

void AddSeekFigures(LockstepFigures::AfterStep& after, const std::vector<Picture>& pictures, std::size_t first,
                    std::size_t last, const LockstepLog::Cue& cue) {
  // A seek to 12.5 s aims at frame 375, and the screens have arrived once all of them show frames
  // 375 to 404.
  const int target = static_cast<int>(std::lround(cue.value * 30));
  for (std::size_t i = first; i < last; ++i) {
    const auto& frames = pictures[i].frames;
    // Near the target, not merely past it: the screens were further on before the seek.
    if (std::ranges::all_of(frames, [target](int frame) { return frame >= target && frame < target + 30; })) {
      // Only the first arrival counts. A seek that never arrives adds nothing, which AddRows
      // notices by the lower count.
      after.targetShownMs.Add((pictures[i].wallSeconds - cue.wallSeconds) * 1000);
      return;
    }
  }
}

std::string Percent(const LockstepFigures::Spread& spread) { return FigureTable::Number(spread.SharePercent(), 1) + " %"; }

std::string SpreadText(const LockstepFigures::Spread& spread) {
  return FigureTable::Number(spread.spreadMs.Median()) + " / " + FigureTable::Number(spread.spreadMs.Percentile(95)) +
         " / " + FigureTable::Number(spread.spreadMs.Max());
}

std::string MedianWorst(const Samples& samples) {
  if (samples.Empty()) return "-";
  return FigureTable::Number(samples.Median()) + " / " + FigureTable::Number(samples.Max());
}

}  // namespace

LockstepFigures::LockstepFigures(const LockstepLog& log) {
  const auto& pictures = log.Pictures();
  const auto& cues = log.Cues();
  // Without cues the script never starts, so every picture counts as steady.
  const double scriptStart = cues.empty() ? INFINITY : cues.front().wallSeconds;
  for (const Picture& picture : pictures) Count(picture.wallSeconds < scriptStart ? steady : script, picture);
  for (std::size_t c = 0; c < cues.size(); ++c) {
    const LockstepLog::Cue& cue = cues[c];
    // The last cue has no next one, so its window runs to the last picture; with no pictures at
    // all it is empty.
    const double end = c + 1 < cues.size() ? cues[c + 1].wallSeconds : pictures.empty() ? cue.wallSeconds : pictures.back().wallSeconds;
    const auto [first, last] = Range(pictures, cue.wallSeconds, end);
    // Cues of one kind share an entry, so two seeks pool their samples.
    AfterStep& after = afterSteps[cue.kind];
    if (const auto recovery = RecoverySeconds(pictures, first, last, cue.wallSeconds)) {
      after.recoveryMs.Add(*recovery * 1000);
    } else {
      // Where the screens never settled, the whole window is taken. The failure then shows in the
      // worst value, and each cue still adds exactly one recovery sample.
      after.recoveryMs.Add((end - cue.wallSeconds) * 1000);
    }
    const auto [settledFirst, settledLast] = Range(pictures, cue.wallSeconds + settleSeconds, end);
    for (std::size_t i = settledFirst; i < settledLast; ++i) Count(after.settled, pictures[i]);
    if (cue.kind == Kind::Pause) {
      // Starts much sooner than the settled window, which a pause of 1 s would leave all but
      // empty.
      const auto [pausedFirst, pausedLast] = Range(pictures, cue.wallSeconds + pauseSettleSeconds, end);
      for (std::size_t i = pausedFirst; i < pausedLast; ++i) Count(paused, pictures[i]);
    }
    if (cue.kind == Kind::SpeedUp || cue.kind == Kind::SpeedDown) AddSpeedFigures(after, pictures, first, last, cue.wallSeconds);
    if (cue.kind == Kind::Seek) AddSeekFigures(after, pictures, first, last, cue);
  }
}

// Adds up counts and samples, so shares and medians are later taken over all pictures rather than
// averaged over runs.
void LockstepFigures::Spread::Add(const Spread& other) {
  pictures += other.pictures;
  same += other.same;
  spreadMs.Add(other.spreadMs);
}

void LockstepFigures::Add(const LockstepFigures& other) {
  steady.Add(other.steady);
  script.Add(other.script);
  paused.Add(other.paused);
  for (const auto& [kind, theirs] : other.afterSteps) {
    // A kind that only the other run has gets its entry here.
    AfterStep& after = afterSteps[kind];
    after.recoveryMs.Add(theirs.recoveryMs);
    after.settled.Add(theirs.settled);
    after.holdAroundMs.Add(theirs.holdAroundMs);
    after.holdSteadyMs.Add(theirs.holdSteadyMs);
    after.stepAround.Add(theirs.stepAround);
    after.stepSteady.Add(theirs.stepSteady);
    after.targetShownMs.Add(theirs.targetShownMs);
  }
}

void LockstepFigures::AddRows(FigureTable& table, const std::string& oursLabel, const LockstepFigures& ours,
                              const std::optional<LockstepFigures>& mpv, std::optional<double> oneScreenSeekMs) {
  const auto mpvText = [&mpv](const std::function<std::string(const LockstepFigures&)>& text) {
    return mpv ? text(*mpv) : std::string("-");
  };
  const std::string side = " [" + oursLabel + "; mpv: 4 processes]";
  table.Add({"Four screens, steady: pictures in which all show one frame" + side, Percent(ours.steady),
             mpvText([](const auto& f) { return Percent(f.steady); }), ">= 99 %",
             FigureTable::Check(ours.steady.SharePercent() >= 99)});
  table.Add({"Four screens, steady: spread median / p95 / worst (ms)", SpreadText(ours.steady),
             mpvText([](const auto& f) { return SpreadText(f.steady); }), "", FigureTable::Verdict::Info});
  table.Add({"Four screens, through the script: pictures in one frame; spread median / p95 / worst (ms)",
             Percent(ours.script) + "; " + SpreadText(ours.script),
             mpvText([](const auto& f) { return Percent(f.script) + "; " + SpreadText(f.script); }), "",
             FigureTable::Verdict::Info});
  // Without the test for pictures, a run with none paused would pass as 0 out of 0.
  table.Add({"Four screens, paused: pictures in one frame", Percent(ours.paused),
             mpvText([](const auto& f) { return Percent(f.paused); }), "100 %",
             FigureTable::Check(ours.paused.pictures > 0 && ours.paused.same == ours.paused.pictures)});
  for (const auto& [kind, after] : ours.afterSteps) {
    // Null when there is no mpv side or it took no step of this kind; its cells then show a dash.
    const auto theirs = [&mpv, kind = kind]() -> const AfterStep* {
      if (!mpv || !mpv->afterSteps.contains(kind)) return nullptr;
      return &mpv->afterSteps.at(kind);
    }();
    // Each cue gave one recovery sample, so their count is the number of steps of this kind.
    const std::string name = "After " + LockstepScript::Name(kind) + " (" + std::to_string(after.recoveryMs.Count()) + "x)";
    table.Add({name + ": back in one frame, median / worst (ms)", MedianWorst(after.recoveryMs),
               theirs ? MedianWorst(theirs->recoveryMs) : "-", "<= 1000 worst",
               FigureTable::Check(!after.recoveryMs.Empty() && after.recoveryMs.Max() <= 1000)});
    // A pause is resumed 1 s later: its pictures are the paused row's.
    if (after.settled.pictures > 0) {
      table.Add({name + ": from 1 s on, pictures in one frame", Percent(after.settled),
                 theirs ? Percent(theirs->settled) : "-", ">= 99 %",
                 FigureTable::Check(after.settled.SharePercent() >= 99)});
    }
    if (!after.holdAroundMs.Empty()) {
      // The hold may exceed the steady one by 1 ms, and one whole frame is allowed in any case:
      // with steady holds of 16.7 ms the limit is 34.3 ms. The step has no such margin.
      const bool smooth = after.holdAroundMs.Max() <= std::max(after.holdSteadyMs.Max(), frameMs) + 1 &&
                          after.stepAround.Max() <= after.stepSteady.Max();
      table.Add({name + ": longest frame hold around it, worst; steady at the new rate (ms)",
                 FigureTable::Number(after.holdAroundMs.Max()) + "; " + FigureTable::Number(after.holdSteadyMs.Max()),
                 theirs ? FigureTable::Number(theirs->holdAroundMs.Max()) + "; " +
                              FigureTable::Number(theirs->holdSteadyMs.Max())
                        : "-",
                 "no longer than steady (or one frame)", FigureTable::Check(smooth)});
      table.Add({name + ": largest step forward around it, worst; steady at the new rate (frames)",
                 FigureTable::Number(after.stepAround.Max(), 0) + "; " + FigureTable::Number(after.stepSteady.Max(), 0),
                 theirs ? FigureTable::Number(theirs->stepAround.Max(), 0) + "; " +
                              FigureTable::Number(theirs->stepSteady.Max(), 0)
                        : "-",
                 "", FigureTable::Verdict::Info});
    }
    if (kind == Kind::Seek) {
      // Passes only if every seek arrived, told by as many arrivals as recoveries, and the slowest
      // took at most 0.5 ms longer than the single screen. Without that figure the row is
      // informative.
      table.Add({name + ": target shown on every screen, median / worst (ms)", MedianWorst(after.targetShownMs),
                 theirs ? MedianWorst(theirs->targetShownMs) : "-",
                 oneScreenSeekMs ? "<= one screen's exact seek (" + FigureTable::Number(*oneScreenSeekMs) + ")" : "",
                 oneScreenSeekMs ? FigureTable::Check(after.targetShownMs.Count() == after.recoveryMs.Count() &&
                                                      after.targetShownMs.Max() <= *oneScreenSeekMs + 0.5)
                                 : FigureTable::Verdict::Info});
    }
  }
}

}  // namespace marvisto::bench
