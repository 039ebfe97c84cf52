#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <vector>

#include "platform/ui/StageDrawItem.h"

namespace marvisto {

// What a stage's picture shows apart from the video frames in it: which pictures go where and
// how. Equal looks drawn again would change no pixel but the frames.
class StageLook {
 public:
  StageLook() = default;
  StageLook(const std::vector<StageDrawItem>& items, QSize widgetSize, qreal pixelRatio);

  bool operator==(const StageLook&) const = default;

 private:
  struct Item {
    const DisplaySurface* display;
    const MediaPlayer* player;
    // A still's image changes its key whenever its pixels change.
    qint64 stillKey;
    QRectF target;
    QRectF source;
    QSizeF displaySize;
    bool mirrored;
    float alpha;

    bool operator==(const Item&) const = default;
  };

  QSize widgetSize;
  qreal pixelRatio = 0;
  std::vector<Item> items;
};

}  // namespace marvisto
