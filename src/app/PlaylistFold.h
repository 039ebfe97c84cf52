#pragma once

#include "platform/engine/Component.h"

namespace marvisto {

class PlaylistPanel;

// Gives the playlist the width its fold leaves it, after each frame's slide step.
class PlaylistFold : public engine::Component {
 public:
  explicit PlaylistFold(PlaylistPanel& panel) : panel(panel) {}

  void LateUpdate() override;

 private:
  PlaylistPanel& panel;
};

}  // namespace marvisto
