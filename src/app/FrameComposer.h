#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "app/ExportFrame.h"

class QPainter;

namespace marvisto {

class Mp4Writer;
class VideoFrameReader;

// Paints an exported frame as the stage paints the window: black, then each screen's picture
// rendered for its display and letterboxed, drawn in order with its opacity, then the annotation.
class FrameComposer {
 public:
  // One reader per screen, in screen order; null for a screen that plays sound only.
  FrameComposer(QSize size, std::vector<VideoFrameReader*> readers);

  void Write(const ExportFrame& frame, Mp4Writer& writer);

 private:
  struct Screen {
    VideoFrameReader* reader;
    QImage picture;
    double frameMs = -1;
  };

  // The part of the decoded frame a lone opaque screen shows and where it lands, the rest black.
  struct DirectScale {
    QRect source;
    QRect target;
  };
  std::optional<DirectScale> DirectScaleOf(const ExportFrame& frame) const;
  const QImage& PictureOf(Screen& screen, const ExportPicture& picture);
  void DrawSoundPicture(QPainter& painter) const;

  QSize size;
  QImage canvas;
  std::vector<Screen> screens;
};

}  // namespace marvisto
