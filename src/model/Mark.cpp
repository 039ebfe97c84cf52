/*
 * Keeps a mark's listeners and calls them with its value, offsets and extra data. Check, in the
 * header, calls Fire once the time has passed the mark; Fire decides whether to notify and whether
 * the mark is done, and NotifyListeners runs the callbacks. notifyDepth_ links this to the removal
 * methods: while it is above zero, slots are emptied rather than erased.
 */
#include "model/Mark.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "model/FloatText.h"

namespace marvisto {

namespace {

// Marks a notification in progress; the slots emptied meanwhile are dropped when the outermost ends,
// also when a listener throws.
class NotifyScope {
 public:
  NotifyScope(int& depth, std::vector<MarkChangedHandler>& listeners) : depth(depth), listeners(listeners) { ++depth; }
  ~NotifyScope() {
    if (--depth == 0) {
      std::erase(listeners, nullptr);
    }
  }
  NotifyScope(const NotifyScope&) = delete;
  NotifyScope& operator=(const NotifyScope&) = delete;

 private:
  int& depth;
  std::vector<MarkChangedHandler>& listeners;
};

// Missing or empty offsets count as finite.
bool AllFinite(float time, float value, const std::optional<std::vector<float>>& offsets) {
  const auto finite = [](float number) { return std::isfinite(number); };
  return finite(time) && finite(value) && (!offsets || std::all_of(offsets->begin(), offsets->end(), finite));
}

}  // namespace

// playable_ is declared before offsets_, so AllFinite reads the offsets before they are moved.
Mark::Mark(MarkType type, float time, float value, std::int32_t repeatCount, bool changeDone, std::int32_t firedCount,
           std::optional<std::vector<float>> offsets, std::optional<std::string> extraData,
           std::int32_t resetFcCount)
    : time_(time),
      value_(value),
      type_(type),
      repeatCount_(repeatCount),
      firedCount_(firedCount),
      changeDone_(changeDone),
      playable_(AllFinite(time, value, offsets)),
      resetFcCount_(resetFcCount),
      offsets_(std::move(offsets)),
      extraData_(std::move(extraData)) {}

void Mark::AddChangeListener(const MarkChangedHandler& handler) {
  // A null slot stands for a removed listener, so null is not stored.
  if (!handler) {
    return;
  }
  onChangeOccurs_.push_back(handler);
}

void Mark::RemoveChangeListener(const MarkChangedHandler& handler) {
  // Searches from the back, so of a handler added twice the later one goes.
  const auto found = std::find(onChangeOccurs_.rbegin(), onChangeOccurs_.rend(), handler);
  if (found == onChangeOccurs_.rend()) {
    return;
  }
  if (notifyDepth_ > 0) {
    found->reset();
    return;
  }
  // base() points one past the element a reverse iterator names, hence the step by std::next.
  onChangeOccurs_.erase(std::next(found).base());
}

void Mark::ClearChangeListeners() {
  if (notifyDepth_ > 0) {
    std::fill(onChangeOccurs_.begin(), onChangeOccurs_.end(), nullptr);
    return;
  }
  onChangeOccurs_.clear();
}

// With repeatCount_ 2, firedCount_ 0 and no re-arm in between, two calls notify; the third only
// raises the count to 3, which sets changeDone_. Without listeners the count stays as it is.
void Mark::Fire() {
  if (!onChangeOccurs_.empty()) {
    if (firedCount_ < repeatCount_ || repeatCount_ <= 0) {
      NotifyListeners();
    }
    SaturatingIncrement(firedCount_);
  }
  if (firedCount_ > repeatCount_) {
    changeDone_ = true;
  }
}

void Mark::NotifyListeners() {
  ++notifications;
  // Listeners added meanwhile wait for the next firing; removed ones leave an empty slot until the end,
  // so that nothing is skipped and nothing needs a copy of the list.
  const NotifyScope scope(notifyDepth_, onChangeOccurs_);
  const std::size_t count = onChangeOccurs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the function alive should it remove itself while running.
    const MarkChangedHandler handler = onChangeOccurs_[i];
    if (handler) {
      (*handler)(value_, offsets_, extraData_);
    }
  }
}

// MarkCollection::RemoveMark relies on this and removes the first listed mark that matches.
bool Mark::operator==(const Mark& other) const {
  return time_ == other.time_ && value_ == other.value_ && type_ == other.type_ && repeatCount_ == other.repeatCount_;
}

std::string Mark::ToString() const {
  return "Type: " + std::string(MarkTypeName(type_)) + "  Time: " + FloatText(time_) + "  Value: " + FloatText(value_) +
         "  RepeatCount: " + std::to_string(repeatCount_) + "  changeDone: " + (changeDone_ ? "True" : "False") +
         "  firedCount: " + std::to_string(firedCount_) + " resetFcTime: " + FloatText(resetFcTime_) +
         "  resetFcCount: " + std::to_string(resetFcCount_);
}

}  // namespace marvisto
