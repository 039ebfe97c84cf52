#pragma once

#include <cstddef>
#include <vector>

namespace marvisto::bench {

// Measured values of one figure; the summaries are 0 when there are none.
class Samples {
 public:
  void Add(double value) { values.push_back(value); }
  void Add(const Samples& other) { values.insert(values.end(), other.values.begin(), other.values.end()); }
  bool Empty() const { return values.empty(); }
  double Median() const;
  double Max() const;
  double Min() const;
  // The value below which the given percent of the values lie (nearest rank).
  double Percentile(double percent) const;
  std::size_t Count() const { return values.size(); }
  // The value farthest from zero, with its sign.
  double Extreme() const;

 private:
  std::vector<double> values;
};

}  // namespace marvisto::bench
