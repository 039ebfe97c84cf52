#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace marvisto {

class DisplaySurface;
class MediaPlayer;

// One display as a stage draws it this frame: which picture, where, which part of it, how.
struct StageDrawItem {
  const DisplaySurface* display = nullptr;
  // The player whose picture is shown; null when a still is shown instead.
  MediaPlayer* player = nullptr;
  const QImage* still = nullptr;
  // The visible part of the display in widget pixels, top-left origin.
  QRectF target;
  // The same part as fractions of the picture (top-left origin), before any mirroring.
  QRectF source;
  // The whole display in widget pixels, visible or not: what a picture is rendered for.
  QSizeF displaySize;
  // Draw the source flipped left to right into the target.
  bool mirrored = false;
  float alpha = 1;
};

}  // namespace marvisto
