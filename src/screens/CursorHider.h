#pragma once

#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/Geometry.h"

namespace marvisto {

// Hides the mouse pointer once it has rested for a while, and shows it again when it moves.
class CursorHider : public engine::Component {
 public:
  struct Pointer {
    std::function<Vector2()> position;
    std::function<void(bool shown)> show;
  };

  explicit CursorHider(Pointer pointer, float delay = 5);

  void Update() override;
  bool PointerShown() const { return shown; }

  float delay;

 private:
  Pointer pointer;
  double lastMoveTime = 0;
  std::optional<Vector2> lastMousePosition;
  bool shown = true;
};

}  // namespace marvisto
