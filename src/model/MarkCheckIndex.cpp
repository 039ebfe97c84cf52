#include "model/MarkCheckIndex.h"

namespace marvisto {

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

// Every mark's index is written, and kept only when the mark is not quiet: the list grows without a
// branch on a test that follows no pattern.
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

}  // namespace marvisto
