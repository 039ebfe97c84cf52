#pragma once

#include <vector>

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace marvisto {

// Plays interleaved stereo float sound faster or slower with its pitch kept (FFmpeg's atempo).
class TempoFilter {
 public:
  // rate > 0; any rate, made of steps within what one atempo stage takes.
  TempoFilter(float rate, int sampleRate);
  ~TempoFilter();
  TempoFilter(const TempoFilter&) = delete;
  TempoFilter& operator=(const TempoFilter&) = delete;

  float Rate() const { return rate; }
  // Feeds count sample frames and appends what comes out to out.
  void Process(const float* samples, int count, std::vector<float>& out);
  // Ends the sound: what is still inside comes out.
  void Drain(std::vector<float>& out);

 private:
  void Pull(std::vector<float>& out);

  float rate;
  int sampleRate;
  long long fed = 0;
  AVFilterGraph* graph = nullptr;
  AVFilterContext* source = nullptr;
  AVFilterContext* sink = nullptr;
  AVFrame* frame;
};

}  // namespace marvisto
