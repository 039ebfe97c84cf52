/*
 * Writes the scaling mode and the 800 by 450 reference size, a 16:9 area, into the main canvas
 * once at start.
 */
#include "screens/PlatformCanvasScaler.h"

#include "platform/ui/CanvasScaler.h"

namespace marvisto {

void PlatformCanvasScaler::Start() {
  mainCanvas.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  mainCanvas.referenceResolution = {referenceWidth, referenceHeight};
  mainCanvas.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  mainCanvas.referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace marvisto
