#pragma once

#include <optional>
#include <string>

namespace marvisto {

// How long a local media file lasts in ms, read at once and without a window; none when it cannot
// be opened or has no length.
std::optional<double> MeasureMediaDurationMs(const std::string& path);

}  // namespace marvisto
