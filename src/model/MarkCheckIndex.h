#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "model/Mark.h"

namespace marvisto {

// Which marks of a list a check at a time would leave as they are, read from a compact array
// instead of from every mark: most marks of a long video lie far ahead or far behind and do
// nothing on a frame. A mark counts as quiet only where its check provably changes none of its
// state (its last check time aside, where that cannot change what a later check does).
//
// Checks mostly move on by a frame, so the index also keeps the marks that were not quiet at the
// time it last looked at all of them, and the times around it over which all the others stay
// quiet: a check there needs to look at those few only.
class MarkCheckIndex {
 public:
  // The list changed: everything is read anew at the next check. Keeps room for `size` marks, so
  // that the per-frame checks do not allocate.
  void Invalidate(std::size_t size);
  // Before a check at t: reads every mark again when the list changed or a mark was checked from
  // outside the list, and looks for the marks that may change again when t lies outside the times
  // over which the others stay quiet.
  void Refresh(const std::vector<MarkPtr>& list, float t);
  // The marks a check at t may change are among these, in list order; the others are quiet.
  std::size_t CandidateCount() const { return candidateCount; }
  std::size_t Candidate(std::size_t k) const { return candidates[k]; }
  bool Quiet(std::size_t index, float t) const { return spans[index].Contains(t); }
  // After a candidate's check, from the state it left.
  void Update(std::size_t index, const Mark& mark) { spans[index] = SpanOf(mark); }
  // The same after a listener ran, which may have changed the list: then it is read anew anyway.
  // Marks that are no candidates may be checked then, so the candidates are looked for again.
  void UpdateIfCurrent(std::size_t index, const Mark& mark, std::size_t listSize) {
    candidatesValid = false;
    if (valid && spans.size() == listSize && index < listSize) Update(index, mark);
  }
  // After a check at t: the time of the first mark from t on that fires a leap (a jump forward or a
  // loop, each while it still tells its listeners) once a check passes it. Looks at the marks that
  // leap in time order, from t on, and mostly stops at the first.
  std::optional<float> NextLeap(const std::vector<MarkPtr>& list, float t);

 private:
  // The times at which a check is a no-op: from <= t <= to; never when from > to.
  struct Span {
    float from;
    float to;

    // False for NaN, which no mark passes over.
    bool Contains(float t) const { return from <= t && t <= to; }
  };

  static constexpr float infinity = std::numeric_limits<float>::infinity();
  static constexpr Span never{1.0F, 0.0F};

  static Span SpanOf(const Mark& mark);
  static Span LoopSpanOf(const Mark& mark);
  void FindCandidates(float t);
  // Whether a check just past its time would tell its listeners to leap, as the mark stands after a
  // check before or at its time.
  static bool LeapsWhenPassed(const Mark& mark);
  static bool MayLeap(const Mark& mark);

  std::vector<Span> spans;
  bool valid = false;
  std::uint64_t outsideChecksSeen = 0;
  // Every mark that is not a candidate is quiet over all of `quietWindow`.
  std::vector<std::uint32_t> candidates;
  std::size_t candidateCount = 0;
  Span quietWindow = never;
  bool candidatesValid = false;
  // The marks that may leap, by time: (time, index in the list).
  std::vector<std::pair<float, std::uint32_t>> leaps;
  std::size_t leapsListSize = 0;
  bool leapsValid = false;
};

// Inline, as they run for every mark a check looks at. A mark without repeats that is not a loop
// only acts when it crosses its time: before it, a mark not yet done stays so; at or past it, a mark
// done stays done.
inline MarkCheckIndex::Span MarkCheckIndex::SpanOf(const Mark& mark) {
  if (!mark.IsPlayable()) return {-infinity, infinity};
  if (mark.Type() == MarkType::Loop) return LoopSpanOf(mark);
  // A jump back marks itself done from its target on, its own time included.
  const bool jumpsBack = mark.Type() == MarkType::Jump && mark.Value() <= mark.Time();
  if (mark.RepeatCount() >= 1 || jumpsBack) return never;
  if (mark.changeDone()) return {mark.Time(), infinity};
  return {-infinity, mark.Time()};
}

// A loop (its value is its start) not yet done waits up to its end; with repeats it re-arms on every
// check before its start. Done, it stays so from its start on (without repeats, from its end on),
// provided its last check was there too: moving back before its start it compares with that check.
inline MarkCheckIndex::Span MarkCheckIndex::LoopSpanOf(const Mark& mark) {
  const bool repeats = mark.RepeatCount() >= 1;
  if (!mark.changeDone()) return {repeats ? mark.Value() : -infinity, mark.Time()};
  if (mark.lastCheckTime() < mark.Value()) return never;
  return {repeats ? mark.Value() : std::max(mark.Value(), mark.Time()), infinity};
}

}  // namespace marvisto
