#pragma once

#include <QSize>
#include <functional>

#include "platform/engine/Component.h"

namespace marvisto {

class CuevaneController;
class UiCuevaneInfoButtonController;
class UiMarkSeekBarPlacer;
class VideoPanelController;

// Rebuilds the mark icons and the mark list once each time the window changes size, so the icons
// sit on the seek bar's new track. Without a current video there is nothing to rebuild, and the
// size is kept until there is one.
class SeekBarResizeWatcher : public engine::Component {
 public:
  struct Parts {
    CuevaneController& cuevaneController;
    UiCuevaneInfoButtonController& infoButtons;
    VideoPanelController& videoPanelController;
    UiMarkSeekBarPlacer& placer;
  };

  SeekBarResizeWatcher(Parts parts, std::function<QSize()> windowSize);

  void Awake() override;
  void Update() override;

 private:
  Parts parts;
  std::function<QSize()> windowSize;
  QSize lastSize;
};

}  // namespace marvisto
