#pragma once

#include <string>

#include "Samples.h"

namespace marvisto::bench {

// One figure measured on both sides in several rounds: the medians, the ratio of each round's pair
// (the two sides of a round share the machine's load of the moment) and, past one round, the ranges.
class PairedRounds {
 public:
  void Add(double ours, double theirs);
  // "83.1 (1.47x)", and with more rounds "83.1 (1.47x); 80.2-85.0 (1.40-1.52x)".
  std::string Ours() const;
  // "56.6", and with more rounds "56.6; 50.1-60.2".
  std::string Theirs() const;
  double MedianRatio() const { return ratios.Median(); }
  bool Empty() const { return ours.Empty(); }

  // The median of one side's values, with their range past one round.
  static std::string Summary(const Samples& values);

 private:
  Samples ours;
  Samples theirs;
  Samples ratios;
};

}  // namespace marvisto::bench
