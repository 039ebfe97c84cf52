#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ExportFrame.h"

namespace marvisto {

class AudioSampleReader;
class Mp4Writer;
class MusicFollower;
class TempoFilter;

// The first screen's sound for each exported frame: read from where the screen plays, sped up or
// slowed down with its pitch kept, silent while the screen does not play, and kept in step with
// the pictures.
class SoundFollower {
 public:
  // reader may be null for a video without sound, music null for a presentation without music.
  SoundFollower(AudioSampleReader* reader, MusicFollower* music, int fps);
  ~SoundFollower();

  void Write(const ExportFrame& frame, Mp4Writer& writer);
  // What the speed filter still holds, then silence or a cut to the pictures' length.
  void Finish(std::int64_t frames, Mp4Writer& writer);

 private:
  std::int64_t SamplesUntilEndOf(std::int64_t frame) const;
  void EndTempo();
  void Emit(std::int64_t untilSample, Mp4Writer& writer);
  void Send(float* samples, std::int64_t count, Mp4Writer& writer);

  AudioSampleReader* reader;
  MusicFollower* music;
  int fps;
  std::unique_ptr<TempoFilter> tempo;
  // The next frame's sound starts here when the screen plays on without a leap.
  double expectedMs = -1;
  std::vector<float> source;
  // Sound made and not yet written.
  std::vector<float> ready;
  std::int64_t written = 0;
};

}  // namespace marvisto
