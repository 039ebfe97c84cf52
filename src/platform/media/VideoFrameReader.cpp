#include "platform/media/VideoFrameReader.h"

#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace marvisto {
namespace {

// Play times come from a frame clock summed in floats: a hair before a frame's start still shows it.
constexpr double timeToleranceMs = 0.01;
// Further ahead than this, seeking to the key frame before is quicker than decoding the way there.
constexpr double readAheadLimitMs = 2000;

double StartMsOf(const AvInput& input, const AVFrame& frame) {
  const std::int64_t timestamp =
      frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
  return timestamp == AV_NOPTS_VALUE ? 0 : input.MsOf(timestamp);
}

}  // namespace

VideoFrameReader::VideoFrameReader(const std::string& pathOrUrl)
    : input(pathOrUrl, AvInput::Kind::Video), current(av_frame_alloc()), next(av_frame_alloc()) {}

VideoFrameReader::~VideoFrameReader() {
  sws_freeContext(scaler);
  av_frame_free(&current);
  av_frame_free(&next);
}

QSize VideoFrameReader::Size() const {
  const AVCodecContext& decoder = input.Decoder();
  QSize size(decoder.width, decoder.height);
  const AVRational aspect = decoder.sample_aspect_ratio;
  if (aspect.num > 0 && aspect.den > 0 && aspect.num != aspect.den)
    size.setWidth(static_cast<int>(decoder.width * av_q2d(aspect) + 0.5));
  return size;
}

QSize VideoFrameReader::PixelSize() const { return {input.Decoder().width, input.Decoder().height}; }

bool VideoFrameReader::TakeNext() {
  if (hasNext) return true;
  if (ended) return false;
  av_frame_unref(next);
  if (!input.NextFrame(*next)) {
    ended = true;
    return false;
  }
  nextMs = StartMsOf(input, *next);
  hasNext = true;
  return true;
}

void VideoFrameReader::SeekTo(double timeMs) {
  input.SeekBefore(timeMs);
  av_frame_unref(current);
  av_frame_unref(next);
  hasCurrent = hasNext = ended = false;
}

double VideoFrameReader::ShowFrameAt(double timeMs) {
  const double wanted = timeMs + timeToleranceMs;
  if (!hasCurrent || wanted < currentMs || timeMs > currentMs + readAheadLimitMs) SeekTo(timeMs);
  // Past the last frame the last one stays, as a player keeps it at the end.
  while (TakeNext() && (!hasCurrent || nextMs <= wanted)) {
    std::swap(current, next);
    currentMs = nextMs;
    hasCurrent = true;
    hasNext = false;
  }
  return currentMs;
}

void VideoFrameReader::DrawInto(QImage& image, const QRect& rect) {
  if (!hasCurrent || rect.isEmpty()) return;
  scaler = sws_getCachedContext(scaler, current->width, current->height, static_cast<AVPixelFormat>(current->format),
                                rect.width(), rect.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return;
  uint8_t* target[4] = {image.bits() + rect.y() * image.bytesPerLine() + rect.x() * 4, nullptr, nullptr, nullptr};
  const int stride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
  sws_scale(scaler, current->data, current->linesize, 0, current->height, target, stride);
}

}  // namespace marvisto
