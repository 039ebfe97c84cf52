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

double Samples::Extreme() const {
  if (values.empty()) return 0;
  return *std::ranges::max_element(values, [](double a, double b) { return std::abs(a) < std::abs(b); });
}

}  // namespace marvisto::bench
