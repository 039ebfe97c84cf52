/*
 * Keeps a log of distinct consecutive frame numbers and derives from it where playback jumped and
 * how long a frame stayed up.
 */
#include "ShownFrames.h"

namespace marvisto::bench {

void ShownFrames::Show(double wallSeconds, int number) {
  if (number < 0) return;
  if (!frames.empty() && frames.back().number == number) return;
  frames.push_back({wallSeconds, number});
}

std::vector<ShownFrames::Turn> ShownFrames::Turns(int maxStep) const {
  std::vector<Turn> turns;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const int step = frames[i].number - frames[i - 1].number;
    // With maxStep 5, going from 10 to 15 is no turn, but 10 to 16 or 10 to 9 is.
    if (step < 0 || step > maxStep) turns.push_back({frames[i - 1], frames[i], i});
  }
  return turns;
}

}  // namespace marvisto::bench

namespace marvisto::bench {

std::optional<double> ShownFrames::HeldMs(std::size_t index) const {
  if (index + 1 >= frames.size()) return std::nullopt;
  return (frames[index + 1].wallSeconds - frames[index].wallSeconds) * 1000.0;
}

}  // namespace marvisto::bench
