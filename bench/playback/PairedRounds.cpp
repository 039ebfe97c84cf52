/*
 * Collects pairs of values and formats their medians, adding ranges once there is more than one
 * round.
 */
#include "PairedRounds.h"

#include "FigureTable.h"

namespace marvisto::bench {
namespace {

std::string Range(const Samples& values, const std::string& unit = "") {
  return FigureTable::Number(values.Min(), unit.empty() ? 1 : 2) + "-" +
         FigureTable::Number(values.Max(), unit.empty() ? 1 : 2) + unit;
}

}  // namespace

void PairedRounds::Add(double ourValue, double theirValue) {
  ours.Add(ourValue);
  theirs.Add(theirValue);
  // A round with nothing to divide by still counts in both medians but gives no ratio.
  if (theirValue > 0) ratios.Add(ourValue / theirValue);
}

std::string PairedRounds::Ours() const {
  std::string text = FigureTable::Number(ours.Median());
  // The median of the rounds' ratios, not the ratio of the medians: 80/50, 90/45 and 100/80 give
  // 1.60x, where the medians would give 1.80x.
  if (!ratios.Empty()) text += " (" + FigureTable::Number(ratios.Median(), 2) + "x)";
  if (ours.Count() <= 1) return text;
  text += "; " + Range(ours);
  if (!ratios.Empty()) text += " (" + Range(ratios, "x") + ")";
  return text;
}

std::string PairedRounds::Theirs() const { return Summary(theirs); }

std::string PairedRounds::Summary(const Samples& values) {
  const std::string median = FigureTable::Number(values.Median());
  return values.Count() <= 1 ? median : median + "; " + Range(values);
}

}  // namespace marvisto::bench
