#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/AvInput.h"

struct AVFrame;
struct SwsContext;

namespace marvisto {

// The pictures of a video file by play time: the frame a player shows at a time is the last one
// that starts at or before it. Reads forward while the times move on, seeks when they leap.
class VideoFrameReader {
 public:
  // Throws MediaFileError naming the path when it has no readable video.
  explicit VideoFrameReader(const std::string& pathOrUrl);
  ~VideoFrameReader();
  VideoFrameReader(const VideoFrameReader&) = delete;
  VideoFrameReader& operator=(const VideoFrameReader&) = delete;

  double DurationMs() const { return input.DurationMs(); }
  // The picture's display size, pixel aspect applied.
  QSize Size() const;
  // The decoded pictures' own size in pixels.
  QSize PixelSize() const;

  // Makes the frame shown at timeMs current; returns its start time in ms, which tells repeats apart.
  double ShowFrameAt(double timeMs);
  // The current frame as decoded; null before the first ShowFrameAt.
  const AVFrame* Current() const { return hasCurrent ? current : nullptr; }
  // Draws the current frame scaled into rect of an RGB32 image.
  void DrawInto(QImage& image, const QRect& rect);

 private:
  bool TakeNext();
  void SeekTo(double timeMs);

  AvInput input;
  AVFrame* current;
  AVFrame* next;
  bool hasCurrent = false;
  bool hasNext = false;
  bool ended = false;
  double currentMs = 0;
  double nextMs = 0;
  SwsContext* scaler = nullptr;
};

}  // namespace marvisto
