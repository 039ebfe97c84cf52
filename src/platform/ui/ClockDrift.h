#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace marvisto {

class MpvPlayer;

// Keeps followers' clocks on their leader's. From how much later a follower's frames fall due than
// the leader's twins, it plays the follower a little faster or slower for just as long as makes up
// the lag, then back at its rate, and measures again once it has settled. In pulses rather than a
// steady pull: a speed change moves mpv's audio clock by the buffered sound at once, and the move
// back at the pulse's end cancels it, where a continual pull would chase it. Odd readings (a
// position report that came late) are outvoted by the recent ones.
class ClockDrift {
 public:
  // Once per picture, before the lags of that picture are observed; times on the stage's clock.
  void BeginPicture(std::int64_t nowUs);
  // Every follower on the stage, every picture, whether or not it is observed: ends its pulse on time.
  void Tend(MpvPlayer& follower);
  void Observe(MpvPlayer& follower, double lagUs);

 private:
  static constexpr std::size_t window = 7;

  struct Track {
    const MpvPlayer* player;
    std::array<double, window> lags{};
    std::size_t count = 0;
    std::uint64_t lastPicture = 0;
    // While a pulse runs (and it settles), readings are not taken.
    std::int64_t busyUntilUs = 0;
    std::int64_t pulseEndsUs = 0;
    double pulse = 1;
  };

  Track& TrackOf(const MpvPlayer& follower);

  std::vector<Track> tracks;
  std::uint64_t picture = 0;
  std::int64_t now = 0;
};

}  // namespace marvisto
