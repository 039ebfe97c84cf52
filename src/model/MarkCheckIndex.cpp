#include "model/MarkCheckIndex.h"

namespace marvisto {

void MarkCheckIndex::Invalidate(std::size_t size) {
  valid = false;
  leapsValid = false;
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

std::optional<float> MarkCheckIndex::NextLeap(const std::vector<MarkPtr>& list, float t) {
  if (!leapsValid || leapsListSize != list.size()) {
    leaps.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (MayLeap(*list[i])) leaps.emplace_back(list[i]->Time(), static_cast<std::uint32_t>(i));
    }
    std::ranges::sort(leaps);
    leapsListSize = list.size();
    leapsValid = true;
  }
  const auto first = std::ranges::lower_bound(leaps, t, {}, &std::pair<float, std::uint32_t>::first);
  for (auto leap = first; leap != leaps.end(); ++leap) {
    if (LeapsWhenPassed(*list[leap->second])) return leap->first;
  }
  return std::nullopt;
}

// A jump back never fires: from its target on it counts as done, and it lies past its target.
bool MarkCheckIndex::MayLeap(const Mark& mark) {
  if (!mark.IsPlayable()) return false;
  if (mark.Type() == MarkType::Loop) return true;
  return mark.Type() == MarkType::Jump && mark.Value() > mark.Time();
}

// Checks before a mark's time arm it again; a mark with repeats tells its listeners only while its
// count of firings is short of them.
bool MarkCheckIndex::LeapsWhenPassed(const Mark& mark) {
  if (mark.changeDone() || mark.OnChangeOccurs().empty()) return false;
  return mark.RepeatCount() <= 0 || mark.firedCount() < mark.RepeatCount();
}

}  // namespace marvisto
