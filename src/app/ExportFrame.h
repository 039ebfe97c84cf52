#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

namespace marvisto {

// One screen's picture in an exported frame: which video at which of its times, and where it is
// drawn, as the stage would draw that screen.
struct ExportPicture {
  int screen = 0;
  double mediaMs = 0;
  // In the output's pixels, top-left origin.
  QRectF target;
  // The same part as fractions of the screen's picture.
  QRectF source;
  // The whole screen in output pixels, what its picture is rendered for.
  QSizeF displaySize;
  bool mirrored = false;
  float alpha = 1;
};

// What the window shows at one play time of the presentation, and what it plays.
struct ExportFrame {
  std::int64_t index = 0;
  // In drawing order, the last on top.
  std::vector<ExportPicture> pictures;
  // The annotation panel over the screens, the output's size; null while none is shown.
  QImage annotation;
  // The first screen's sound: where it plays from and how fast; silent while it does not play.
  double soundMs = 0;
  float soundRate = 1;
  bool soundPlaying = false;
  float soundVolume = 1;
};

}  // namespace marvisto
