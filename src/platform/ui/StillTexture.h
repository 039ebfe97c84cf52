#pragma once

#include <QColor>
#include <QImage>
#include <string>

#include "platform/ui/VideoTexture.h"

namespace marvisto {

// A picture a display shows as it is: a still image or one plain colour.
class StillTexture : public VideoTexture {
 public:
  explicit StillTexture(std::string name, QColor colour = Qt::black);

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return nullptr; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return false; }
  // A still holds nothing that needs letting go.
  void Release() override {}

  void SetColour(QColor colour);
  QColor Colour() const { return still.pixelColor(0, 0); }

 private:
  std::string name;
  QImage still;
};

}  // namespace marvisto
