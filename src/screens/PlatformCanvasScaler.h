#pragma once

#include "platform/engine/Component.h"

namespace marvisto {

class CanvasScaler;

// Makes the main canvas scale with the size of what shows it, so the whole reference area stays in
// view at any window size; what converts pointer pixels into layout units reads the scale there.
class PlatformCanvasScaler : public engine::Component {
 public:
  static constexpr float referenceWidth = 800;
  static constexpr float referenceHeight = 450;
  static constexpr float referencePixelsPerUnit = 100;

  explicit PlatformCanvasScaler(CanvasScaler& mainCanvas) : mainCanvas(mainCanvas) {}

  void Start() override;

 private:
  CanvasScaler& mainCanvas;
};

}  // namespace marvisto
