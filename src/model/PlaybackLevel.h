#pragma once

namespace marvisto {

// A volume or opacity as a player takes it: within 0..1, and full where the file's value is not a
// number.
float PlaybackLevel(float level);

}  // namespace marvisto
