/*
 * Copies draw items into a comparable snapshot.
 */
#include "platform/ui/StageLook.h"

namespace marvisto {

StageLook::StageLook(const std::vector<StageDrawItem>& drawItems, QSize widgetSize, qreal pixelRatio)
    : widgetSize(widgetSize), pixelRatio(pixelRatio) {
  items.reserve(drawItems.size());
  for (const StageDrawItem& item : drawItems) {
    // The still is recorded by its cache key rather than its pointer, with 0 for none, so
    // comparing never touches the image.
    items.push_back({item.display, item.player, item.still ? item.still->cacheKey() : 0, item.target, item.source,
                     item.displaySize, item.mirrored, item.alpha});
  }
}

}  // namespace marvisto
