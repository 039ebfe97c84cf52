#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/AudioTrack.h"

namespace marvisto {

class AudioSampleReader;

// The presentation's music as the music playlist plays it while the presentation plays: the tracks
// one after another from the start, each at its own volume, then silence after the last.
class MusicFollower {
 public:
  // Opens every track; throws MediaFileError naming one that cannot be read.
  explicit MusicFollower(const std::vector<AudioTrack>& tracks);
  ~MusicFollower();

  // Adds the next count interleaved stereo sample frames of music to samples.
  void MixInto(float* samples, int count);

 private:
  struct Track {
    std::unique_ptr<AudioSampleReader> reader;
    std::int64_t length;
    float volume;
  };

  std::vector<Track> tracks;
  std::size_t current = 0;
  // Sample frames of the current track already played.
  std::int64_t position = 0;
  std::vector<float> music;
};

}  // namespace marvisto
