/*
 * Decodes a file's sound, converts it to interleaved stereo floats at 48000 Hz and serves it by
 * position. Read compares the wanted start with bufferStart, calls SeekTo when they differ by more
 * than the tolerance, and has DecodeMore fill the buffer until the request is covered. Buffer
 * sizes count floats, while positions and counts are in sample frames of two floats, hence the
 * divisions and multiplications by channels.
 */
#include "platform/media/AudioSampleReader.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace marvisto {
namespace {

// Positions this close to where reading stands continue it: no seek for rounding.
constexpr std::int64_t continuityTolerance = 2;

// Rounds to the nearest sample frame: 10 ms is 480.
std::int64_t SampleOf(double ms) {
  return static_cast<std::int64_t>(std::llround(ms * AudioSampleReader::sampleRate / 1000.0));
}

}  // namespace

AudioSampleReader::AudioSampleReader(const std::string& pathOrUrl)
    : input(pathOrUrl, AvInput::Kind::Audio), frame(av_frame_alloc()) {
  const AVCodecContext& decoder = input.Decoder();
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  AVChannelLayout sourceLayout{};
  if (decoder.ch_layout.nb_channels > 0) {
    av_channel_layout_copy(&sourceLayout, &decoder.ch_layout);
  } else {
    // A decoder that reports no channels is taken as stereo, because the resampler needs a source
    // layout.
    av_channel_layout_default(&sourceLayout, 2);
  }
  const int made = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &sourceLayout,
                                       decoder.sample_fmt, decoder.sample_rate, 0, nullptr);
  av_channel_layout_uninit(&sourceLayout);
  if (made < 0 || swr_init(resampler) < 0) {
    // The destructor does not run when a constructor throws, so both are freed here; input cleans
    // up after itself.
    swr_free(&resampler);
    av_frame_free(&frame);
    throw MediaFileError("cannot convert the sound of '" + pathOrUrl + "'");
  }
}

AudioSampleReader::~AudioSampleReader() {
  swr_free(&resampler);
  av_frame_free(&frame);
}

void AudioSampleReader::SeekTo(std::int64_t sample) {
  input.SeekBefore(sample * 1000.0 / sampleRate);
  // Initialising again drops samples the resampler still holds from the old position.
  swr_init(resampler);
  buffer.clear();
  ended = false;
  // The key frame lies before the target: what comes before is decoded and dropped.
  bufferStart = -1;
  // Whole blocks that end at or before the target are thrown away. For target 48000, a block of
  // 1024 starting at 47000 ends at 48024, so the loop stops and the next step cuts its first 1000.
  while (bufferStart < 0 || bufferStart + static_cast<std::int64_t>(buffer.size()) / channels <= sample) {
    if (bufferStart >= 0) {
      bufferStart += static_cast<std::int64_t>(buffer.size()) / channels;
      buffer.clear();
    }
    if (!DecodeMore()) break;
  }
  // Nothing could be decoded, so the empty buffer is placed at the target and Read fills in
  // silence.
  if (bufferStart < 0) bufferStart = sample;
  if (bufferStart < sample) {
    const auto skip = std::min<std::int64_t>(sample - bufferStart, static_cast<std::int64_t>(buffer.size()) / channels);
    buffer.erase(buffer.begin(), buffer.begin() + skip * channels);
    bufferStart += skip;
  }
  // Sound that starts late leaves silence before it.
  if (bufferStart > sample) {
    // For target 0 and sound starting at 480, this puts 960 zeros, 480 for each channel, in front.
    buffer.insert(buffer.begin(), static_cast<std::size_t>((bufferStart - sample) * channels), 0.0F);
    bufferStart = sample;
  }
}

bool AudioSampleReader::DecodeMore() {
  if (ended) return false;
  av_frame_unref(frame);
  if (!input.NextFrame(*frame)) {
    ended = true;
    return false;
  }
  // A negative bufferStart marks a position not known yet; the first frame after a seek sets it,
  // and later frames just extend the buffer.
  if (bufferStart < 0) {
    const std::int64_t timestamp =
        frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    bufferStart = timestamp == AV_NOPTS_VALUE ? 0 : SampleOf(input.MsOf(timestamp));
  }
  // This is an upper bound; the conversion returns the real count, and only that many are kept.
  const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
  std::vector<float> converted(static_cast<std::size_t>(std::max(capacity, 0)) * channels);
  auto* out = reinterpret_cast<uint8_t*>(converted.data());
  const int made =
      swr_convert(resampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  if (made > 0) buffer.insert(buffer.end(), converted.begin(), converted.begin() + made * channels);
  return true;
}

void AudioSampleReader::Read(double startMs, int count, std::vector<float>& out) {
  const std::int64_t start = SampleOf(startMs);
  const std::int64_t position = bufferStart;
  // Within the tolerance the read carries on from the buffer and the small difference is ignored,
  // so no sample is dropped or repeated.
  if (position < 0 || std::llabs(start - position) > continuityTolerance) SeekTo(start);
  while (static_cast<std::int64_t>(buffer.size()) / channels < count && DecodeMore()) {
  }
  const auto available = std::min<std::int64_t>(count, static_cast<std::int64_t>(buffer.size()) / channels);
  out.insert(out.end(), buffer.begin(), buffer.begin() + available * channels);
  buffer.erase(buffer.begin(), buffer.begin() + available * channels);
  // If 480 are wanted and 200 are left at the end, 280 frames of silence follow.
  out.insert(out.end(), static_cast<std::size_t>((count - available) * channels), 0.0F);
  // Advances by the padding as well, so the next read in sequence still counts as continuing.
  bufferStart += count;
}

}  // namespace marvisto
