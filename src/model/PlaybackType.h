#pragma once

namespace marvisto {

// Stored in files as the integer value.
enum class PlaybackType : int {
  SingleScreen = 0,
  MultiScreen = 1,
};

}  // namespace marvisto
