#pragma once

#include <string>

namespace marvisto {

// "mm:ss.cc", with "h:" in front from one hour on.
std::string FormatTime(double ms);

}  // namespace marvisto
