/*
 * Update compares the window size with the last one handled, which starts as the size Awake
 * records. On a difference it clears the info buttons and icons before the controller sets new
 * ones, so none appear twice.
 */
#include "marks/SeekBarResizeWatcher.h"

#include "marks/CuevaneController.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {

SeekBarResizeWatcher::SeekBarResizeWatcher(Parts parts, std::function<QSize()> windowSize)
    : parts(parts), windowSize(std::move(windowSize)) {}

void SeekBarResizeWatcher::Awake() { lastSize = windowSize(); }

void SeekBarResizeWatcher::Update() {
  const VideoPanelHandler* current = parts.videoPanelController.GetCurrentVideoPanelHandler();
  // Leaves lastSize alone, so the resize is still noticed later.
  if (current == nullptr) return;
  const QSize size = windowSize();
  if (size == lastSize) return;
  parts.infoButtons.RemoveAll();
  parts.placer.ClearIcons();
  parts.cuevaneController.SetIconsOnSeekBar(current->FilePath());
  lastSize = size;
}

}  // namespace marvisto
