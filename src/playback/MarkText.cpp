/*
 * Puts a mark's times and values into words. MarkInformationText picks the wording by kind and
 * takes its times from MarkTimeText, which passes those under an hour to FormatTime and longer
 * ones to FormatClockTime. Times arrive in seconds, while IsShownTime and FormatTime take
 * milliseconds, hence the factors of 1000.
 */
#include "playback/MarkText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "playback/FormatTime.h"

namespace marvisto {
namespace {

constexpr long long hourMs = 3'600'000;

std::string NumberText(double value) {
  char text[32];
  // Seven significant digits hide binary noise: 1.10000002 prints as "1.1". No terminator is
  // written, so the end pointer bounds the string.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  return {text, result.ptr};
}

}  // namespace

std::string MarkTypeText(MarkType type) {
  const std::string_view name = MarkTypeName(type);
  if (name != "Unknown") return std::string(name);
  return std::to_string(static_cast<int>(type));
}

std::string FormatClockTime(bool alwaysHours, double seconds) {
  if (!IsShownTime(seconds * 1000)) return unknownTimeText;
  // Whole seconds are cut, not rounded: 59.9 shows as "00:59", and a negative time as "00:00".
  const long long total = std::max(0LL, static_cast<long long>(std::floor(seconds)));
  const long long hours = total / 3600;
  const int minutes = static_cast<int>(total / 60 % 60);
  const int secs = static_cast<int>(total % 60);
  char text[32];
  if (!alwaysHours && hours == 0) {
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, secs);
  }
  return text;
}

std::string MarkTimeText(double seconds) {
  if (!IsShownTime(seconds * 1000)) return unknownTimeText;
  // Rounded before the hour test, so 3599.9996 s becomes 3600000 ms and takes the hour form,
  // "01:00:00".
  const long long ms = std::max(0LL, std::llround(seconds * 1000));
  if (ms >= hourMs) return FormatClockTime(false, static_cast<double>(ms) / 1000);
  return FormatTime(static_cast<double>(ms));
}

std::string MarkInformationText(MarkType type, double time, double value, int repeatCount) {
  switch (type) {
    case MarkType::Speed: return NumberText(value) + "x speed\nAt: " + MarkTimeText(time);
    case MarkType::Zoom: return NumberText(value) + "x zoom";
    case MarkType::CropZoom: return "Crop & Zoom \nAt: " + MarkTimeText(time);
    case MarkType::Jump: return "Start: " + MarkTimeText(time) + "\nEnd: " + MarkTimeText(value);
    case MarkType::Loop:
      return "Start: " + MarkTimeText(time) + "\nEnd: " + MarkTimeText(value) + "\nLooping: " +
             std::to_string(repeatCount) + "x";
    case MarkType::Annotation: return "At: " + MarkTimeText(time);
  }
  throw std::invalid_argument(MarkTypeText(type));
}

}  // namespace marvisto
