/*
 * Changes the speed of sound with an FFmpeg graph: a buffer source, a chain of atempo stages and a
 * buffer sink. The constructor builds the graph for one fixed rate, Process feeds it samples, and
 * Pull collects whatever is ready. The stages hold sound back, so a call's output need not match
 * its input in length. Drain comes last, as an ended source takes no more samples.
 */
#include "platform/media/TempoFilter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace marvisto {
namespace {

// One atempo stage takes 0.5 to 100; slower rates are a chain of stages.
std::string TempoChain(float rate) {
  // Finds the fewest equal stages of at least 0.5 each. Rate 0.25 is too slow for one; two take
  // its square root, 0.5, giving "atempo=0.500000,atempo=0.500000". The rate must be above 0, as
  // every root of 0 is 0.
  int stages = 1;
  while (std::pow(static_cast<double>(rate), 1.0 / stages) < 0.5) ++stages;
  const double step = std::pow(static_cast<double>(rate), 1.0 / stages);
  std::string chain;
  for (int i = 0; i < stages; ++i)
    chain += (i ? "," : "") + std::string("atempo=") + std::to_string(std::min(step, 100.0));
  return chain;
}

}  // namespace

TempoFilter::TempoFilter(float rate, int sampleRate) : rate(rate), sampleRate(sampleRate), frame(av_frame_alloc()) {
  graph = avfilter_graph_alloc();
  const std::string sourceArguments = "time_base=1/" + std::to_string(sampleRate) +
                                      ":sample_rate=" + std::to_string(sampleRate) +
                                      ":sample_fmt=flt:channel_layout=stereo";
  bool made =
      avfilter_graph_create_filter(&source, avfilter_get_by_name("abuffer"), "in", sourceArguments.c_str(), nullptr,
                                   graph) >= 0 &&
      avfilter_graph_create_filter(&sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, graph) >= 0;
  if (made) {
    // Pull reads the output as interleaved floats, so the sink must accept no other format.
    const AVSampleFormat formats[] = {AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_NONE};
    made = av_opt_set_int_list(sink, "sample_fmts", formats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN) >= 0;
  }
  AVFilterInOut* outputs = avfilter_inout_alloc();
  AVFilterInOut* inputs = avfilter_inout_alloc();
  // The names are seen from outside the chain: the source's output feeds the chain's open input,
  // "in". They are duplicated because avfilter_inout_free frees them.
  outputs->name = av_strdup("in");
  outputs->filter_ctx = source;
  inputs->name = av_strdup("out");
  inputs->filter_ctx = sink;
  made = made && avfilter_graph_parse_ptr(graph, TempoChain(rate).c_str(), &inputs, &outputs, nullptr) >= 0 &&
         avfilter_graph_config(graph, nullptr) >= 0;
  avfilter_inout_free(&inputs);
  avfilter_inout_free(&outputs);
  // The destructor does not run when a constructor throws, so the graph and frame are freed here.
  if (!made) {
    avfilter_graph_free(&graph);
    av_frame_free(&frame);
    throw std::runtime_error("cannot set up the sound at rate " + std::to_string(rate));
  }
}

TempoFilter::~TempoFilter() {
  avfilter_graph_free(&graph);
  av_frame_free(&frame);
}

void TempoFilter::Process(const float* samples, int count, std::vector<float>& out) {
  if (count <= 0) return;
  AVFrame* input = av_frame_alloc();
  input->format = AV_SAMPLE_FMT_FLT;
  input->sample_rate = sampleRate;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  av_channel_layout_copy(&input->ch_layout, &stereo);
  input->nb_samples = count;
  // Timestamps count sample frames, as the time base is one sample: after two calls of 480 the
  // next starts at 960.
  input->pts = fed;
  fed += count;
  // The buffer's size follows from the format, layout and sample count, which must be set before.
  av_frame_get_buffer(input, 0);
  std::memcpy(input->data[0], samples, sizeof(float) * 2 * static_cast<std::size_t>(count));
  const int added = av_buffersrc_add_frame_flags(source, input, 0);
  av_frame_free(&input);
  if (added < 0) throw std::runtime_error("cannot change the sound's speed");
  Pull(out);
}

void TempoFilter::Drain(std::vector<float>& out) {
  // A null frame marks the end of the sound and makes the stages give out what they still hold.
  if (av_buffersrc_add_frame_flags(source, nullptr, 0) >= 0) Pull(out);
}

void TempoFilter::Pull(std::vector<float>& out) {
  // A negative result ends the loop; that includes the usual case of the stages needing more
  // input.
  while (av_buffersink_get_frame(sink, frame) >= 0) {
    const auto* data = reinterpret_cast<const float*>(frame->data[0]);
    out.insert(out.end(), data, data + static_cast<std::ptrdiff_t>(frame->nb_samples) * 2);
    av_frame_unref(frame);
  }
}

}  // namespace marvisto
