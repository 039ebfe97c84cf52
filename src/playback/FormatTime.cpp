#include "playback/FormatTime.h"

#include <cmath>
#include <cstdio>

namespace marvisto {

std::string FormatTime(double ms) {
  const long long total = std::llround(ms);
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
