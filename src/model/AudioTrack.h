/*
 * Pairs an audio file with its volume; equality compares both exactly.
 */
#pragma once

#include <string>

namespace marvisto {

struct AudioTrack {
  std::string fileName;
  float volume = 1.0F;

  bool operator==(const AudioTrack& other) const = default;
};

}  // namespace marvisto
