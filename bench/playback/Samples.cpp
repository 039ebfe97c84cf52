/*
 * Summarises a list of measurements; the figures that depend on order sort a copy, so the stored
 * values keep the order they were added in.
 */
#include "Samples.h"

#include <algorithm>
#include <cmath>

namespace marvisto::bench {

double Samples::Median() const {
  if (values.empty()) return 0;
  std::vector<double> sorted = values;
  std::ranges::sort(sorted);
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::Max() const { return values.empty() ? 0 : std::ranges::max(values); }

double Samples::Min() const { return values.empty() ? 0 : std::ranges::min(values); }

double Samples::Percentile(double percent) const {
  if (values.empty()) return 0;
  std::vector<double> sorted = values;
  std::ranges::sort(sorted);
  // Of 7 values, 95 percent gives rank ceil(6.65) = 7, the largest; the clamp lifts the rank 0 of
  // zero percent to 1, the smallest.
  const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Samples::Extreme() const {
  if (values.empty()) return 0;
  return *std::ranges::max_element(values, [](double a, double b) { return std::abs(a) < std::abs(b); });
}

}  // namespace marvisto::bench
