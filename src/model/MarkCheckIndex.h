#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Mark.h"

namespace marvisto {

// Which marks of a list a check at a time would leave as they are, read from a compact array
// instead of from every mark: most marks of a long video lie far ahead or far behind and do
// nothing on a frame. A mark counts as quiet only where its check provably changes none of its
// state (its last check time aside, where that cannot change what a later check does).
class MarkCheckIndex {
 public:
  // The list changed: everything is read anew at the next check. Keeps room for `size` marks, so
  // that the per-frame checks do not allocate.
  void Invalidate(std::size_t size);
  // Reads every mark again when the list changed or a mark was checked from outside the list.
  void Refresh(const std::vector<MarkPtr>& list);
  // The first mark from `index` on that a check at t may change; the list's size when none.
  std::size_t NextAwake(std::size_t index, float t) const {
    const Span* const span = spans.data();
    const std::size_t count = spans.size();
    while (index < count && span[index].from <= t && t <= span[index].to) ++index;
    return index;
  }
  // After a mark's check, from the state it left.
  void Update(std::size_t index, const Mark& mark) { spans[index] = SpanOf(mark); }
  // The same after a listener ran, which may have changed the list: then it is read anew anyway.
  void UpdateIfCurrent(std::size_t index, const Mark& mark, std::size_t listSize) {
    if (valid && spans.size() == listSize && index < listSize) Update(index, mark);
  }

 private:
  // The times at which a check is a no-op: from <= t <= to; never when from > to.
  struct Span {
    float from;
    float to;
  };

  static constexpr Span never{1.0F, 0.0F};

  static Span SpanOf(const Mark& mark);
  static Span LoopSpanOf(const Mark& mark);

  std::vector<Span> spans;
  bool valid = false;
  std::uint64_t outsideChecksSeen = 0;
};

}  // namespace marvisto
