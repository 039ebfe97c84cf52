#include "playback/FormatTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace marvisto {

namespace {

// Two digits of hours.
constexpr double longestShownMs = 100.0 * 3'600'000;

}  // namespace

bool IsShownTime(double ms) { return std::isfinite(ms) && std::round(ms) < longestShownMs; }

std::string FormatTime(double ms) {
  if (!IsShownTime(ms)) {
    return unknownTimeText;
  }
  // A player may report a moment before the start while it seeks.
  const long long total = std::max(0LL, std::llround(ms));
  const long long hours = total / 3'600'000;
  const int minutes = static_cast<int>(total / 60'000 % 60);
  const int seconds = static_cast<int>(total / 1000 % 60);
  const int centiseconds = static_cast<int>(total % 1000 / 10);
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02d:%02d.%02d", hours, minutes, seconds, centiseconds);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", minutes, seconds, centiseconds);
  }
  return text;
}

}  // namespace marvisto
