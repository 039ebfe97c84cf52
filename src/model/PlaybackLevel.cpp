/*
 * Bounds a playback level, testing for NaN first because std::clamp would let it through.
 */
#include "model/PlaybackLevel.h"

#include <algorithm>
#include <cmath>

namespace marvisto {

float PlaybackLevel(float level) { return std::isnan(level) ? 1.0F : std::clamp(level, 0.0F, 1.0F); }

}  // namespace marvisto
