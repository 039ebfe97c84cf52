/*
 * Mixes a list of tracks, back to back, into a buffer that the caller fills piece by piece. Track
 * number and position carry over between calls, so the pieces must be requested in order.
 */
#include "app/MusicFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioSampleReader.h"

namespace marvisto {

MusicFollower::MusicFollower(const std::vector<AudioTrack>& given) {
  for (const AudioTrack& track : given) {
    auto reader = std::make_unique<AudioSampleReader>(track.fileName);
    const auto length =
        static_cast<std::int64_t>(std::llround(reader->DurationMs() * AudioSampleReader::sampleRate / 1000));
    tracks.push_back({std::move(reader), length, track.volume});
  }
}

MusicFollower::~MusicFollower() = default;

void MusicFollower::MixInto(float* samples, int count) {
  int done = 0;
  while (done < count && current < tracks.size()) {
    Track& track = tracks[current];
    // With 1024 frames wanted and 300 left in the track, this takes 300; the next round gets 0,
    // moves to the following track and fills the other 724.
    const auto take = static_cast<int>(std::min<std::int64_t>(count - done, track.length - position));
    if (take <= 0) {
      ++current;
      position = 0;
      continue;
    }
    music.clear();
    track.reader->Read(position * 1000.0 / AudioSampleReader::sampleRate, take, music);
    for (std::size_t i = 0; i < music.size(); ++i)
      samples[done * AudioSampleReader::channels + i] += music[i] * track.volume;
    done += take;
    position += take;
  }
}

}  // namespace marvisto
