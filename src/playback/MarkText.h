#pragma once

#include <string>

#include "model/MarkType.h"

namespace marvisto {

// The kind's name, or its number for a value outside the known kinds: the message of their errors.
std::string MarkTypeText(MarkType type);

// "mm:ss", or "hh:mm:ss" from one hour on or when alwaysHours is set.
std::string FormatClockTime(bool alwaysHours, double seconds);

// "mm:ss.cc" under an hour, "hh:mm:ss" from one hour on.
std::string MarkTimeText(double seconds);

// The description an info button shows and a mark icon's tooltip gives. For jumps and loops the
// value is the end time. Throws std::invalid_argument naming a type outside the known kinds.
std::string MarkInformationText(MarkType type, double time, double value, int repeatCount);

}  // namespace marvisto
