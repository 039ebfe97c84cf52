#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace marvisto {

using AnalyticsValue = std::variant<int, bool, std::string>;
// In the order the event names them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: named custom events with a few parameters. Fire and forget.
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace marvisto
