#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MarkChangedHandler.h"
#include "model/MarkType.h"

namespace marvisto {

// One timed instruction on a video. It only decides when to fire; what firing
// does is up to its listeners.
class Mark : public std::enable_shared_from_this<Mark> {
 public:
  explicit Mark(MarkType type = MarkType::Speed, float time = 0.0F, float value = 0.0F, std::int32_t repeatCount = 0,
                bool changeDone = false, std::int32_t firedCount = 0,
                std::optional<std::vector<float>> offsets = std::nullopt,
                std::optional<std::string> extraData = std::nullopt, std::int32_t resetFcCount = 0);

  float Time() const { return time_; }
  float Value() const { return value_; }
  MarkType Type() const { return type_; }
  std::int32_t RepeatCount() const { return repeatCount_; }
  const std::optional<std::vector<float>>& Offsets() const { return offsets_; }
  const std::optional<std::string>& ExtraData() const { return extraData_; }
  std::int32_t firedCount() const { return firedCount_; }
  bool changeDone() const { return changeDone_; }
  // Of the last check that could change the mark: a list passes over marks its check leaves as they are.
  float lastCheckTime() const { return lastCheckTime_; }
  float resetFcTime() const { return resetFcTime_; }
  std::int32_t resetFcCount() const { return resetFcCount_; }
  const std::vector<MarkChangedHandler>& OnChangeOccurs() const { return onChangeOccurs_; }

  void AddChangeListener(const MarkChangedHandler& handler);
  void RemoveChangeListener(const MarkChangedHandler& handler);
  void ClearChangeListeners();

  void CheckTime(float t);
  // How many checks were made on single marks rather than through their list, and how many times
  // listeners were told: either may change marks a list's index has read.
  static std::uint64_t OutsideChecks() { return outsideChecks; }
  static std::uint64_t Notifications() { return notifications; }

  // Its time, value and offsets are finite, so firing it can tell a player something that makes sense.
  bool IsPlayable() const { return playable_; }

  // Offsets, extra data and run-time state do not take part.
  bool operator==(const Mark& other) const;

  std::string ToString() const;

 private:
  friend class MarkCollection;

  static inline std::uint64_t outsideChecks = 0;
  static inline std::uint64_t notifications = 0;

  void Check(float t);
  // Half a second past a loop's end counts as having skipped over it.
  static constexpr float loopSkipMargin = 0.5F;

  void ApplyPreChecks(float t);
  void Fire();
  void CountedReArm(float t);
  void NotifyListeners();
  // The counters are stored as 32-bit integers; an unlimited loop would otherwise overflow them.
  static void SaturatingIncrement(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
  }

  // What every per-frame check reads and writes comes first, in one cache line.
  float time_;
  float value_;
  MarkType type_;
  std::int32_t repeatCount_;
  std::int32_t firedCount_;
  bool changeDone_;
  // Known at construction: a mark's time, value and offsets never change.
  bool playable_;
  float lastCheckTime_ = 0.0F;
  float resetFcTime_ = 0.0F;
  std::int32_t resetFcCount_;
  int notifyDepth_ = 0;
  std::vector<MarkChangedHandler> onChangeOccurs_;
  std::optional<std::vector<float>> offsets_;
  std::optional<std::string> extraData_;
};

inline void Mark::CheckTime(float t) {
  ++outsideChecks;
  Check(t);
}

// Inline: it runs for every mark on every frame.
inline void Mark::Check(float t) {
  ApplyPreChecks(t);
  // A listener may drop the last list that holds this mark, which must live until this call ends.
  std::shared_ptr<Mark> keepAlive;
  if (t > time_ && !changeDone_) {
    if (!onChangeOccurs_.empty()) {
      keepAlive = weak_from_this().lock();
    }
    Fire();
    if (repeatCount_ >= 1) {
      CountedReArm(t);
    }
  } else if (t < time_ && repeatCount_ <= 0) {
    changeDone_ = false;
  } else if (repeatCount_ >= 1) {
    CountedReArm(t);
  }
  lastCheckTime_ = t;
}

inline void Mark::ApplyPreChecks(float t) {
  if (type_ == MarkType::Loop) {
    if (t > time_ + loopSkipMargin && !changeDone_) {
      changeDone_ = true;
      firedCount_ = 0;
    }
    if (t < lastCheckTime_ && t < value_ && changeDone_) {
      changeDone_ = false;
      firedCount_ = 0;
    }
    return;
  }
  if (type_ == MarkType::Jump && t >= value_) {
    changeDone_ = true;
  }
}

// Inline: the loops ahead of their start re-arm on every frame.
inline void Mark::CountedReArm(float t) {
  if (t >= value_) {
    return;
  }
  changeDone_ = false;
  firedCount_ = 0;
  resetFcTime_ = t;
  SaturatingIncrement(resetFcCount_);
}

using MarkPtr = std::shared_ptr<Mark>;

}  // namespace marvisto
