#include "platform/ui/ClockDrift.h"

#include <algorithm>
#include <cmath>

#include "platform/media/MpvPlayer.h"

namespace marvisto {
namespace {

// Closer than this the clocks count as one.
constexpr double settledUs = 2000;
// Small lags are made up gently, large ones at up to a tenth faster or slower.
constexpr double gentleNudge = 0.04;
constexpr double strongNudge = 0.1;
constexpr double strongAboveUs = 10000;
// A pulse runs at most this long before the lag is measured again.
constexpr double longestPulseUs = 1000000;
// After a pulse mpv's clock needs a moment before its frames show where it stands.
constexpr std::int64_t settleUs = 150000;
// A follower not seen for a few pictures (seeking, paused) starts its readings afresh.
constexpr std::uint64_t freshAfterPictures = 3;

double Median(std::array<double, 7> values, std::size_t count) {
  const auto end = values.begin() + static_cast<std::ptrdiff_t>(count);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count / 2), end);
  return values[count / 2];
}

}  // namespace

void ClockDrift::BeginPicture(std::int64_t nowUs) {
  ++picture;
  now = nowUs;
}

void ClockDrift::Tend(MpvPlayer& follower) {
  Track& track = TrackOf(follower);
  if (track.pulse == 1 || now < track.pulseEndsUs) return;
  if (follower.ClockCorrection() == track.pulse) follower.SetClockCorrection(1);
  track.pulse = 1;
}

void ClockDrift::Observe(MpvPlayer& follower, double lagUs) {
  Track& track = TrackOf(follower);
  if (picture - track.lastPicture > freshAfterPictures) track.count = 0;
  track.lastPicture = picture;
  // A new rate asked for meanwhile ends the pulse.
  if (follower.ClockCorrection() != track.pulse) {
    track.pulse = 1;
    track.busyUntilUs = 0;
  }
  if (now < track.busyUntilUs) return;
  std::shift_right(track.lags.begin(), track.lags.end(), 1);
  track.lags[0] = lagUs;
  track.count = std::min(track.count + 1, window);
  if (track.count < window) return;
  const double lag = Median(track.lags, track.count);
  if (std::abs(lag) <= settledUs) return;
  const double nudge = std::abs(lag) > strongAboveUs ? strongNudge : gentleNudge;
  const double lengthUs = std::min(std::abs(lag) / nudge, longestPulseUs);
  track.pulse = lag > 0 ? 1 + nudge : 1 - nudge;
  track.pulseEndsUs = now + static_cast<std::int64_t>(lengthUs);
  track.busyUntilUs = track.pulseEndsUs + settleUs;
  track.count = 0;
  follower.SetClockCorrection(track.pulse);
}

ClockDrift::Track& ClockDrift::TrackOf(const MpvPlayer& follower) {
  const auto found = std::ranges::find(tracks, &follower, &Track::player);
  if (found != tracks.end()) return *found;
  return tracks.emplace_back(Track{&follower});
}

}  // namespace marvisto
