#pragma once

#include <string>

namespace marvisto {

// Seconds with three decimals, as the timeline prints them.
std::string SecondsText(double seconds);

}  // namespace marvisto
