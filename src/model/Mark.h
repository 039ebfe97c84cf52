#pragma once

#include <cstdint>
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
  float lastCheckTime() const { return lastCheckTime_; }
  float resetFcTime() const { return resetFcTime_; }
  std::int32_t resetFcCount() const { return resetFcCount_; }
  const std::vector<MarkChangedHandler>& OnChangeOccurs() const { return onChangeOccurs_; }

  void AddChangeListener(const MarkChangedHandler& handler);
  void RemoveChangeListener(const MarkChangedHandler& handler);
  void ClearChangeListeners();

  void CheckTime(float t);

  // Its time, value and offsets are finite, so firing it can tell a player something that makes sense.
  bool IsPlayable() const;

  // Offsets, extra data and run-time state do not take part.
  bool operator==(const Mark& other) const;

  std::string ToString() const;

 private:
  void ApplyPreChecks(float t);
  void Fire();
  void CountedReArm(float t);
  void NotifyListeners();

  float time_;
  float value_;
  MarkType type_;
  std::int32_t repeatCount_;
  std::int32_t firedCount_;
  std::vector<MarkChangedHandler> onChangeOccurs_;
  bool changeDone_;
  std::optional<std::vector<float>> offsets_;
  std::optional<std::string> extraData_;
  float lastCheckTime_ = 0.0F;
  float resetFcTime_ = 0.0F;
  std::int32_t resetFcCount_;
  int notifyDepth_ = 0;
};

using MarkPtr = std::shared_ptr<Mark>;

}  // namespace marvisto
