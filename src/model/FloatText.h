#pragma once

#include <string>

namespace marvisto {

// Shortest text that reads back as the same float ("12.5", "2", "1e+20"),
// with "Infinity", "-Infinity" and "NaN" for the values that have no digits.
std::string FloatText(float value);

}  // namespace marvisto
