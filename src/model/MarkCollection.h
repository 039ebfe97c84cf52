#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/Mark.h"
#include "model/MarkCheckIndex.h"
#include "model/MarkChangedHandler.h"
#include "model/MarkType.h"

namespace marvisto {

// The marks of one video. Copies are shallow: they share the mark list and the
// listener map, but each has its own name, path, duration, volume and opacity.
class MarkCollection {
 public:
  explicit MarkCollection(std::optional<std::string> name = std::nullopt,
                          std::optional<std::string> filePath = std::nullopt,
                          std::optional<std::vector<MarkPtr>> marks = std::nullopt);

  std::optional<std::string> Name;
  std::optional<std::string> FilePath;
  float DurationSec = 0.0F;
  float Volume = 1.0F;
  float Opacity = 1.0F;

  MarkPtr AddMark(MarkType type, float time, float value, bool attachListeners, std::int32_t repeatCount = 0,
                  std::optional<std::vector<float>> offsets = std::nullopt,
                  std::optional<std::string> extraData = std::nullopt);
  void RemoveMark(const Mark& mark);
  std::vector<MarkPtr> GetMarks() const;

  void AddChangeListener(MarkType type, const MarkChangedHandler& handler);

  // No types means all of them; marks that are not playable are passed over. Allocates nothing.
  void CheckTime(float t, std::optional<std::span<const MarkType>> types = std::nullopt);
  // After a check at t: the time past which the next jump or loop fires, if one lies ahead.
  std::optional<float> NextLeap(float t) const { return checkIndex->NextLeap(*marks, t); }

  MarkCollection Clone() const;

  bool operator==(const MarkCollection& other) const;

  std::string ToString() const;

 private:
  friend class Cuevane;

  static void ReArmAfterMovingBack(const std::vector<MarkPtr>& list, float t);
  static Mark* LatestMarkNotAfter(const std::vector<MarkPtr>& list, float t);

  std::shared_ptr<std::vector<MarkPtr>> marks;
  std::shared_ptr<std::map<MarkType, MarkChangedHandler>> changeListeners;
  // Shared like the list whose checks it records.
  std::shared_ptr<float> lastCheckTime;
  std::shared_ptr<MarkCheckIndex> checkIndex;
};

}  // namespace marvisto
