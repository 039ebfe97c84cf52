#pragma once

#include <string>

namespace marvisto {

// What stands for a time that is not a number or too long for two digits of hours.
inline constexpr const char* unknownTimeText = "--:--";

// Finite and under 100 hours; a time before the start shows as the start.
bool IsShownTime(double ms);

// "mm:ss.cc", with "h:" in front from one hour on.
std::string FormatTime(double ms);

}  // namespace marvisto
