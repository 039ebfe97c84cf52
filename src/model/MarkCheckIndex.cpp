#include "model/MarkCheckIndex.h"

#include <algorithm>
#include <limits>

namespace marvisto {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

}  // namespace

void MarkCheckIndex::Invalidate(std::size_t size) {
  valid = false;
  if (spans.capacity() < size) spans.reserve(size);
  if (candidates.capacity() < size) candidates.reserve(size);
}

void MarkCheckIndex::Refresh(const std::vector<MarkPtr>& list, float t) {
  if (!valid || outsideChecksSeen != Mark::OutsideChecks() || spans.size() != list.size()) {
    spans.clear();
    for (const MarkPtr& mark : list) spans.push_back(SpanOf(*mark));
    outsideChecksSeen = Mark::OutsideChecks();
    valid = true;
    candidatesValid = false;
  }
  if (!candidatesValid || !quietWindow.Contains(t)) FindCandidates(t);
}

// Without branches: which marks are quiet follows no pattern the processor could learn.
void MarkCheckIndex::FindCandidates(float t) {
  candidates.resize(spans.size());
  std::size_t count = 0;
  Span window{-infinity, infinity};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span span = spans[i];
    const bool quiet = (span.from <= t) & (t <= span.to);
    candidates[count] = static_cast<std::uint32_t>(i);
    count += static_cast<std::size_t>(!quiet);
    window.from = std::max(window.from, quiet ? span.from : -infinity);
    window.to = std::min(window.to, quiet ? span.to : infinity);
  }
  candidateCount = count;
  quietWindow = window;
  candidatesValid = true;
}

// A mark without repeats that is not a loop only acts when it crosses its time: before it, a mark
// not yet done stays so; at or past it, a mark done stays done.
MarkCheckIndex::Span MarkCheckIndex::SpanOf(const Mark& mark) {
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
MarkCheckIndex::Span MarkCheckIndex::LoopSpanOf(const Mark& mark) {
  const bool repeats = mark.RepeatCount() >= 1;
  if (!mark.changeDone()) return {repeats ? mark.Value() : -infinity, mark.Time()};
  if (mark.lastCheckTime() < mark.Value()) return never;
  return {repeats ? mark.Value() : std::max(mark.Value(), mark.Time()), infinity};
}

}  // namespace marvisto
