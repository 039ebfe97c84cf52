#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/media/AvInput.h"

struct AVFrame;
struct SwrContext;

namespace marvisto {

// The sound of a media file as interleaved stereo float samples at one rate, by position:
// reads on while positions follow each other, seeks when they leap.
class AudioSampleReader {
 public:
  static constexpr int sampleRate = 48000;
  static constexpr int channels = 2;

  // Throws MediaFileError when the file has no readable sound.
  explicit AudioSampleReader(const std::string& pathOrUrl);
  ~AudioSampleReader();
  AudioSampleReader(const AudioSampleReader&) = delete;
  AudioSampleReader& operator=(const AudioSampleReader&) = delete;

  double DurationMs() const { return input.DurationMs(); }
  // count sample frames from startMs appended to out; silence past the end.
  void Read(double startMs, int count, std::vector<float>& out);

 private:
  void SeekTo(std::int64_t sample);
  bool DecodeMore();

  AvInput input;
  AVFrame* frame;
  SwrContext* resampler = nullptr;
  // Decoded samples not yet read, starting at sample number bufferStart.
  std::deque<float> buffer;
  std::int64_t bufferStart = 0;
  bool ended = false;
};

}  // namespace marvisto
